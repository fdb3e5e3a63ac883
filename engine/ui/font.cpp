// TrueType loading, metrics, layout and the glyph atlas. The stb_truetype implementation lives
// here (STB_TRUETYPE_IMPLEMENTATION).
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/coverage.h"
#include "engine/ui/ui.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

constexpr int kPageSize = 1024;    // pixels per side of an atlas page
constexpr int kMaxPages = 4;       // more than this at a frame start: the atlas starts over
constexpr int kGlyphPadding = 2;   // pixels between glyphs (bilinear sampling must not bleed)
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 31;

// Fallback metrics (em fractions) when the font could not be read.
constexpr float kFallbackAscent = 0.8f, kFallbackDescent = -0.2f, kFallbackAdvance = 0.6f;

// Both live for the whole program on purpose: fonts (and their atlas textures) must not be torn
// down during static destruction, after the renderer's own state is gone.
std::vector<Font*>& LoadedFonts() {
  static auto* fonts = new std::vector<Font*>();
  return *fonts;
}

struct Defaults {
  std::shared_ptr<Font> regular, bold;
};
Defaults& DefaultFonts() {
  static auto* d = new Defaults();
  return *d;
}

// Includes the no-break (0xA0) and ideographic (0x3000) spaces. These get no glyph and are trimmed
// at line ends; newline is absent because Layout handles it itself.
bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000; }

}  // namespace

namespace detail {

// Coverage grown by `radius` pixels: each pixel takes the strongest neighbour within the disc,
// faded over the disc's last pixel so the outline edge stays smooth.
std::vector<uint8_t> DilateCoverage(const std::vector<uint8_t>& src, int w, int h, int radius, int& outW, int& outH) {
  outW = w + 2 * radius;
  outH = h + 2 * radius;
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      // The weight fades around the rim: for radius 2, distance 1 weighs 1, distance 2 weighs 0.5
      // and distance 2.24 about 0.26, while the corner at 2.83 is dropped.
      float wgt = std::clamp(static_cast<float>(radius) + 0.5f - d, 0.0f, 1.0f);
      if (wgt > 0.0f) taps.push_back({dx, dy, wgt});
    }
  // Each output pixel is the largest source * weight over the disc. Spreading every inked
  // source pixel over its disc gives the same maximum, and blank pixels add nothing.
  std::vector<float> best(static_cast<size_t>(outW) * static_cast<size_t>(outH), 0.0f);
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) {
      const uint8_t v = src[static_cast<size_t>(sy * w + sx)];
      if (v == 0) continue;
      // The output pixel (x, y) reads source (x - radius + dx, y - radius + dy).
      float* centre = &best[static_cast<size_t>((sy + radius) * outW + sx + radius)];
      for (const Tap& t : taps) {
        // Stays inside the buffer because the output is `radius` larger on every side and a tap
        // moves at most that far.
        float& b = centre[-t.dy * outW - t.dx];
        b = std::max(b, v * t.weight);
      }
    }
  std::vector<uint8_t> out(best.size());
  for (size_t i = 0; i < best.size(); ++i) out[i] = static_cast<uint8_t>(std::min(best[i], 255.0f));
  return out;
}

// `info` keeps a pointer into `bytes`, so the two live together and `bytes` must not change after
// stbtt_InitFont. The metrics are in font units, which unitsPerEm converts to em fractions.
struct FontData {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float unitsPerEm = 2048.0f;
  int ascent = 0, descent = 0, lineGap = 0;
};
}  // namespace detail

// ---- lifecycle --------------------------------------------------------------------------------

Font::Font(const std::string& path) : path_(path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto data = std::make_unique<detail::FontData>();
  data->bytes = std::move(bytes);
  // A missing or empty file yields no bytes, and -1 then takes the same error path as a bad font.
  int offset = data->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset)) {
    // data_ stays null here, which is how the other methods know to use fallback metrics and to
    // rasterize nothing; the Font object itself remains usable.
    Log::Error(Str("ui: font '", path, "' could not be read; text shows as boxes"));
  } else {
    stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
    // The scale that maps one em to one pixel is 1 / unitsPerEm, so its inverse recovers the
    // value.
    data->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&data->info, 1.0f);
    data_ = std::move(data);
  }
  LoadedFonts().push_back(this);
}

