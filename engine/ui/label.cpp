// Label fitting and glyph geometry.
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

constexpr float kFitEpsilon = 0.01f;    // virtual px of slack when testing a fit
constexpr float kMinShrinkSize = 4.0f;  // virtual px per em; shrinking stops here
constexpr int kShrinkSteps = 12;        // bisection steps of ShrinkContent
constexpr float kScaledLadder = 1.08f;  // size step while a label is scaled (tweens)

// The atlas size for a label drawn at `desired` px per em. Labels at rest get their exact size;
// scaled ones (a popping tween) snap up to a coarse ladder so they reuse a few sizes.
int GlyphPixelSize(float desired, bool scaled) {
  desired = std::clamp(desired, 1.0f, 512.0f);
  if (!scaled) return static_cast<int>(std::lround(desired));
  float step = std::ceil(std::log(desired) / std::log(kScaledLadder) - 1e-3f);
  return std::clamp(static_cast<int>(std::lround(std::pow(kScaledLadder, step))), 1, 512);
}

}  // namespace

Font* Label::activeFont() const { return font ? font.get() : Font::Default(bold); }

std::string Label::displayedText() const { return upperCase ? Utf8ToUpper(text) : text; }

Label::Key Label::CurrentKey() const {
  Key k;
  k.text = text;
  k.fontSize = fontSize;
  k.spacingX = spacingX;
  k.spacingY = spacingY;
  k.font = activeFont();
  k.overflow = overflow;
  k.wrap = wrap;
  k.upperCase = upperCase;
  k.maxLines = maxLines;
  // The rect matters only where it bounds the text.
  if (overflow != LabelOverflow::ResizeFreely) k.width = size_.x;
  if (overflow == LabelOverflow::ShrinkContent || overflow == LabelOverflow::ClampContent) k.height = size_.y;
  return k;
}

const TextLayout& Label::layout() {
  if (!hasLayout_ || !(CurrentKey() == key_)) Relayout();
  return layout_;
}

void Label::Relayout() {
  Font* f = activeFont();
  std::vector<uint32_t> cps = Utf8Decode(displayedText());
  TextStyle style;
  style.size = std::max(fontSize, 0.0f);
  style.spacingX = spacingX;
  style.spacingY = spacingY;
  style.maxLines = maxLines;
  style.maxWidth = wrap && overflow != LabelOverflow::ResizeFreely ? size_.x : 0.0f;

  switch (overflow) {
    case LabelOverflow::ResizeFreely:
      layout_ = f->Layout(cps, style);
      size_ = layout_.extent;
      break;
    case LabelOverflow::ResizeHeight:
      layout_ = f->Layout(cps, style);
      size_.y = layout_.extent.y;
      break;
    case LabelOverflow::ClampContent: {
      layout_ = f->Layout(cps, style);
      float line = layout_.lineHeight;
      int fit = line > 0.0f ? static_cast<int>(std::floor((size_.y + spacingY + kFitEpsilon) / line)) : 0;
      fit = std::max(fit, 1);
      if (layout_.lineCount() > fit) {
        std::erase_if(layout_.glyphs, [fit](const LaidGlyph& g) { return g.line >= fit; });
        layout_.lineWidths.resize(static_cast<size_t>(fit));
        layout_.truncated = true;
        layout_.extent.x = 0.0f;
        for (float w : layout_.lineWidths) layout_.extent.x = std::max(layout_.extent.x, w);
        layout_.extent.y = fit * line - spacingY;
      }
      break;
    }
    case LabelOverflow::ShrinkContent: {
      auto fits = [&](const TextLayout& l) {
        return !l.truncated && !l.brokeWords && l.extent.x <= size_.x + kFitEpsilon &&
               l.extent.y <= size_.y + kFitEpsilon;
      };
      layout_ = f->Layout(cps, style);
      if (fits(layout_) || style.size <= kMinShrinkSize) break;
      float lo = std::min(kMinShrinkSize, style.size), hi = style.size;
      TextStyle probe = style;
      probe.size = lo;
      TextLayout best = f->Layout(cps, probe);
      for (int i = 0; i < kShrinkSteps; ++i) {
        probe.size = 0.5f * (lo + hi);
        TextLayout l = f->Layout(cps, probe);
        if (fits(l)) {
          lo = probe.size;
          best = std::move(l);
        } else {
          hi = probe.size;
        }
      }
      layout_ = std::move(best);
      break;
    }
  }
  key_ = CurrentKey();
  hasLayout_ = true;
}

