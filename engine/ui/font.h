// Fonts for labels: TrueType files rasterized by stb_truetype into glyph atlas pages at the
// pixel size a label has on screen (cached per size, so text stays crisp), plus the metrics and
// the text layout (line breaks, word wrap) labels and screen code measure with.
// A font that cannot be read logs one error and still measures and lays out text with fallback
// metrics (labels then draw boxes). Sizes are em sizes in the caller's units.
// Depends on engine/core (log), engine/render (texture); stb_truetype only in font.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

namespace detail {
struct FontData;
}

// A rasterized glyph in one of the font's atlas pages.
struct AtlasGlyph {
  int page = -1;        // -1: nothing to draw (a space)
  glm::vec4 uv{0.0f};   // u0, v0, u1, v1
  glm::vec2 offset{0};  // bottom-left of the bitmap from the pen, pixels, y up
  glm::vec2 size{0};    // pixels
};

// ---- layout -----------------------------------------------------------------------------------

struct TextStyle {
  float size = 40.0f;     // em size
  float spacingX = 0.0f;  // added after every glyph
  float spacingY = 0.0f;  // added between lines
  float maxWidth = 0.0f;  // word wrap width; <= 0: lines break only at "\n"
  int maxLines = 0;       // 0: unlimited; further lines are dropped
};

struct LaidGlyph {
  uint32_t codepoint;
  float x;   // pen position from the start of its line
  int line;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;  // visible glyphs (no spaces or line breaks)
  std::vector<float> lineWidths;
  float size = 0.0f;
  float lineHeight = 0.0f;  // baseline to baseline, spacingY included
  float ascent = 0.0f;      // top of a line to its baseline
  glm::vec2 extent{0.0f};   // widest line, height of all lines
  bool truncated = false;   // maxLines dropped text
  bool brokeWords = false;  // a word longer than maxWidth was cut between letters
  int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

class Font {
 public:
  // ---- lifecycle
  // Reads a TrueType file; a missing or broken file gives a font that is not valid().
  static std::shared_ptr<Font> Load(const std::string& path);
  // The UI's regular or bold font (paths from UI::settings()), loaded on first use.
  static Font* Default(bool bold = false);
  // Forgets the default fonts (after the settings changed).
  static void ResetDefaults();
  // Frame start: a font whose atlas grew past its page budget starts over (UI system only).
  static void TrimAtlases();

  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool valid() const { return data_ != nullptr; }
  const std::string& path() const { return path_; }

  // ---- metrics
  float Ascent(float size) const;
  float Descent(float size) const;  // negative: below the baseline
  float LineHeight(float size) const;
  float Advance(uint32_t codepoint, float size) const;
  float Kerning(uint32_t left, uint32_t right, float size) const;
  bool HasGlyph(uint32_t codepoint) const;
  // Size of the text without wrapping (lines at "\n").
  glm::vec2 Measure(std::string_view utf8, float size, float spacingY = 0.0f) const;
  TextLayout Layout(const std::vector<uint32_t>& codepoints, const TextStyle& style) const;

  // ---- atlas
  // The glyph at `pixelSize` px per em, grown by `outlinePx` (a dilated copy for outlines).
  // Valid until the next TrimAtlases.
  const AtlasGlyph* Glyph(uint32_t codepoint, int pixelSize, int outlinePx = 0);
  const Texture* Page(int index) const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // One glyph's coverage (rows bottom to top) at `pixelSize`; false when there is nothing to draw.
  // x0, y0: bottom-left of the bitmap from the pen, pixels, y up.
  bool Rasterize(uint32_t codepoint, float pixelSize, std::vector<uint8_t>& coverage, int& width, int& height,
                 int& x0, int& y0) const;

 private:
  struct AtlasPage {
    std::shared_ptr<Texture> texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  bool Place(int w, int h, int& page, int& x, int& y);
  void ClearAtlas();

  std::string path_;
  std::unique_ptr<detail::FontData> data_;
  std::vector<AtlasPage> pages_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace engine
