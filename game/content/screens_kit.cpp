/*
 * Builds widgets for the screens from code: each helper creates a child object on the UI layer,
 * adds its component, sets the look and hands the placing to Place or Fill. The richer pieces
 * (cards, counters, bars, buttons) are made of the simpler ones, so a change to Place or AddSprite
 * reaches nearly all of them. Callers may adjust a returned widget afterwards, since a later Fill,
 * Place or Float overwrites the earlier anchors. The tween helpers only attach and configure
 * animations; pops and slide-ins start disabled and need something to play them.
 */
#include "game/content/screens_kit.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/content/layers.h"
#include "game/core/localized_asset.h"
#include "game/core/translations_manager.h"

namespace game::screens_kit {

using engine::GameObject;
using engine::Widget;

namespace {

// A null parent is passed on as a null transform.
GameObject* Child(Widget* parent, const std::string& name) {
  GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
  o->SetLayer(layers::UI);
  return o;
}

// Sizes from 48 up get the thicker edge: 56 gives 3, 36 gives 2. Callers that want another effect
// or distance set it on the returned label.
void Outline(engine::Label* l, float size) {
  l->bold = true;
  l->effect = engine::LabelEffect::Outline;
  l->effectColor = kInk;
  l->effectDistance = size >= 48 ? 3.0f : 2.0f;
}

}  // namespace

// Offsets count rightwards and upwards, so the right and top insets are negated to move those
// edges inwards. The size given when the widget was created no longer matters once it is anchored
// this way.
void Fill(Widget* w, Widget* target, glm::vec4 inset) {
  w->leftAnchor = {target, 0, inset.x};
  w->bottomAnchor = {target, 0, inset.y};
  w->rightAnchor = {target, 1, -inset.z};
  w->topAnchor = {target, 1, -inset.w};
}

// Opposite edges share one fraction of the target, so the box keeps its size when the target is
// resized. With rel {0, 1}, offset {140, -50} and size {230, 62} the edges lie 25 and 255 from the
// left, and 19 and 81 below the top.
void Place(Widget* w, Widget* target, glm::vec2 rel, glm::vec2 offset, glm::vec2 size) {
  w->leftAnchor = {target, rel.x, offset.x - size.x * 0.5f};
  w->rightAnchor = {target, rel.x, offset.x + size.x * 0.5f};
  w->bottomAnchor = {target, rel.y, offset.y - size.y * 0.5f};
  w->topAnchor = {target, rel.y, offset.y + size.y * 0.5f};
  w->SetSize(size);
}

// Call it after Place or Fill, as either would anchor the widget again. The earlier offset is
// lost, so a widget that is to stay off centre needs it repeated in `localPos`.
void Float(Widget* w, glm::vec2 localPos) {
  w->leftAnchor = w->rightAnchor = w->bottomAnchor = w->topAnchor = engine::Anchor{};
  w->transform()->SetLocalPosition({localPos, 0});
}

Widget* AddBox(Widget* parent, const std::string& name, glm::vec2 rel, glm::vec2 offset, glm::vec2 size) {
  auto* w = Child(parent, name)->AddComponent<Widget>();
  Place(w, parent, rel, offset, size);
  return w;
}

engine::Panel* AddPanel(Widget* parent, const std::string& name, int depth, bool modal) {
  auto* p = Child(parent, name)->AddComponent<engine::Panel>();
  p->depth = depth;
  p->modal = modal;
  Fill(p, parent);
  return p;
}

engine::Sprite* AddSprite(Widget* parent, const std::string& name, const std::string& sprite, glm::vec4 color,
                          glm::vec2 rel, glm::vec2 offset, glm::vec2 size, int depth) {
  auto* s = Child(parent, name)->AddComponent<engine::Sprite>();
  s->spriteName = sprite;
  s->color = color;
  s->depth = depth;
  Place(s, parent, rel, offset, size);
  return s;
}

engine::Sprite* AddCard(Widget* parent, const std::string& name, glm::vec4 color, glm::vec2 rel, glm::vec2 offset,
                        glm::vec2 size, int depth) {
  engine::Sprite* s = AddSprite(parent, name, "rounded", color, rel, offset, size, depth);
  s->type = engine::SpriteType::Sliced;
  s->sliceScale = 0.6f;
  return s;
}

engine::Label* AddLabel(Widget* parent, const std::string& name, const std::string& text, float fontSize,
                        glm::vec2 rel, glm::vec2 offset, glm::vec2 size, glm::vec4 color, int depth) {
  auto* l = Child(parent, name)->AddComponent<engine::Label>();
  l->text = text;
  l->fontSize = fontSize;
  l->color = color;
  l->depth = depth;
  Outline(l, fontSize);
  Place(l, parent, rel, offset, size);
  return l;
}

engine::Label* AddTermLabel(Widget* parent, const std::string& name, const std::string& term, float fontSize,
                            glm::vec2 rel, glm::vec2 offset, glm::vec2 size, glm::vec4 color, int depth) {
  engine::Label* l = AddLabel(parent, name, term, fontSize, rel, offset, size, color, depth);
  // The label first holds the term id itself; the component beside it carries the term to
  // translate.
  l->gameObject()->AddComponent<LocalizedAsset>()->m_TermToTranslate = term;
  return l;
}

engine::Label* AddCounter(Widget* parent, const std::string& name, const std::string& icon, glm::vec2 rel,
                          glm::vec2 offset, GameObject** iconOut) {
  // The pill is translucent and a widget's alpha passes to its children: they are siblings.
  Widget* pill = AddBox(parent, name, rel, offset, {230, 62});
  // Fill replaces the card's own placement, so the back follows the pill's edges.
  Fill(AddCard(pill, "Back", kPill, kCenter, {0, 0}, {230, 62}), pill);
  engine::Sprite* i = AddSprite(pill, icon + "Icon", icon, kWhite, {0, 0.5f}, {30, 2}, {66, 66}, 1);
  if (iconOut) *iconOut = i->gameObject();
  // The amount spans 65 to 215 of the pill's 230, just clear of the icon, which ends at 63.
  return AddLabel(pill, "Amount", "0", 36, {0, 0.5f}, {140, 0}, {150, 50});
}

engine::ProgressBar* AddBar(Widget* parent, const std::string& name, glm::vec2 rel, glm::vec2 offset, glm::vec2 size,
                            glm::vec4 color) {
  // Depths build on the parent's, track +1 and fill +2, so `parent` must not be null here.
  engine::Sprite* track = AddCard(parent, name, {1, 1, 1, 0.16f}, rel, offset, size, parent->depth + 1);
  // Tracks under 36 high get smaller corners: a height of 24 gives 0.4.
  track->sliceScale = std::min(0.6f, size.y / 60.0f);
  // Six less in each direction leaves a margin of 3 all round, so `size` must be larger than 6
  // both ways.
  engine::Sprite* fill = AddCard(track, "Fill", color, {0.5f, 0.5f}, {0, 0}, size - glm::vec2(6), track->depth + 1);
  fill->sliceScale = track->sliceScale;
  Float(fill, {0, 0});  // the bar sets the fill's width and keeps its left edge
  fill->SetSize(size - glm::vec2(6));
  auto* bar = track->gameObject()->AddComponent<engine::ProgressBar>();
  bar->foreground = fill;
  return bar;
}

// The Button sits on the same object as the face sprite, so callers reach the face through the
// button's Widget component. Without a term only the icon, if there is one, is added and no
// "Label" child exists.
engine::Button* AddButton(Widget* parent, const ButtonDef& def) {
  engine::Sprite* face = AddSprite(parent, def.name, def.round ? "circle" : "button", def.face, def.rel, def.offset,
                                   def.size, def.depth);
  if (!def.round) {
    face->type = engine::SpriteType::Sliced;
    // Low faces get smaller corners: 84 high gives about 0.78, and from 108 up the scale stays 1.
    face->sliceScale = std::min(1.0f, def.size.y / 108.0f);
  }
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  // A method without a target is logged and the button is still built, but unbound. An empty
  // method leaves it unbound without a message.
  if (def.target && !def.method.empty()) button->BindOnClick(def.target, def.method);
  else if (!def.method.empty()) engine::Log::Error("screens: button " + def.name + " has no handler object");

  // The raised face has its base at the bottom: its content sits a little higher.
  float lift = def.round ? 0.0f : def.size.y * 0.06f;
  float iconSize = std::min(def.size.y * 0.62f, def.size.x * 0.8f);
  if (def.term.empty()) {
    if (!def.icon.empty())
      AddSprite(face, "Icon", def.icon, kWhite, {0.5f, 0.5f}, {0, lift}, {iconSize, iconSize}, def.depth + 1);
    return button;
  }
  // Icon and caption are centred as one group when the caption fits beside the icon.
  const float gap = def.icon.empty() ? 0.0f : 12.0f;
  const float iconWidth = def.icon.empty() ? 0.0f : iconSize;
  // The 36 keeps 18 free at each end. A 240 x 84 button with an icon has an icon size of 52.08 and
  // so 139.92 left for text.
  const float room = def.size.x - 36.0f - iconWidth - gap;
  float textWidth = room;
  // The translation is measured once, here, and the group is centred for that width. Without a
  // valid font the caption counts as filling the whole room; a text that is too long is capped to
  // it.
  if (engine::Font* font = engine::Font::Default(true); font && font->valid())
    textWidth = std::min(room, font->Measure(Localization::GetTermTranslation(def.term), def.fontSize).x + 4.0f);
  // With the 52.08 icon and a text width of 80 the group is 144.08 wide: it starts at -72.04, the
  // icon's centre is at -46 and the text begins at -7.96.
  float start = -(iconWidth + gap + textWidth) * 0.5f;
  if (!def.icon.empty())
    AddSprite(face, "Icon", def.icon, kWhite, {0.5f, 0.5f}, {start + iconSize * 0.5f, lift}, {iconSize, iconSize},
              def.depth + 1);
  float textLeft = start + iconWidth + gap;
  engine::Label* caption = AddTermLabel(face, "Label", def.term, def.fontSize, {0.5f, 0.5f},
                                        {textLeft + room * 0.5f, lift}, {room, def.size.y * 0.7f}, kWhite,
                                        def.depth + 2);
  // The label box is the full room wide but begins where the text should, so centred text would
  // drift to the right, away from the icon.
  caption->alignment = engine::HorizontalAlign::Left;
  return button;
}

engine::Button* AddCloseButton(Widget* parent, const std::string& name, glm::vec2 rel, glm::vec2 offset,
                               GameObject* target, const std::string& method, int depth) {
  ButtonDef def;
  def.name = name;
  def.face = kRed;
  def.round = true;
  def.icon = "close";
  def.rel = rel;
  def.offset = offset;
  def.size = {76, 76};
  def.target = target;
  def.method = method;
  def.depth = depth;
  return AddButton(parent, def);
}

engine::TweenPosition* AddSlideIn(GameObject* o, glm::vec3 from, float seconds, float delay) {
  auto* t = o->AddComponent<engine::TweenPosition>();
  t->from = from;
  t->to = glm::vec3(0);
  t->duration = seconds;
  t->delay = delay;
  t->ease = engine::Ease::BackOut;
  // Stays off until played, so building the screen does not start the movement.
  t->SetEnabled(false);
  return t;
}

// Left enabled, unlike the slide-in and the pop. An amount of 0.045 swings the scale between 1 and
// 1.045.
engine::TweenScale* AddPulse(GameObject* o, float amount, float seconds) {
  auto* t = o->AddComponent<engine::TweenScale>();
  t->from = glm::vec3(1);
  t->to = glm::vec3(1 + amount);
  t->duration = seconds;
  t->style = engine::TweenStyle::PingPong;
  t->ease = engine::Ease::EaseInOut;
  return t;
}

engine::TweenScale* AddPop(GameObject* o, float seconds) {
  auto* t = o->AddComponent<engine::TweenScale>();
  t->from = glm::vec3(0.2f);
  t->to = glm::vec3(1);
  t->duration = seconds;
  // BackOut runs a little past full size before it settles.
  t->ease = engine::Ease::BackOut;
  t->SetEnabled(false);
  return t;
}

engine::TweenScale* AddPopOnShow(GameObject* o, float seconds) {
  engine::TweenScale* t = AddPop(o, seconds);
  // One replayer serves all tweens of the object; a second would restart them twice on each show.
  if (!o->GetComponent<PlayTweensOnEnable>()) o->AddComponent<PlayTweensOnEnable>();
  return t;
}

void PlayTweensOnEnable::OnEnable() {
  // This covers all tweens on the object, so a pulse or slide-in placed beside a pop restarts with
  // it.
  for (engine::Tween* t : gameObject()->GetComponents<engine::Tween>()) t->Replay();
}

}  // namespace game::screens_kit