Font::~Font() { std::erase(LoadedFonts(), this); }

std::shared_ptr<Font> Font::Load(const std::string& path) { return std::make_shared<Font>(path); }

Font* Font::Default(bool bold) {
  Defaults& d = DefaultFonts();
  std::shared_ptr<Font>& slot = bold ? d.bold : d.regular;
  const std::string& path = bold ? UI::settings().boldFontPath : UI::settings().fontPath;
  // Loads on first use and again when the path in the settings changes. A font that failed to load
  // is kept too, so its file is not read again on each call. Replacing the slot may destroy the
  // old font, so callers should not hold on to the raw pointer.
  if (!slot || slot->path() != path) slot = Load(path);
  return slot.get();
}

void Font::ResetDefaults() { DefaultFonts() = Defaults(); }

// Clearing makes glyph pointers and page numbers from earlier Glyph calls stale, so this belongs
// between frames, not while text is being built. A fifth page triggers it.
void Font::TrimAtlases() {
  for (Font* f : LoadedFonts())
    if (f->pageCount() > kMaxPages) {
      Log::Info(Str("ui: glyph atlas of '", f->path(), "' is full; starting over"));
      f->ClearAtlas();
    }
}

// ---- metrics ----------------------------------------------------------------------------------

float Font::Ascent(float size) const { return data_ ? data_->ascent * size / data_->unitsPerEm : kFallbackAscent * size; }

float Font::Descent(float size) const {
  return data_ ? data_->descent * size / data_->unitsPerEm : kFallbackDescent * size;
}

float Font::LineHeight(float size) const {
  if (!data_) return (kFallbackAscent - kFallbackDescent) * size;
  // Descent is negative below the baseline, so subtracting it adds to the height.
  return (data_->ascent - data_->descent + data_->lineGap) * size / data_->unitsPerEm;
}

float Font::Advance(uint32_t c, float size) const {
  // Without a font a glyph takes 0.6 of the size and a space half that: 12 and 6 at size 20.
  if (!data_) return (IsSpace(c) ? 0.5f : 1.0f) * kFallbackAdvance * size;
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&data_->info, static_cast<int>(c), &advance, &lsb);
  return advance * size / data_->unitsPerEm;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
  if (!data_) return 0.0f;
  return stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(left), static_cast<int>(right)) * size /
         data_->unitsPerEm;
}

// Index 0 is the font's "missing glyph", so it counts as not having one.
bool Font::HasGlyph(uint32_t c) const { return data_ && stbtt_FindGlyphIndex(&data_->info, static_cast<int>(c)) != 0; }

glm::vec2 Font::Measure(std::string_view utf8, float size, float spacingY) const {
  TextStyle style;
  style.size = size;
  style.spacingY = spacingY;
  return Layout(Utf8Decode(utf8), style).extent;
}

// ---- layout -----------------------------------------------------------------------------------

