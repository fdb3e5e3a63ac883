// Draws the test street in a window for 60 frames and writes a PNG of the last one.
// Usage: xvfb-run -a build/tools/render_demo shot.png [--night] [--blur] [--ui]
//   --night  dims the street (brightness 1.5), blends the sky to night and darkens the fog
//   --blur   blurs the street camera;  --ui  draws a canvas overlay (panel, clipped and masked bars)
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/canvas.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tools/street_scene.h"

namespace {

using namespace engine;

void MakeNight(tools::StreetScene& scene) {
  for (auto& m : scene.curvedMaterials)
    if (m->shader()->kind() == ShaderKind::Street) m->SetFloat("_Brightness", 1.5f);
  RenderSettings::skybox->SetFloat("_Blend", 1.0f);
  RenderSettings::SetFogColor(RenderSettings::fogColor() * 0.3f);
}

void Rect(std::vector<CanvasVertex>& out, glm::vec4 r, glm::vec4 color) {
  glm::vec2 a(r.x, r.y), b(r.x + r.z, r.y + r.w);
  CanvasVertex v[4] = {{a, {0, 0}, color}, {{b.x, a.y}, {1, 0}, color}, {b, {1, 1}, color}, {{a.x, b.y}, {0, 1}, color}};
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(v[i]);
}

void DrawOverlay(Camera& cam) {
  static TexturePtr ramp = Texture::Gradient({1, 1, 1, 1}, {1, 1, 1, 0}, 32);
  glm::vec4 px = cam.pixelRect();
  std::vector<CanvasVertex> v;
  Rect(v, {20, px.w - 90, 300, 70}, {0.05f, 0.07f, 0.12f, 0.6f});
  Canvas::DrawTriangles(nullptr, v.data(), v.size(), nullptr);
  v.clear();
  Rect(v, {35, px.w - 55, 270, 20}, {0.2f, 0.85f, 0.35f, 1});
  glm::vec4 clip(35, px.w - 60, 180, 30);  // a progress bar two thirds full
  Canvas::DrawTriangles(nullptr, v.data(), v.size(), &clip);
  v.clear();
  Rect(v, {35, px.w - 80, 270, 18}, {1.0f, 0.8f, 0.15f, 1});
  Canvas::DrawTrianglesMasked(nullptr, v.data(), v.size(), ramp.get(), {35, px.w - 80, 270, 18});
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "shot.png";
  bool night = false, blur = false, ui = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--night")) night = true;
    else if (!std::strcmp(argv[i], "--blur")) blur = true;
    else if (!std::strcmp(argv[i], "--ui")) ui = true;
    else path = argv[i];
  }
  const int frames = 60;
  WindowDef def;
  def.title = "render demo";
  def.vsync = false;
  if (!Window::Open(def)) return 1;
  if (!Renderer::Install(Renderer::Backend::OpenGL)) return 1;
  tools::StreetScene scene = tools::BuildStreetScene();
  if (night) MakeNight(scene);
  scene.camera->blurEnabled = blur;
  if (ui) scene.camera->onPostRender = DrawOverlay;
  for (int i = 0; i < frames; ++i) {
    if (!Window::PollEvents()) break;
    if (i == frames - 1) Renderer::RequestScreenshot(path);
    tools::AnimateStreetScene(scene, Time::time);
    World::Get().RunFrame(1.0f / 60.0f);
    Window::SwapBuffers();
  }
  const RenderStats& s = Renderer::stats();
  std::printf("draw calls %d (canvas %d), triangles %d, visible renderers %d\n", s.drawCalls, s.canvasDrawCalls,
              s.triangles, s.visibleRenderers);
  World::Get().Reset();
  Renderer::Uninstall();
  Window::Close();
  return 0;
}