void Label::Fill(WidgetGeometry& geo) {
  const TextLayout& l = layout();
  if (l.glyphs.empty()) return;
  Font* f = activeFont();
  glm::vec4 r = localRect();
  float top = r.y + r.w;
  if (verticalAlignment == VerticalAlign::Middle) top -= 0.5f * (r.w - l.extent.y);
  if (verticalAlignment == VerticalAlign::Bottom) top = r.y + l.extent.y;
  auto lineX = [&](int line) {
    float w = l.lineWidths[static_cast<size_t>(line)];
    if (alignment == HorizontalAlign::Center) return r.x + 0.5f * (r.z - w);
    if (alignment == HorizontalAlign::Right) return r.x + r.z - w;
    return r.x;
  };
  auto baseline = [&](int line) { return top - l.ascent - static_cast<float>(line) * l.lineHeight; };

  if (!f->valid()) {
    // No font: a hollow box per glyph, so missing text is visible but nothing breaks.
    geo.SetTexture(nullptr);
    float t = std::max(1.0f / std::max(geo.pixelsPerUnit, 1e-3f), 0.06f * l.size);
    for (const LaidGlyph& g : l.glyphs) {
      glm::vec2 p0(lineX(g.line) + g.x + 0.05f * l.size, baseline(g.line));
      glm::vec2 p1 = p0 + glm::vec2(0.5f * l.size, 0.7f * l.size);
      geo.AddQuad(p0, {p1.x, p0.y + t}, {0, 0}, {1, 1}, geo.color);
      geo.AddQuad({p0.x, p1.y - t}, p1, {0, 0}, {1, 1}, geo.color);
      geo.AddQuad({p0.x, p0.y + t}, {p0.x + t, p1.y - t}, {0, 0}, {1, 1}, geo.color);
      geo.AddQuad({p1.x - t, p0.y + t}, {p1.x, p1.y - t}, {0, 0}, {1, 1}, geo.color);
    }
    return;
  }

  bool scaled = std::abs(geo.pixelsPerUnit - geo.rootPixelsPerUnit) > 0.01f * geo.rootPixelsPerUnit;
  bool snap = !scaled && geo.axisAligned;
  int px = GlyphPixelSize(l.size * geo.pixelsPerUnit, !snap);
  // Local units per atlas pixel. At rest a glyph maps 1:1 onto screen pixels (the rounding of
  // the size makes it at most a few percent larger than laid out); scaled, it follows the scale.
  float k = snap ? 1.0f / std::max(geo.pixelsPerUnit, 1e-4f) : l.size / static_cast<float>(px);

  auto pass = [&](int outlinePx, glm::vec2 shift, glm::vec4 color) {
    for (const LaidGlyph& g : l.glyphs) {
      const AtlasGlyph* a = f->Glyph(g.codepoint, px, outlinePx);
      if (!a || a->page < 0) continue;
      geo.SetTexture(f->Page(a->page));
      glm::vec2 p0(lineX(g.line) + g.x + a->offset.x * k + shift.x, baseline(g.line) + a->offset.y * k + shift.y);
      geo.AddQuad(p0, p0 + a->size * k, {a->uv.x, a->uv.y}, {a->uv.z, a->uv.w}, color, snap);
    }
  };
  glm::vec4 fx = effectColor;
  fx.a *= geo.color.a;
  if (effect == LabelEffect::Outline && effectDistance > 0.0f) {
    int outline = std::clamp(static_cast<int>(std::lround(effectDistance / k)), 1, 31);
    pass(outline, {0.0f, 0.0f}, fx);
  } else if (effect == LabelEffect::Shadow) {
    pass(0, {effectDistance, -effectDistance}, fx);
  }
  pass(0, {0.0f, 0.0f}, geo.color);
}

}  // namespace engine
