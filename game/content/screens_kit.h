// The screens' palette and the few ways an editor puts widgets down: panels that fill their
// parent, boxes anchored to a point of their parent, sprites, labels (with or without a term),
// raised buttons bound to a handler by name, and icon buttons.
// All sizes and offsets are virtual px of the UI root (720 high).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/ui.h"

namespace game::screens_kit {

// ---- palette ----------------------------------------------------------------------------------

inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kInk{0.05f, 0.07f, 0.16f, 1};         // outlines and dark text
inline constexpr glm::vec4 kCard{0.09f, 0.13f, 0.27f, 0.94f};     // panels and cards
inline constexpr glm::vec4 kCardSolid{0.09f, 0.13f, 0.27f, 1};    // dialogs over other screens
inline constexpr glm::vec4 kPill{0.04f, 0.06f, 0.14f, 0.72f};     // counters over the street
inline constexpr glm::vec4 kYellow{1.0f, 0.80f, 0.10f, 1};        // the main call to action
inline constexpr glm::vec4 kOrange{1.0f, 0.50f, 0.12f, 1};
inline constexpr glm::vec4 kBlue{0.18f, 0.55f, 1.0f, 1};
inline constexpr glm::vec4 kGreen{0.22f, 0.78f, 0.36f, 1};
inline constexpr glm::vec4 kRed{0.93f, 0.24f, 0.27f, 1};
inline constexpr glm::vec4 kGrey{0.55f, 0.60f, 0.70f, 1};
inline constexpr glm::vec4 kScrim{0.0f, 0.02f, 0.08f, 0.55f};
inline constexpr glm::vec4 kShade{0.0f, 0.02f, 0.08f, 0.9f};    // under a question over other screens
inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1};
inline constexpr glm::vec4 kPurple{0.55f, 0.32f, 0.95f, 1};  // the shop and its safes

inline constexpr float kVirtualHeight = 720;

// Anchor points of a parent.
inline constexpr glm::vec2 kTop{0.5f, 1};
inline constexpr glm::vec2 kCenter{0.5f, 0.5f};

// ---- anchoring ---------------------------------------------------------------------------------

// Pins `w` to `target` (all four edges) inset by `inset` (left, bottom, right, top).
void Fill(engine::Widget* w, engine::Widget* target, glm::vec4 inset = glm::vec4(0));
// Pins a box of `size` whose centre sits at the point `rel` (0..1) of `target` plus `offset`.
void Place(engine::Widget* w, engine::Widget* target, glm::vec2 rel, glm::vec2 offset, glm::vec2 size);

// Frees all anchors and puts the widget at `localPos` from its parent's origin. Widgets whose
// scale is tweened must float: anchors divide the size by the scale when they are applied.
void Float(engine::Widget* w, glm::vec2 localPos);

// ---- building ----------------------------------------------------------------------------------

engine::Widget* AddBox(engine::Widget* parent, const std::string& name, glm::vec2 rel, glm::vec2 offset,
                       glm::vec2 size);
// A panel filling its parent; depth orders it among its siblings' panels.
engine::Panel* AddPanel(engine::Widget* parent, const std::string& name, int depth, bool modal = false);
engine::Sprite* AddSprite(engine::Widget* parent, const std::string& name, const std::string& sprite,
                          glm::vec4 color, glm::vec2 rel, glm::vec2 offset, glm::vec2 size, int depth = 0);
// A 9-sliced rounded card.
engine::Sprite* AddCard(engine::Widget* parent, const std::string& name, glm::vec4 color, glm::vec2 rel,
                        glm::vec2 offset, glm::vec2 size, int depth = 0);
// White bold text with a dark outline, the game's look.
engine::Label* AddLabel(engine::Widget* parent, const std::string& name, const std::string& text, float fontSize,
                        glm::vec2 rel, glm::vec2 offset, glm::vec2 size, glm::vec4 color = kWhite, int depth = 2);
// The same showing a term of the texts (translated when shown).
engine::Label* AddTermLabel(engine::Widget* parent, const std::string& name, const std::string& term,
                            float fontSize, glm::vec2 rel, glm::vec2 offset, glm::vec2 size,
                            glm::vec4 color = kWhite, int depth = 2);

// A progress bar: a dark rounded track and a coloured fill whose width follows the value.
engine::ProgressBar* AddBar(engine::Widget* parent, const std::string& name, glm::vec2 rel, glm::vec2 offset,
                            glm::vec2 size, glm::vec4 color);

// A currency counter: a dark pill with the icon on its left and the amount (returned).
engine::Label* AddCounter(engine::Widget* parent, const std::string& name, const std::string& icon, glm::vec2 rel,
                          glm::vec2 offset, engine::GameObject** iconOut = nullptr);

struct ButtonDef {
  std::string name;
  glm::vec4 face = kBlue;
  glm::vec2 rel{0.5f, 0.5f};
  glm::vec2 offset{0};
  glm::vec2 size{240, 84};
  std::string icon;         // atlas sprite on the left (or centred without a caption)
  std::string term;         // caption (a term id)
  float fontSize = 34;
  engine::GameObject* target = nullptr;  // handler object
  std::string method;                    // handler name
  bool round = false;                    // a circle instead of a raised rounded face
  int depth = 1;
};
// A raised button: face sprite + Button bound by name, an optional icon and caption.
engine::Button* AddButton(engine::Widget* parent, const ButtonDef& def);

// A slide-in: the object moves from `from` (relative to where it is laid out) to its place.
engine::TweenPosition* AddSlideIn(engine::GameObject* o, glm::vec3 from, float seconds, float delay = 0);
// A gentle endless pulse of the scale.
engine::TweenScale* AddPulse(engine::GameObject* o, float amount, float seconds);
// A pop from small to full scale (played by the screen code).
engine::TweenScale* AddPop(engine::GameObject* o, float seconds);
// A round red button with a cross, 76 units wide, that calls `method` on `target`.
engine::Button* AddCloseButton(engine::Widget* parent, const std::string& name, glm::vec2 rel, glm::vec2 offset,
                               engine::GameObject* target, const std::string& method, int depth);
// The same, played whenever the object is shown.
engine::TweenScale* AddPopOnShow(engine::GameObject* o, float seconds);

// Replays every tween of its object when the object is shown.
class PlayTweensOnEnable : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game::screens_kit
