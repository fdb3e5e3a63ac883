// Signed-distance shapes and the painter of the generated sprites.
#include "engine/ui/detail/icon_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/detail/coverage.h"
#include "engine/ui/font.h"
#include "engine/ui/utf8.h"

namespace engine::detail {

// ---- shapes -----------------------------------------------------------------------------------

namespace sdf {

float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// `half` already includes the rounding: the radius is taken off the box and then subtracted from
// the distance. With c (48,48), half (47,47) and radius 30, the point (95,48) gives q = (30,-17)
// and 30 + 0 - 30 = 0, exactly on the edge. The min term supplies the depth where both parts of q
// are negative.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
  glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Measures to the nearest point of a-b and subtracts r, which rounds both ends. The 1e-9 floor
// avoids 0/0 when a equals b; the shape is then a circle around a.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  glm::vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign starts
// positive (outside) and flips at each edge crossed by a horizontal ray from p, so either winding
// order works. `v` must not be empty.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    glm::vec2 e = v[j] - v[i], w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // The >= and < pair is half-open, so an outline passing through a vertex level with p flips
    // the sign once, not twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner, int points) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // The first vertex points straight up and the rest follow counter-clockwise, outer and inner
    // in turn. Five points give steps of 36 degrees: outer at 90, inner at 126, outer at 162.
    float a = 1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
    float r = (i % 2) ? inner : outer;
    v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return v;
}

glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float degrees) {
  float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
  glm::vec2 d = p - c;
  return c + glm::vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
}

}  // namespace sdf

// ---- painter ----------------------------------------------------------------------------------

IconPainter::IconPainter(int width, int height, float scale)
    : w_(width), h_(height), scale_(scale), px_(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0)) {}

// Takes a straight-alpha colour and composites it premultiplied. White at coverage 0.25 over
// opaque black leaves (0.25, 0.25, 0.25, 1). There is no bounds check, so callers must pass a
// pixel inside the image.
void IconPainter::Blend(int x, int y, glm::vec4 color, float coverage) {
  float a = color.a * coverage;
  if (a <= 0.0f) return;
  glm::vec4& d = px_[static_cast<size_t>(y * w_ + x)];
  d = glm::vec4(glm::vec3(color) * a, a) + d * (1.0f - a);
}

void IconPainter::Fill(const Sdf& shape, glm::vec4 color) { FillGradient(shape, color, color, 0.0f, 1.0f); }

void IconPainter::FillGradient(const Sdf& shape, glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      glm::vec2 p((x + 0.5f) / scale_, (y + 0.5f) / scale_);
      // Multiplying by the scale turns design units into pixels, which keeps the edge one pixel
      // wide at any scale. At scale 1.6 a distance of 0.125 is 0.2 pixels, so coverage is 0.3.
      float cov = std::clamp(0.5f - shape(p) * scale_, 0.0f, 1.0f);
      if (cov <= 0.0f) continue;
      float t = std::clamp((p.y - y0) / std::max(y1 - y0, 1e-6f), 0.0f, 1.0f);
      Blend(x, y, glm::mix(bottom, top, t), cov);
    }
}

void IconPainter::Soft(const Sdf& shape, float blur, glm::vec4 color) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      glm::vec2 p((x + 0.5f) / scale_, (y + 0.5f) / scale_);
      // With blur 20, t is 1 at 20 units inside, 0.5 on the edge and 0 at 20 units outside; the
      // cubic below then eases both ends. `blur` must be above zero because it divides.
      float t = std::clamp(0.5f - shape(p) / (2.0f * blur), 0.0f, 1.0f);
      Blend(x, y, color, t * t * (3.0f - 2.0f * t));
    }
}

void IconPainter::Paint(const std::function<float(glm::vec2)>& alpha, glm::vec4 color) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      glm::vec2 p((x + 0.5f) / scale_, (y + 0.5f) / scale_);
      Blend(x, y, color, std::clamp(alpha(p), 0.0f, 1.0f));
    }
}

