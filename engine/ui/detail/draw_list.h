// What a UI root draws in one frame: triangles in the 2D camera's canvas pixels (origin
// bottom-left of its pixelRect), one command per widget and texture, already in draw order.
// ui_draw.cpp hands it to the Canvas; tests read it instead of pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/canvas.h"

namespace engine {

class Texture;
class Widget;

struct DrawCommand {
  const Texture* texture = nullptr;  // null: white
  uint32_t first = 0;                // into DrawList::vertices
  uint32_t count = 0;                // a multiple of 3
  bool clipped = false;
  glm::vec4 clip{0.0f};              // x, y, w, h in canvas pixels
  const Texture* mask = nullptr;     // alpha mask stretched over maskRect
  glm::vec4 maskRect{0.0f};
  const Widget* widget = nullptr;    // who drew it (valid until the next build)
};

struct DrawList {
  std::vector<CanvasVertex> vertices;
  std::vector<DrawCommand> commands;

  void Clear() {
    vertices.clear();
    commands.clear();
  }
  // Commands of one widget (tests).
  std::vector<const DrawCommand*> CommandsOf(const Widget* widget) const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : commands)
      if (c.widget == widget) out.push_back(&c);
    return out;
  }
  size_t TriangleCount() const { return vertices.size() / 3; }
};

}  // namespace engine
