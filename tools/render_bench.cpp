// Renderer benchmark: the test street at 1280x720, 600 frames with vsync off; prints frames per
// second and draw calls per frame. Usage: xvfb-run -a build/render_bench [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "tools/street_scene.h"

int main(int argc, char** argv) {
  using namespace engine;
  int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  WindowDef def;
  def.title = "render bench";
  def.width = 1280;
  def.height = 720;
  def.resizable = false;
  def.vsync = false;
  if (!Window::Open(def)) return 1;
  if (!Renderer::Install(Renderer::Backend::OpenGL)) return 1;
  tools::StreetSceneDef sceneDef;
  sceneDef.trafficCars = 3;  // with the player and the police car: 5 cars
  tools::StreetScene scene = tools::BuildStreetScene(sceneDef);
  // Warm-up: shader compiles and first uploads stay out of the figure.
  for (int i = 0; i < 10; ++i) {
    World::Get().RunFrame(1.0f / 60.0f);
    Window::SwapBuffers();
  }
  long drawCalls = 0, triangles = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    Window::PollEvents();
    tools::AnimateStreetScene(scene, Time::time);
    World::Get().RunFrame(1.0f / 60.0f);
    Window::SwapBuffers();
    drawCalls += Renderer::stats().drawCalls;
    triangles += Renderer::stats().triangles;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("render_bench: %d frames at %dx%d in %.2f s: %.1f fps, %.1f draw calls/frame, %.0f triangles/frame\n",
              frames, Window::width(), Window::height(), seconds, frames / seconds,
              static_cast<double>(drawCalls) / frames, static_cast<double>(triangles) / frames);
  World::Get().Reset();
  Renderer::Uninstall();
  Window::Close();
  return 0;
}