void IconPainter::Text(const std::string& utf8, glm::vec2 center, float size, glm::vec4 color, float outline,
                       glm::vec4 outlineColor) {
  Font* font = Font::Default(true);
  if (!font || !font->valid()) return;
  float px = size * scale_;
  int pad = static_cast<int>(std::ceil(outline * scale_));
  struct Ink {
    std::vector<uint8_t> cov;
    int w, h, x, y;
  };
  std::vector<Ink> inks;
  // Starts as an inverted box, so the first inked glyph sets both corners.
  glm::ivec2 lo(1 << 20), hi(-(1 << 20));
  float pen = 0.0f;
  uint32_t prev = 0;
  for (uint32_t c : Utf8Decode(utf8)) {
    if (prev) pen += font->Kerning(prev, c, px);
    Ink ink;
    int x0, y0;
    // A glyph without ink, such as a space, adds nothing to the box but still moves the pen below.
    if (font->Rasterize(c, px, ink.cov, ink.w, ink.h, x0, y0)) {
      ink.x = static_cast<int>(std::lround(pen)) + x0;
      ink.y = y0;
      lo = glm::min(lo, glm::ivec2(ink.x, ink.y));
      hi = glm::max(hi, glm::ivec2(ink.x + ink.w, ink.y + ink.h));
      inks.push_back(std::move(ink));
    }
    pen += font->Advance(c, px);
    prev = c;
  }
  if (inks.empty()) return;
  // Put the ink's bounding box on the centre.
  glm::ivec2 origin = glm::ivec2(glm::round(center * scale_)) - (lo + hi) / 2;
  // Clips each pixel to the image, since Blend does not, so text larger than the sprite is cut at
  // its border.
  auto stamp = [&](const std::vector<uint8_t>& cov, int w, int h, int ox, int oy, glm::vec4 col) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int tx = ox + x, ty = oy + y;
        if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
        Blend(tx, ty, col, cov[static_cast<size_t>(y * w + x)] / 255.0f);
      }
  };
  // All outlines go down before any face; otherwise the outline of one glyph would cover the face
  // of the one before it.
  if (pad > 0)
    for (const Ink& p : inks) {
      int ow, oh;
      std::vector<uint8_t> grown = DilateCoverage(p.cov, p.w, p.h, pad, ow, oh);
      // The grown bitmap has `pad` extra pixels on every side, so it starts that much further left
      // and down to stay aligned with its face.
      stamp(grown, ow, oh, origin.x + p.x - pad, origin.y + p.y - pad, outlineColor);
    }
  for (const Ink& p : inks) stamp(p.cov, p.w, p.h, origin.x + p.x, origin.y + p.y, color);
}

std::vector<uint8_t> IconPainter::Pixels() const {
  std::vector<glm::vec4> straight(px_.size());
  std::vector<uint8_t> known(px_.size()), next(px_.size());
  for (size_t i = 0; i < px_.size(); ++i) {
    const glm::vec4& p = px_[i];
    // Division by a tiny alpha would magnify rounding noise, so such pixels count as empty and get
    // their colour from the bleed.
    known[i] = p.a > 1e-4f;
    straight[i] = known[i] ? glm::vec4(glm::vec3(p) / p.a, p.a) : glm::vec4(0.0f);
  }
  // Bleed colour a few pixels into the transparent surroundings.
  for (int pass = 0; pass < 4; ++pass) {
    // Neighbours are tested against `known`, which stays fixed during a pass, so colour spreads
    // one ring per pass and four pixels in total, whatever the scan order.
    next = known;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        size_t i = static_cast<size_t>(y * w_ + x);
        if (known[i]) continue;
        glm::vec3 sum(0.0f);
        int n = 0;
        const bool inside = x > 0 && y > 0 && x + 1 < w_ && y + 1 < h_;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (!inside && (nx < 0 || ny < 0 || nx >= w_ || ny >= h_)) continue;
            size_t j = static_cast<size_t>(ny * w_ + nx);
            if (known[j]) {
              sum += glm::vec3(straight[j]);
              ++n;
            }
          }
        if (n) {
          // Alpha stays 0: the bleed changes what filtering picks up, not the visible shape.
          straight[i] = glm::vec4(sum / static_cast<float>(n), 0.0f);
          next[i] = 1;
        }
      }
    std::swap(known, next);
  }
  // lround of a value in 0..255: x + 0.5 is exact in double, so its floor rounds half away
  // from zero just as lround does (NaN keeps lround's answer).
  auto round8 = [](float x) -> uint8_t {
    if (!(x >= 0.0f)) return static_cast<uint8_t>(std::lround(x));
    return static_cast<uint8_t>(static_cast<long>(std::floor(static_cast<double>(x) + 0.5)));
  };
  std::vector<uint8_t> out(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i)
    for (int k = 0; k < 4; ++k)
      out[i * 4 + static_cast<size_t>(k)] = round8(std::clamp(straight[i][k], 0.0f, 1.0f) * 255.0f);
  return out;
}

}  // namespace engine::detail
