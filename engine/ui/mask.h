// Mask: clips every widget below it to its rect (a scissor rectangle in screen space, the
// bounds of the rect when rotated); with an alpha texture stretched over the rect the clip takes
// that shape. Its size may change every frame. Masks nest (rects intersect; the innermost alpha
// texture wins). Presses outside the mask miss the widgets it clips.
// Depends on engine/ui (widget), engine/render (texture).
#pragma once

#include <memory>

#include "engine/ui/widget.h"

namespace engine {

class Texture;

class Mask : public Widget {
 public:
  std::shared_ptr<Texture> alphaTexture;  // null: a plain rectangle
};

}  // namespace engine
