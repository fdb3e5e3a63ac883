/*
 * Draws a shared texture, or the part chosen by uvRect, as one quad over the widget's rect;
 * without a texture, sizing and drawing do nothing.
 */
#include "engine/ui/texture_widget.h"

#include "engine/render/texture.h"

namespace engine {

bool TextureWidget::SetFromEncoded(const std::vector<uint8_t>& bytes, const std::string& label) {
  texture = Texture::FromEncoded(bytes, label);
  return texture != nullptr;
}

void TextureWidget::MakePixelPerfect() {
  if (texture) SetSize({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

void TextureWidget::Fill(WidgetGeometry& geo) {
  if (!texture) return;
  geo.SetTexture(texture.get());
  glm::vec4 r = localRect();
  // uvRect stores a size but AddQuad takes corners: {0.5, 0, 0.5, 1} becomes (0.5, 0) to (1, 1).
  geo.AddQuad({r.x, r.y}, {r.x + r.z, r.y + r.w}, {uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w},
              geo.color);
}

}  // namespace engine
