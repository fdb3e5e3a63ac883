// Label: UTF-8 text (lines break at "\n") in a widget rect, with alignment, word wrap, overflow
// handling (shrink to fit, clamp, or resize the rect), upper-casing per code point, and a shadow
// or outline for the bold game look. Glyphs come from the font's atlas at the label's on-screen
// pixel size, so text stays crisp at any window size.
// Depends on engine/ui (widget, font, utf8).
#pragma once

#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/widget.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

enum class LabelOverflow {
  ShrinkContent,  // the font shrinks until the text fits the rect (words are not cut)
  ClampContent,   // lines that do not fit the rect's height are dropped
  ResizeFreely,   // the rect takes the text's size (no wrapping)
  ResizeHeight    // the rect's height follows the wrapped text
};

enum class LabelEffect { None, Shadow, Outline };

class Label : public Widget {
 public:
  // ---- text (read when laid out; change any time)
  std::string text;
  float fontSize = 40.0f;       // virtual px per em
  bool bold = false;            // the UI's bold font (ignored when `font` is set)
  std::shared_ptr<Font> font;   // null: the UI's default font
  HorizontalAlign alignment = HorizontalAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  LabelOverflow overflow = LabelOverflow::ShrinkContent;
  bool wrap = true;             // break lines at the rect's width
  int maxLines = 0;             // 0: unlimited
  float spacingX = 0.0f;        // virtual px after every glyph
  float spacingY = 0.0f;        // virtual px between lines
  bool upperCase = false;       // draw the text upper-cased (see Utf8ToUpper)

  // ---- effect
  LabelEffect effect = LabelEffect::None;
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 1.0f};  // alpha is multiplied by the label's
  float effectDistance = 2.0f;  // virtual px: shadow offset (right and down) or outline width

  void SetText(const std::string& value) { text = value; }

  // ---- measurement (lays out now when something changed)
  const TextLayout& layout();
  float printedFontSize() { return layout().size; }
  glm::vec2 printedSize() { return layout().extent; }
  int lineCount() { return layout().lineCount(); }
  std::string displayedText() const;
  Font* activeFont() const;

  void Fill(WidgetGeometry& geometry) override;
  void PrepareFill() override { (void)layout(); }

 private:
  struct Key {
    std::string text;
    float fontSize = 0, spacingX = 0, spacingY = 0, width = -1, height = -1;
    const Font* font = nullptr;
    LabelOverflow overflow = LabelOverflow::ShrinkContent;
    bool wrap = false, upperCase = false;
    int maxLines = 0;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const;
  void Relayout();

  Key key_;
  bool hasLayout_ = false;
  TextLayout layout_;
};

}  // namespace engine
