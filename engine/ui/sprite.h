// Sprite: a named image of a sprite atlas (the generated one by default), tinted by the widget
// colour; drawn stretched, 9-sliced, or as a radial 360 fill (from the top, clockwise; invert
// runs counter-clockwise) of fillAmount 0..1.
// Depends on engine/ui (widget, sprite atlas).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class SpriteAtlas;
struct SpriteInfo;

enum class SpriteType { Simple, Sliced, Filled };

class Sprite : public Widget {
 public:
  std::string spriteName;
  SpriteAtlas* atlas = nullptr;  // null: SpriteAtlas::Default()
  SpriteType type = SpriteType::Simple;
  float fillAmount = 1.0f;  // Filled: 0 draws nothing, 1 the whole sprite
  bool invert = false;      // Filled: counter-clockwise
  float sliceScale = 1.0f;  // Sliced: virtual px per atlas px of the border (corner size)
  bool fillCenter = true;   // Sliced: draw the middle patch

  // The atlas entry (null when the name is unknown).
  const SpriteInfo* info() const;
  // Sets the size to the sprite's pixel size.
  void MakePixelPerfect();

  void Fill(WidgetGeometry& geometry) override;
  bool TakesButtonTint() const override { return true; }

 private:
  // The default atlas's entry for defaultName_ (the default atlas lives for the whole run and
  // only ever gains entries, so the entry stays valid): spares a name lookup per drawn frame.
  mutable std::string defaultName_;
  mutable const SpriteInfo* defaultInfo_ = nullptr;
  const SpriteInfo* FindIn(const SpriteAtlas& a) const;  // `a`: atlas, or the default when null
};

// Triangles (a fan from the centre) covering the part of `rect` (x, y, w, h) swept from the top,
// clockwise (counter-clockwise when `invert`), by `amount` of a full turn; uvs map `rect` onto
// `uv` (u0, v0, u1, v1). Appends nothing for amount <= 0.
void RadialFillTriangles(glm::vec4 rect, glm::vec4 uv, float amount, bool invert, glm::vec4 color,
                         std::vector<CanvasVertex>& out);

}  // namespace engine
