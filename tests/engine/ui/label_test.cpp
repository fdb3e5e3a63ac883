// Text: line breaks, wrapping, shrink to fit, upper-casing per code point, glyphs at the
// on-screen pixel size, and a missing font.
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

TEST(Utf8, UpperCasesPerCodePoint) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Both small sigmas share one capital, and ß stays because its usual capital form is two
  // letters, which a mapping from one code point to one cannot give. The malformed case splits its
  // literals since a hex escape takes in every hex digit after it: the "b" would otherwise become
  // part of \xff.
  const Case cases[] = {
      {"piñata", "PIÑATA"},
      {"ñandú", "ÑANDÚ"},
      {"élan à ça œuvre", "ÉLAN À ÇA ŒUVRE"},
      {"straße", "STRAßE"},        // ß stays
      {"ÿ ğ ł ž", "Ÿ Ğ Ł Ž"},
      {"αβγ ς ά", "ΑΒΓ Σ Ά"},
      {"привет ёж", "ПРИВЕТ ЁЖ"},
      {"x2 = 100!", "X2 = 100!"},
      {"a\xff" "b", "A\xef\xbf\xbd" "B"},  // a malformed byte becomes U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUpper(c.in), c.out) << c.in;
  // Two bytes, one code point: the size counts characters, not bytes.
  EXPECT_EQ(Utf8Decode("\xc3\xb1").size(), 1u);
  EXPECT_EQ(Utf8Decode("\xc3").size(), 1u);  // truncated sequence
}

class LabelTest : public UITest {
 protected:
  // Sets the text on an already created label at font size 40, the size that the tests also pass
  // to the font when they work out expected widths and line heights.
  Label* MakeLabel(const std::string& text, glm::vec2 size, LabelOverflow overflow) {
    Label* l = Make<Label>("label", nullptr, {0, 0}, size);
    l->text = text;
    l->fontSize = 40.0f;
    l->overflow = overflow;
    return l;
  }
};

// No frame runs in this test: asking a label for its line count, printed size or layout is enough
// to get results for the current text.
TEST_F(LabelTest, LaysOutLinesWrapsAndShrinks) {
  Font* font = Font::Default();
  ASSERT_TRUE(font->valid());
  float line = font->LineHeight(40.0f);

  Label* two = MakeLabel("COINS\n1234", {400, 200}, LabelOverflow::ClampContent);
  EXPECT_EQ(two->lineCount(), 2);
  EXPECT_NEAR(two->printedSize().y, 2 * line, 1e-3f);
  EXPECT_NEAR(two->layout().lineWidths[0], font->Measure("COINS", 40.0f).x, 1e-3f);

  Label* wrapped = MakeLabel("run from the police and grab the coins", {300, 400}, LabelOverflow::ResizeHeight);
  EXPECT_GT(wrapped->lineCount(), 2);
  for (float w : wrapped->layout().lineWidths) EXPECT_LE(w, 300.0f + 1e-3f);
  // ResizeHeight replaces the 400 given at creation with the height of the lines actually laid
  // out.
  EXPECT_NEAR(wrapped->height(), wrapped->lineCount() * line, 1e-3f);
  // Every break fell between words; none was cut to fit the 300 width.
  EXPECT_FALSE(wrapped->layout().brokeWords);

  Label* shrunk = MakeLabel("1234567890", {150, 60}, LabelOverflow::ShrinkContent);
  EXPECT_LT(shrunk->printedFontSize(), 40.0f);
  EXPECT_LE(shrunk->printedSize().x, 150.0f + 0.01f);
  EXPECT_GT(shrunk->printedSize().x, 140.0f);  // the largest size that fits, not just any
  EXPECT_EQ(shrunk->lineCount(), 1);

  // Room for two lines plus one spare unit, so rounding cannot cost the second line while the
  // third still does not fit.
  Label* clamped = MakeLabel("one\ntwo\nthree", {300, line * 2 + 1}, LabelOverflow::ClampContent);
  EXPECT_EQ(clamped->lineCount(), 2);
  EXPECT_TRUE(clamped->layout().truncated);

  Label* free = MakeLabel("SCORE", {1, 1}, LabelOverflow::ResizeFreely);
  // Called for its effect: laying out is what widens the label from 1 to the width of its text,
  // and width() is read right after.
  free->layout();
  EXPECT_NEAR(free->width(), font->Measure("SCORE", 40.0f).x, 1e-3f);
}

