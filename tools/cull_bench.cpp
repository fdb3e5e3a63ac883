// Culling benchmark: a long test street (thousands of renderers) drawn by the null back end,
// the camera driving down it, as a headless run draws every frame. Prints microseconds per
// DrawFrame and a checksum of what was seen, so two builds can be compared for speed and sameness.
// Usage: build/tools/cull_bench [frames]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "tools/street_scene.h"

int main(int argc, char** argv) {
  using namespace engine;
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
  Renderer::Install(Renderer::Backend::Null);
  tools::StreetSceneDef def;
  def.floors = 24;
  def.buildings = 900;
  def.roadItems = 2400;
  def.trafficCars = 12;
  tools::StreetScene scene = tools::BuildStreetScene(def);
  World::Get().RunFrame(1.0f / 60.0f);  // Start and the first draw

  const float length = static_cast<float>(def.floors) * 32.0f;
  double drawSeconds = 0.0;
  uint64_t checksum = 0;
  long visible = 0;
  for (int i = 0; i < frames; ++i) {
    tools::AnimateStreetScene(scene, static_cast<float>(i) / 60.0f);
    // The camera drives down the street and back, so the visible set keeps changing.
    int step = i % 1200;
    float z = length * 0.8f * static_cast<float>(step < 600 ? step : 1200 - step) / 600.0f;
    scene.camera->transform()->SetPosition({0.0f, 3.6f, z - 3.0f});
    auto start = std::chrono::steady_clock::now();
    Renderer::DrawFrame();
    drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const RenderStats& st = Renderer::stats();
    visible += st.visibleRenderers;
    checksum = checksum * 1000003u + static_cast<uint64_t>(st.visibleRenderers) * 31u +
               static_cast<uint64_t>(st.drawCalls) * 7u + static_cast<uint64_t>(st.triangles);
  }
  std::printf("cull_bench: %d frames, %.1f visible renderers/frame, %.2f us per DrawFrame, checksum %016llx\n",
              frames, static_cast<double>(visible) / frames, drawSeconds / frames * 1e6,
              static_cast<unsigned long long>(checksum));
  World::Get().Reset();
  Renderer::Uninstall();
  return 0;
}
