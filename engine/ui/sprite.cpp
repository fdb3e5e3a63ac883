// Sprite geometry: simple, 9-sliced and radial fill.
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite_atlas.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Takes p from its relative place in rect (x, y, w, h) to the same place in uv (two corners). The
// tiny minimum size avoids a division by zero for an empty rect.
glm::vec2 MapUv(glm::vec2 p, glm::vec4 rect, glm::vec4 uv) {
  glm::vec2 t = (p - glm::vec2(rect)) / glm::max(glm::vec2(rect.z, rect.w), glm::vec2(1e-6f));
  return {uv.x + t.x * (uv.z - uv.x), uv.y + t.y * (uv.w - uv.y)};
}

}  // namespace

void RadialFillTriangles(glm::vec4 rect, glm::vec4 uv, float amount, bool invert, glm::vec4 color,
                         std::vector<CanvasVertex>& out) {
  amount = std::min(amount, 1.0f);
  // Written as a negated test so that a NaN amount is rejected too.
  if (!(amount > 0.0f) || rect.z <= 0.0f || rect.w <= 0.0f) return;
  glm::vec2 half(0.5f * rect.z, 0.5f * rect.w);
  glm::vec2 c = glm::vec2(rect) + half;
  // Angle 0 points up; angles grow clockwise (counter-clockwise when inverted).
  auto boundary = [&](float angle) {
    glm::vec2 d(std::sin(angle), std::cos(angle));
    if (invert) d.x = -d.x;
    // Stretches the direction until it meets the nearer pair of edges. An axis the ray hardly
    // moves along gets a huge distance, so the other axis decides: straight up with half size (50,
    // 20) gives t = 20.
    float t = std::min(std::abs(d.x) > 1e-7f ? half.x / std::abs(d.x) : 1e30f,
                       std::abs(d.y) > 1e-7f ? half.y / std::abs(d.y) : 1e30f);
    return c + d * t;
  };
  // The fan needs a point at each rect corner it passes, or a triangle would cut that corner off.
  // In a square the corners lie at 45, 135, 225 and 315 degrees, so amount 0.5 gives the angles 0,
  // 45, 135, 180 and three triangles.
  float corner = std::atan2(half.x, half.y);
  const float corners[4] = {corner, 0.5f * kTwoPi - corner, 0.5f * kTwoPi + corner, kTwoPi - corner};
  float end = amount * kTwoPi;
  std::vector<float> angles{0.0f};
  for (float a : corners)
    if (a < end) angles.push_back(a);
  angles.push_back(end);
  CanvasVertex center{c, MapUv(c, rect, uv), color};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    glm::vec2 a = boundary(angles[i]), b = boundary(angles[i + 1]);
    out.push_back(center);
    out.push_back({a, MapUv(a, rect, uv), color});
    out.push_back({b, MapUv(b, rect, uv), color});
  }
}

const SpriteInfo* Sprite::FindIn(const SpriteAtlas& a) const {
  if (atlas) return a.Find(spriteName);
  // The stored name shows when spriteName has changed. A failed lookup is not remembered, so a
  // sprite added to the default atlas later is still found. Entries of an assigned atlas are
  // looked up on each call.
  if (!defaultInfo_ || defaultName_ != spriteName) {
    defaultInfo_ = a.Find(spriteName);
    defaultName_ = spriteName;
  }
  return defaultInfo_;
}

const SpriteInfo* Sprite::info() const { return FindIn(atlas ? *atlas : SpriteAtlas::Default()); }

void Sprite::MakePixelPerfect() {
  if (const SpriteInfo* s = info()) SetSize({static_cast<float>(s->rect.z), static_cast<float>(s->rect.w)});
}

void Sprite::Fill(WidgetGeometry& geo) {
  if (spriteName.empty()) return;
  SpriteAtlas& a = atlas ? *atlas : SpriteAtlas::Default();
  const SpriteInfo* s = FindIn(a);
  if (!s) {
    Log::WarningOnce("sprite:" + spriteName, Str("ui: no sprite named '", spriteName, "' (", name(), ")"));
    return;
  }
  geo.SetTexture(a.texture().get());
  glm::vec4 r = localRect();
  glm::vec2 p0(r.x, r.y), p1(r.x + r.z, r.y + r.w);
  const glm::vec4& uv = s->uv;
  const glm::vec4& color = geo.color;

  if (type == SpriteType::Filled) {
    std::vector<CanvasVertex> tris;
    RadialFillTriangles(r, uv, fillAmount, invert, color, tris);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) geo.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
    return;
  }
  // A sliced sprite without borders also ends here as a single quad, so fillCenter has no effect
  // on it.
  if (type == SpriteType::Simple || s->border == glm::vec4(0.0f)) {
    geo.AddQuad(p0, p1, {uv.x, uv.y}, {uv.z, uv.w}, color);
    return;
  }

  // Sliced: the borders keep their size (times sliceScale), shrunk evenly when the rect is too small.
  glm::vec4 b = s->border * sliceScale;
  // Borders of 20 + 20 in a rect 30 wide give sx = 0.75, so each becomes 15 and the middle column
  // has no width; the loop below skips such empty patches.
  float sx = b.x + b.z > r.z ? r.z / (b.x + b.z) : 1.0f;
  float sy = b.y + b.w > r.w ? r.w / (b.y + b.w) : 1.0f;
  float xs[4] = {p0.x, p0.x + b.x * sx, p1.x - b.z * sx, p1.x};
  float ys[4] = {p0.y, p0.y + b.y * sy, p1.y - b.w * sy, p1.y};
  glm::vec2 texel(1.0f / a.texture()->width(), 1.0f / a.texture()->height());
  // The uv cuts use the unscaled border in atlas pixels: sliceScale and shrinking change the drawn
  // size of a corner, not the part of the image it shows.
  float us[4] = {uv.x, uv.x + s->border.x * texel.x, uv.z - s->border.z * texel.x, uv.z};
  float vs[4] = {uv.y, uv.y + s->border.y * texel.y, uv.w - s->border.w * texel.y, uv.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      geo.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
    }
}

}  // namespace engine
