// TextureWidget: a whole texture (or a uv rectangle of it) stretched over the widget rect,
// tinted by the widget colour; e.g. an image decoded from downloaded bytes.
// Depends on engine/ui (widget), engine/render (texture).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Texture;

class TextureWidget : public Widget {
 public:
  std::shared_ptr<Texture> texture;         // null: draws nothing
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, w, h in uv units

  // Decodes PNG/JPEG bytes into `texture`; bad bytes are logged and leave no texture (false).
  bool SetFromEncoded(const std::vector<uint8_t>& bytes, const std::string& label = "");
  // Sets the size to the texture's pixel size.
  void MakePixelPerfect();

  void Fill(WidgetGeometry& geometry) override;
  bool TakesButtonTint() const override { return true; }
};

}  // namespace engine
