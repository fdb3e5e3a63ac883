// Draws through the OpenGL back end under a (virtual) display and checks the written PNG.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

// A unit box whose face toward the camera (-z) is green and every other face magenta: seeing
// magenta means the winding or culling is wrong.
MeshPtr TellTaleBox() {
  MeshBuilder b;
  const glm::vec4 green(0, 1, 0, 1), magenta(1, 0, 1, 1);
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      glm::vec3 n(0.0f);
      n[axis] = static_cast<float>(sign);
      // The other two axes in cyclic order: for axis 2 (z), u is x and v is y.
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      glm::vec3 c[4];
      // Signs of the four corners, going once round the face. For axis 2 and sign -1 the first
      // corner is (-0.5, -0.5, -0.5) and the second (0.5, -0.5, -0.5). The order is the same for
      // both signs; only the normal and the fixed coordinate differ.
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        c[i] = n * 0.5f;
        c[i][u] = su[i] * 0.5f;
        c[i][v] = sv[i] * 0.5f;
      }
      // The face at z = -0.5 is the one seen by a camera at the origin looking along +z, as the
      // box is placed ahead of it.
      b.AddFace(c, 4, n, axis == 2 && sign < 0 ? green : magenta);
    }
  return b.Build("telltale");
}

GameObject* Put(MeshPtr mesh, const glm::vec3& pos) {
  GameObject* o = GameObject::Create("box");
  o->transform()->SetPosition(pos);
  o->AddComponent<MeshRenderer>(std::move(mesh), Material::Create("Unlit"));
  return o;
}

}  // namespace

TEST(GlScreenshot, DrawsTheSceneFacingTheRightWayIntoAPng) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run -a)";
  World::Get().Reset();
  WindowDef def;
  def.width = 320;
  def.height = 180;
  def.vsync = false;
  if (!Window::Open(def)) GTEST_SKIP() << "no window could be opened";
  ASSERT_TRUE(Renderer::Install(Renderer::Backend::OpenGL));

  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {0, 0, 0, 1};
  Put(TellTaleBox(), {0, 0, 4});
  Put(Mesh::Box(glm::vec3(1.0f), {1, 0, 0, 1}), {2.5f, 0, 6});   // +x: must land on the right
  Put(Mesh::Box(glm::vec3(1.0f), {0, 0, 1, 1}), {-2.5f, 0, 6});  // -x: on the left

  std::string path = ::testing::TempDir() + "render_screenshot_test.png";
  // Without this a picture from an earlier run could satisfy the checks even if nothing was
  // written now.
  std::remove(path.c_str());
  Renderer::RequestScreenshot(path);
  World::Get().RunFrame(1.0f / 60.0f);
  Window::SwapBuffers();
  // Read here, while the renderer is still installed.
  EXPECT_GT(Renderer::stats().drawCalls, 0);

  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto image = Texture::FromEncoded(bytes, path);
  // Closed before the removal, as some platforms refuse to delete an open file.
  file.close();
  std::remove(path.c_str());
  // Everything is shut down before the first check on the image, because a failing ASSERT leaves
  // the test at once and would skip the clean-up. The decoded image is still readable afterwards.
  World::Get().Reset();
  Renderer::Uninstall();
  Window::Close();
  ASSERT_NE(image, nullptr) << "no PNG at " << path;
  ASSERT_EQ(image->width(), 320);
  ASSERT_EQ(image->height(), 180);

  // Sums of the columns of red and blue pixels; divided by the counts they give the average column
  // of each box.
  double redX = 0, blueX = 0;
  int red = 0, blue = 0, magenta = 0, distinct = 0;
  // The corner pixel stands for the background. distinct counts the pixels that differ from it,
  // not the number of different colours.
  glm::vec4 first = image->GetPixel(0, 0);
  for (int y = 0; y < image->height(); ++y)
    for (int x = 0; x < image->width(); ++x) {
      glm::vec4 p = image->GetPixel(x, y);
      distinct += p != first;
      // The limits 0.8 and 0.2 tolerate small colour shifts. Magenta is high in both red and blue,
      // so it fails this test and the next and is counted only as magenta.
      if (p.r > 0.8f && p.g < 0.2f && p.b < 0.2f) redX += x, ++red;
      if (p.b > 0.8f && p.r < 0.2f && p.g < 0.2f) blueX += x, ++blue;
      if (p.r > 0.8f && p.b > 0.8f && p.g < 0.2f) ++magenta;
    }
  EXPECT_GT(distinct, 1000) << "the frame is not a single colour";
  glm::vec4 centre = image->GetPixel(160, 90);
  EXPECT_GT(centre.g, 0.8f) << "the box's front face shows";
  EXPECT_EQ(magenta, 0) << "no back face shows";
  // These two stop the test before the divisions below could divide by zero.
  ASSERT_GT(red, 0);
  ASSERT_GT(blue, 0);
  // Column 160 is the middle of the 320 pixel wide image, so the averages show a mirrored picture.
  EXPECT_GT(redX / red, 160.0) << "+x is drawn on the right";
  EXPECT_LT(blueX / blue, 160.0);
}
