// The one place the UI talks to the renderer: a root's draw list goes to the Canvas, inside the
// 2D UI camera's onPostRender.
#include "engine/render/canvas.h"
#include "engine/ui/detail/draw_list.h"
#include "engine/ui/detail/ui_internal.h"

namespace engine::detail {

void SubmitDrawList(const DrawList& list) {
  for (const DrawCommand& c : list.commands) {
    if (c.count == 0) continue;
    const CanvasVertex* v = list.vertices.data() + c.first;
    if (c.mask)
      Canvas::DrawTrianglesMasked(c.texture, v, c.count, c.mask, c.maskRect);
    else
      Canvas::DrawTriangles(c.texture, v, c.count, c.clipped ? &c.clip : nullptr);
  }
}

}  // namespace engine::detail