// Headless frames build no geometry, but a label that sizes itself to its text still follows
// it, and so does a widget anchored to it.
TEST_F(LabelTest, SizeFollowsTheTextInFramesThatDrawNothing) {
  // The mode is global to the renderer, so it is put back by a destructor, which runs however the
  // test ends and keeps later tests drawing full frames.
  struct Restore {
    ~Restore() { Renderer::SetVisibilityOnly(false); }
  } restore;
  for (bool visibilityOnly : {false, true}) {
    Renderer::SetVisibilityOnly(visibilityOnly);
    Label* label = MakeLabel("12", {10, 10}, LabelOverflow::ResizeFreely);
    Widget* badge = Make("badge", nullptr, {0, 0}, {5, 5});
    // Zero offsets on all four edges make the badge cover the label's rect exactly, so the widths
    // can be compared directly.
    badge->SetAnchors(label, 0, 0, 0, 0);
    Frames();
    const float shortWidth = label->width();
    label->text = "12345678";
    Frames(2);
    // Eight digits against two should be about four times as wide; a factor of 3 leaves room for
    // digits of different widths.
    EXPECT_GT(label->width(), 3.0f * shortWidth) << "visibility only: " << visibilityOnly;
    EXPECT_FLOAT_EQ(badge->width(), label->width()) << "visibility only: " << visibilityOnly;
  }
}

TEST_F(LabelTest, UpperCasedTextDrawsTheCapitalGlyphsAtScreenSize) {
  Label* title = MakeLabel("señor", {600, 100}, LabelOverflow::ShrinkContent);
  title->upperCase = true;
  title->effect = LabelEffect::Outline;
  title->effectDistance = 3.0f;
  EXPECT_EQ(title->displayedText(), "SEÑOR");
  std::vector<uint32_t> drawn;
  for (const LaidGlyph& g : title->layout().glyphs) drawn.push_back(g.codepoint);
  EXPECT_EQ(drawn, (std::vector<uint32_t>{'S', 'E', 0xD1, 'O', 'R'}));
  Frames();

  // Outline glyphs first, then the letters; every quad is whole screen pixels at 1:1 with the
  // atlas (rasterized at 40 * 0.5625 = 22.5 -> 23 px per em).
  auto cmds = root->drawList().CommandsOf(title);
  ASSERT_FALSE(cmds.empty());
  size_t quads = 0;
  for (const DrawCommand* c : cmds) {
    ASSERT_NE(c->texture, nullptr);
    // Each quad is six vertices, and the quad count runs on across commands because the glyphs may
    // be spread over several.
    for (uint32_t i = 0; i < c->count; i += 6, ++quads) {
      const CanvasVertex* q = &root->drawList().vertices[c->first + i];
      glm::vec2 size = q[2].position - q[0].position;
      EXPECT_NEAR(q[0].position.x, std::round(q[0].position.x), 1e-3f);
      EXPECT_NEAR(q[0].position.y, std::round(q[0].position.y), 1e-3f);
      EXPECT_NEAR(size.x, std::round(size.x), 1e-3f);
      // The factor turns uv into texels of an atlas 1024 wide and high; a different atlas size
      // needs a different factor here.
      glm::vec2 texels = (q[2].uv - q[0].uv) * 1024.0f;
      EXPECT_NEAR(size.x, texels.x, 1e-2f);
      EXPECT_NEAR(size.y, texels.y, 1e-2f);
    }
  }
  // Five letters, each drawn once as outline and once as the letter itself.
  EXPECT_EQ(quads, 10u);
}

TEST_F(LabelTest, MissingFontLogsAndDrawsBoxes) {
  std::vector<std::string> errors;
  // The listener captures a local by reference, so it must be removed before the test returns.
  // That happens ahead of the first ASSERT, which would leave the function early.
  int token = Log::AddListener([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  Log::SetStderrMuted(true);
  Label* l = MakeLabel("AB C", {400, 100}, LabelOverflow::ClampContent);
  l->font = Font::Load("/nonexistent/font.ttf");
  Frames();
  Log::SetStderrMuted(false);
  Log::RemoveListener(token);
  // Exactly one error, however many glyphs needed the font; it also guards the access to errors[0]
  // below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/font.ttf"), std::string::npos);
  auto cmds = root->drawList().CommandsOf(l);
  ASSERT_EQ(cmds.size(), 1u);
  // With no font there is no glyph atlas to sample, so the boxes are untextured. The space in "AB
  // C" gets none, which leaves 3 * 4 * 6 = 72 vertices.
  EXPECT_EQ(cmds[0]->texture, nullptr);
  EXPECT_EQ(cmds[0]->count, 3u * 4u * 6u);  // three hollow boxes of four bars
}

}  // namespace
}  // namespace engine::test
