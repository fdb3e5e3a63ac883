/*
 * Draws canvas triangles from a camera's onPostRender callback and checks how many draw calls they
 * cost. Consecutive draws share a batch until the texture, the clip rectangle or the mask changes,
 * and the count belongs to one frame, so it is read after Frame() returns.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

using namespace engine;

using CanvasTest = RenderTest;

TEST_F(CanvasTest, ConsecutiveDrawsWithTheSameTextureAndClipShareOneDrawCall) {
  auto atlas = Texture::Create(4, 4);
  auto other = Texture::Create(4, 4);
  CanvasVertex tri[3] = {{{0, 0}, {0, 0}, glm::vec4(1)}, {{10, 0}, {1, 0}, glm::vec4(1)}, {{0, 10}, {0, 1}, glm::vec4(1)}};
  glm::vec4 clip(0, 0, 50, 50);
  int seenInCallback = -1;
  Camera* cam = GameObject::Create("ui")->AddComponent<Camera>();
  cam->onPostRender = [&](Camera&) {
    Canvas::DrawTriangles(atlas.get(), tri, 3, nullptr);
    Canvas::DrawTriangles(atlas.get(), tri, 3, nullptr);  // merged
    Canvas::DrawTriangles(other.get(), tri, 3, nullptr);
    Canvas::DrawTriangles(other.get(), tri, 3, &clip);
    Canvas::DrawTriangles(other.get(), tri, 3, &clip);    // merged
    // The draws above make three batches: atlas, other, and other with the clip. The mask opens a
    // fourth, which is still pending when the next line reads the counter.
    Canvas::DrawTrianglesMasked(other.get(), tri, 3, atlas.get(), clip);
    seenInCallback = Canvas::drawCallsThisFrame();
  };
  Frame();
  EXPECT_EQ(Canvas::drawCallsThisFrame(), 4);
  EXPECT_LT(seenInCallback, 4) << "the last batch is drawn when the callback returns";
  Frame();
  EXPECT_EQ(Canvas::drawCallsThisFrame(), 4) << "counted per frame";

  Log::SetStderrMuted(true);
  Canvas::DrawTriangles(nullptr, tri, 3, nullptr);  // outside onPostRender: ignored
  Log::SetStderrMuted(false);
  EXPECT_EQ(Canvas::drawCallsThisFrame(), 4);
}
