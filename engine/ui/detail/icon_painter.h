// A tiny signed-distance painter for the generated sprite atlas: shapes are distance functions
// (negative inside) in design units; each fill is anti-aliased over one pixel and composited
// over what is there. Text uses the UI's bold font when it can be read (skipped otherwise).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::detail {

using Sdf = std::function<float(glm::vec2)>;

namespace sdf {
float Circle(glm::vec2 p, glm::vec2 c, float r);
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner, int points);
glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float degrees);
}  // namespace sdf

class IconPainter {
 public:
  // `width` x `height` pixels; design units are pixels / `scale`.
  IconPainter(int width, int height, float scale = 1.0f);

  void Fill(const Sdf& shape, glm::vec4 color);
  // Vertical gradient from `bottom` at design y0 to `top` at y1.
  void FillGradient(const Sdf& shape, glm::vec4 top, glm::vec4 bottom, float y0, float y1);
  // Soft-edged fill: fades over `blur` design units on each side of the edge.
  void Soft(const Sdf& shape, float blur, glm::vec4 color);
  // Alpha from a function of the design position (glows, gradients).
  void Paint(const std::function<float(glm::vec2)>& alpha, glm::vec4 color);
  // Bold text centred on `center`, `size` design units per em, with an optional outline.
  void Text(const std::string& utf8, glm::vec2 center, float size, glm::vec4 color, float outline = 0.0f,
            glm::vec4 outlineColor = glm::vec4(0.0f));

  // RGBA8, straight alpha, rows bottom to top; transparent pixels take their neighbours' colour
  // so bilinear filtering does not darken the edges.
  std::vector<uint8_t> Pixels() const;
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  void Blend(int x, int y, glm::vec4 color, float coverage);
  int w_, h_;
  float scale_;
  std::vector<glm::vec4> px_;  // premultiplied
};

}  // namespace engine::detail
