/*
 * Gathers canvas triangles and passes them to the back end in batches. CanvasBegin opens a session
 * for one camera and CanvasEnd closes it. In between, Queue appends vertices while texture, clip
 * and mask stay the same and flushes when one changes, which keeps the drawing order. The session
 * lives in one process-wide state.
 */
#include "engine/render/canvas.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/detail/backend.h"

namespace engine {

namespace {

struct CanvasState {
  detail::Backend* backend = nullptr;  // set only inside onPostRender
  RenderStats* stats = nullptr;
  detail::CanvasBatch key;
  std::vector<CanvasVertex> pending;
  int drawCalls = 0;
};

CanvasState& S() {
  static CanvasState s;
  return s;
}

bool SameKey(const detail::CanvasBatch& a, const detail::CanvasBatch& b) {
  // The clip and mask rectangles count only when in use, so leftover values do not split a batch.
  return a.texture == b.texture && a.mask == b.mask && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip) &&
         (!a.mask || a.maskRect == b.maskRect);
}

void Flush() {
  CanvasState& s = S();
  if (s.pending.empty() || !s.backend) return;
  detail::CanvasBatch batch = s.key;
  batch.vertices = s.pending.data();
  batch.count = s.pending.size();
  s.backend->DrawCanvas(batch, *s.stats);
  ++s.drawCalls;
  ++s.stats->canvasDrawCalls;
  s.pending.clear();
}

void Queue(const detail::CanvasBatch& key, const CanvasVertex* vertices, size_t count) {
  CanvasState& s = S();
  if (!s.backend) {
    Log::WarningOnce("canvas:outside", "render: Canvas draws work only inside a camera's onPostRender; ignored");
    return;
  }
  if (!vertices || count < 3) return;
  // Drops a trailing partial triangle: 8 vertices become 6. Otherwise the next draw's vertices
  // would be grouped wrongly.
  count -= count % 3;
  // The flush must come before the new key is stored, because Flush draws the pending vertices
  // with s.key.
  if (!SameKey(key, s.key)) {
    Flush();
    s.key = key;
  }
  s.pending.insert(s.pending.end(), vertices, vertices + count);
}

}  // namespace

void Canvas::DrawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count,
                           const glm::vec4* clipRectPixels) {
  detail::CanvasBatch key;
  key.texture = texture;
  if (clipRectPixels) {
    key.clipped = true;
    key.clip = *clipRectPixels;
  }
  Queue(key, vertices, count);
}

void Canvas::DrawTrianglesMasked(const Texture* texture, const CanvasVertex* v, size_t n, const Texture* alphaMask,
                                 glm::vec4 maskRectPixels) {
  detail::CanvasBatch key;
  key.texture = texture;
  key.mask = alphaMask;
  key.maskRect = maskRectPixels;
  Queue(key, v, n);
}

int Canvas::drawCallsThisFrame() { return S().drawCalls; }

namespace detail {

void CanvasBegin(Backend* backend, const CameraView& view, RenderStats* stats) {
  CanvasState& s = S();
  s.backend = backend;
  s.stats = stats;
  s.key = CanvasBatch();
  s.pending.clear();
  backend->BeginCanvas(view);
}

void CanvasEnd() {
  CanvasState& s = S();
  if (!s.backend) return;
  // Must run before the back end pointer is cleared: without one, Flush returns and the last batch
  // is not drawn.
  Flush();
  s.backend->EndCanvas();
  s.backend = nullptr;
  s.stats = nullptr;
}

void CanvasResetFrame() { S().drawCalls = 0; }

}  // namespace detail

}  // namespace engine