TextLayout Font::Layout(const std::vector<uint32_t>& cps, const TextStyle& style) const {
  TextLayout out;
  out.size = style.size;
  out.ascent = Ascent(style.size);
  out.lineHeight = LineHeight(style.size) + style.spacingY;

  // One pass over the text; a line keeps the index of its last break opportunity (a space) so
  // an overlong line can be cut there, or before the glyph that overflowed.
  struct Pending {
    uint32_t cp;
    float x, advance;
  };
  std::vector<Pending> line;
  int lineIndex = 0;
  // Ends a line after its first `count` entries and carries the rest over to the next one.
  auto emit = [&](size_t count) {
    // Trailing spaces do not count towards the width.
    size_t visible = count;
    while (visible > 0 && IsSpace(line[visible - 1].cp)) --visible;
    if (style.maxLines <= 0 || lineIndex < style.maxLines) {
      // Each advance includes spacingX, so it is taken off once after the last visible glyph.
      float w = visible ? line[visible - 1].x + line[visible - 1].advance - style.spacingX : 0.0f;
      for (size_t i = 0; i < visible; ++i)
        if (!IsSpace(line[i].cp)) out.glyphs.push_back({line[i].cp, line[i].x, lineIndex});
      out.lineWidths.push_back(std::max(0.0f, w));
    } else {
      // Lines past the limit are dropped but still consumed, so the loop below needs no special
      // case.
      out.truncated = true;
    }
    ++lineIndex;
    // What follows the cut starts the next line at x = 0 (leading spaces dropped).
    size_t start = count;
    while (start < line.size() && IsSpace(line[start].cp)) ++start;
    // Copied out before `line` is replaced; the shift then moves the first kept glyph to x = 0 and
    // keeps the spacing between the others.
    std::vector<Pending> rest(line.begin() + static_cast<std::ptrdiff_t>(start), line.end());
    float shift = rest.empty() ? 0.0f : rest.front().x;
    for (Pending& p : rest) p.x -= shift;
    line = std::move(rest);
  };

  // Runs one step past the end so that the last line is emitted too; empty text therefore yields
  // one line of width 0.
  for (size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == '\n') {
      emit(line.size());
      continue;
    }
    uint32_t c = cps[i] == '\t' ? ' ' : cps[i];
    // Dropping '\r' makes CRLF text lay out like LF text; other control characters vanish too.
    if (c == '\r' || c < 0x20) continue;
    float x = 0.0f;
    if (!line.empty()) {
      const Pending& prev = line.back();
      x = prev.x + prev.advance + Kerning(prev.cp, c, style.size);
    }
    float adv = Advance(c, style.size) + style.spacingX;
    line.push_back({c, x, adv});
    // A line keeps at least one glyph, so a maxWidth narrower than a glyph cannot loop or yield
    // endless empty lines. The small tolerance absorbs float rounding when text fits exactly.
    if (style.maxWidth > 0.0f && !IsSpace(c) && x + adv - style.spacingX > style.maxWidth + 1e-3f && line.size() > 1) {
      // Cut after the last space before this glyph, else before the glyph itself.
      size_t cut = line.size() - 1;
      bool atSpace = false;
      for (size_t k = line.size() - 1; k-- > 0;)
        if (IsSpace(line[k].cp)) {
          cut = k;
          atSpace = true;
          break;
        }
      if (!atSpace) out.brokeWords = true;
      // With advances of 10 and maxWidth 45, "ab cd" overflows at 'd' (40 + 10). The cut falls on
      // the space, "ab" is emitted with width 20, and 'c' and 'd' move from 30 and 40 to 0 and 10.
      emit(cut);
    }
  }
  for (float w : out.lineWidths) out.extent.x = std::max(out.extent.x, w);
  int lines = out.lineCount();
  // n lines have n - 1 gaps, so one spacingY comes off: three lines of 24 with spacing 4 give 3 *
  // 28 - 4 = 80.
  out.extent.y = lines > 0 ? lines * out.lineHeight - style.spacingY : 0.0f;
  return out;
}

// ---- atlas ------------------------------------------------------------------------------------

bool Font::Rasterize(uint32_t c, float pixelSize, std::vector<uint8_t>& coverage, int& w, int& h, int& x0,
                     int& y0) const {
  // On false `coverage` is untouched, and the caller must not use the box.
  if (!data_ || IsSpace(c)) return false;
  float scale = stbtt_ScaleForMappingEmToPixels(&data_->info, pixelSize);
  int ix0, iy0, ix1, iy1;
  stbtt_GetCodepointBitmapBox(&data_->info, static_cast<int>(c), scale, scale, &ix0, &iy0, &ix1, &iy1);
  w = ix1 - ix0;
  h = iy1 - iy0;
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> topDown(static_cast<size_t>(w) * static_cast<size_t>(h));
  stbtt_MakeCodepointBitmap(&data_->info, topDown.data(), w, h, w, scale, scale, static_cast<int>(c));
  coverage.resize(topDown.size());
  // stb_truetype writes rows top to bottom; they are reversed here because the atlas and the icon
  // painter count rows from the bottom.
  for (int y = 0; y < h; ++y)
    std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                coverage.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
  x0 = ix0;
  // The box also has y pointing down, so its lower edge is negated: a descender reaching 5 pixels
  // below the baseline gives y0 = -5.
  y0 = -iy1;
  return true;
}

