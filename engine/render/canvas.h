// Immediate 2D drawing for the UI layer, over what a camera drew.
// Draws are collected in order and consecutive ones with the same texture, clip and mask are
// merged into one draw call. Works with both back ends (the null one only counts).
// Depends on engine/render (texture.h) and glm.
#pragma once

#include <cstddef>

#include <glm/glm.hpp>

namespace engine {

class Texture;

struct CanvasVertex {
  glm::vec2 position;  // pixels, origin bottom-left of the camera's pixelRect
  glm::vec2 uv;        // texture coordinates, (0,0) the first (bottom-left) pixel
  glm::vec4 color;     // multiplies the texture; straight (not premultiplied) alpha
};

class Canvas {
 public:
  // Valid only inside a camera's onPostRender callback; draws immediately over what the camera drew.
  // `count` is a multiple of 3 (a triangle list). texture null: white. clipRectPixels: x, y, w, h in
  // the same pixels as the vertices, or null for no clip.
  static void DrawTriangles(const Texture* texture /*null: white*/, const CanvasVertex* vertices, size_t count,
                            const glm::vec4* clipRectPixels /*x,y,w,h or null*/);
  // As DrawTriangles, with the alpha of `alphaMask` (stretched over maskRectPixels x, y, w, h) multiplying
  // the result; outside the rectangle nothing is drawn.
  static void DrawTrianglesMasked(const Texture* texture, const CanvasVertex* v, size_t n, const Texture* alphaMask,
                                  glm::vec4 maskRectPixels);
  // Draw calls the canvas issued so far this frame (after batching).
  static int drawCallsThisFrame();
};

}  // namespace engine
