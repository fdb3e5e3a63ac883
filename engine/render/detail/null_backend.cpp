// The null back end: draws nothing, counts what the GL back end would draw. Headless runs and
// tests use it; culling, visibility and onPostRender run in the core as usual.
#include "engine/platform/platform.h"
#include "engine/render/detail/backend.h"

namespace engine::detail {

namespace {

class NullBackend : public Backend {
 public:
  Renderer::Backend kind() const override { return Renderer::Backend::Null; }
  bool UsesInstanceMatrices() const override { return false; }
  glm::ivec2 ScreenSize() override { return {Platform::ScreenWidth(), Platform::ScreenHeight()}; }
  void BeginFrame() override {}

  void DrawCamera(const CameraView& view, const CameraLists& lists, RenderStats& stats) override {
    if (view.skybox) ++stats.drawCalls;
    for (const auto* batches : {&lists.opaque, &lists.transparent})
      for (const InstanceBatch& b : *batches) {
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(b.mesh->subMesh(b.subMesh).indexCount / 3 * b.count);
      }
    for (const auto* batches : {&lists.particles, &lists.flares})
      for (const BillboardBatch& b : *batches) {
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(b.vertexCount / 3);
      }
    if (view.blur) stats.drawCalls += 4;  // downsample, two blur passes, composite
  }

  void BeginCanvas(const CameraView&) override {}
  void DrawCanvas(const CanvasBatch& batch, RenderStats& stats) override {
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.count / 3);
  }
  void EndCanvas() override {}
  bool EndFrame(const std::string& screenshotPath) override { return screenshotPath.empty(); }
};

}  // namespace

std::unique_ptr<Backend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine::detail