// Packs glyphs left to right on shelves as high as their tallest glyph. It looks at the last page
// and, if that is full, at one new page; space left on earlier pages is not used again.
bool Font::Place(int w, int h, int& page, int& x, int& y) {
  if (w + kGlyphPadding > kPageSize || h + kGlyphPadding > kPageSize) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (pages_.empty() || attempt == 1) {
      AtlasPage p;
      p.texture = Texture::Create(kPageSize, kPageSize);
      if (!p.texture) return false;
      p.texture->name = "glyphs " + path_;
      p.texture->SetWrap(TextureWrap::Clamp);
      p.texture->SetFilter(TextureFilter::Bilinear);
      pages_.push_back(std::move(p));
    }
    AtlasPage& p = pages_.back();
    // The row is full, so the next shelf starts above the tallest glyph of this one.
    if (p.shelfX + w + kGlyphPadding > kPageSize) {
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h + kGlyphPadding <= kPageSize) {
      page = static_cast<int>(pages_.size()) - 1;
      // The padding lies to the left of and below each glyph. A first glyph of 30 x 40 lands at
      // (2,2) and sets shelfX to 32, so the next starts at x 34.
      x = p.shelfX + kGlyphPadding;
      y = p.shelfY + kGlyphPadding;
      p.shelfX += w + kGlyphPadding;
      p.shelfHeight = std::max(p.shelfHeight, h + kGlyphPadding);
      return true;
    }
  }
  return false;
}

const AtlasGlyph* Font::Glyph(uint32_t c, int pixelSize, int outlinePx) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outlinePx = std::clamp(outlinePx, 0, kMaxOutline);
  // The clamps above keep the fields apart: 21 bits hold any Unicode code point, the size needs 10
  // bits from bit 21 and the outline 5 from bit 32. 'A' at 32 pixels without outline is 65 + 32 *
  // 2^21 = 67108929.
  uint64_t key = static_cast<uint64_t>(c) | (static_cast<uint64_t>(pixelSize) << 21) |
                 (static_cast<uint64_t>(outlinePx) << 32);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  AtlasGlyph g;
  std::vector<uint8_t> cov;
  int w = 0, h = 0, x0 = 0, y0 = 0;
  if (Rasterize(c, static_cast<float>(pixelSize), cov, w, h, x0, y0)) {
    if (outlinePx > 0) {
      int ow, oh;
      cov = detail::DilateCoverage(cov, w, h, outlinePx, ow, oh);
      w = ow;
      h = oh;
      // The grown bitmap starts outlinePx earlier on both axes, which keeps outline and face
      // aligned when drawn from the same pen position.
      x0 -= outlinePx;
      y0 -= outlinePx;
    }
    int page, px, py;
    if (Place(w, h, page, px, py)) {
      std::vector<uint8_t> rgba(cov.size() * 4);
      for (size_t i = 0; i < cov.size(); ++i) {
        // White with the coverage in alpha lets a vertex colour tint the glyph.
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = cov[i];
      }
      pages_[static_cast<size_t>(page)].texture->SetPixels(px, py, w, h, rgba.data());
      float inv = 1.0f / kPageSize;
      g.page = page;
      g.uv = {px * inv, py * inv, (px + w) * inv, (py + h) * inv};
      g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
      g.size = {static_cast<float>(w), static_cast<float>(h)};
    } else {
      Log::WarningOnce("font:toolarge", Str("ui: glyph too large for the atlas (", pixelSize, " px)"));
    }
  }
  // A glyph that has no ink or found no place is stored as well, with its default fields, so it is
  // not rasterized again until ClearAtlas.
  return &glyphs_.emplace(key, g).first->second;
}

const Texture* Font::Page(int index) const {
  if (index < 0 || index >= pageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)].texture.get();
}

void Font::ClearAtlas() {
  glyphs_.clear();
  // Keep the first page's texture object (its GPU copy) and wipe it.
  if (pages_.empty()) return;
  // The copy must be taken before clear() so that the page's texture outlives it.
  AtlasPage first = pages_.front();
  pages_.clear();
  // Glyphs do not write their padding, so old pixels left there would bleed into new ones; hence
  // the full wipe.
  first.texture->SetPixels(std::vector<uint8_t>(static_cast<size_t>(kPageSize) * kPageSize * 4, 0));
  first.shelfX = first.shelfY = first.shelfHeight = 0;
  pages_.push_back(first);
}

}  // namespace engine
