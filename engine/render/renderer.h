// The renderer as a frame system: every frame it draws the enabled cameras in depth order
// (viewport, clear, skybox, opaque renderers batched by material and mesh, then flares, particles
// and see-through renderers, then the camera's onPostRender), then tells renderers' objects when
// they became visible or invisible. Two back ends: OpenGL 3.3 core (needs Window::Open first) and
// Null (headless: culling, visibility and onPostRender still run, nothing is drawn).
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

struct RenderStats {
  int drawCalls = 0;          // all GL draws of the frame (null: the draws it would make)
  int triangles = 0;
  int visibleRenderers = 0;   // mesh renderers that passed culling, summed over cameras
  int cameras = 0;
  int canvasDrawCalls = 0;
};

class Renderer {
 public:
  enum class Backend { OpenGL, Null };

  // Registers the frame system. OpenGL without a current 3.3 context logs and falls back to
  // Null (returns false). Installing again switches back ends.
  static bool Install(Backend backend);
  static void Uninstall();
  static bool IsInstalled();
  static Backend backend();

  // Draws one frame now (the frame system does this in its Draw step).
  static void DrawFrame();

  // Writes a PNG of the next drawn frame (OpenGL only) and logs the path.
  static void RequestScreenshot(const std::string& path);
  static bool screenshotPending();

  // For headless runs: with the null back end nothing reads the draw lists, the stats or the
  // flares' fade, so a frame only culls the renderers whose objects listen for visibility
  // (the callbacks come as before). Off by default; has no effect on the OpenGL back end.
  static void SetVisibilityOnly(bool on);
  static bool visibilityOnly();  // set, and the null back end in use

  static const RenderStats& stats();  // of the last drawn frame (not kept in visibility-only frames)
  static glm::ivec2 screenSize();     // pixels: the window, or Platform's screen when headless
};

}  // namespace engine
