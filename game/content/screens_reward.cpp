// The reward panel: a safe that wobbles until tapped, bursts open, and leaves its prize turning
// in front of two glowing backs; the captions for tapping, the prize and the weekly progress.
// The whole panel is one button: the tap opens the safe or closes the panel.
#include <cmath>
#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/ui/ui.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/gui_controller.h"
#include "game/screens/item_in_box.h"

namespace game {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {

// The safe's two states: "Idle" a slow breathing loop, "Open" a shake that swells and bursts.
void AddSafeClips(GameObject* safe) {
  // Neither clip plays on its own; other code has to ask for "Idle" or "Open" by name.
  auto* anim = safe->AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  auto idle = std::make_shared<AnimationClip>("Idle");
  AnimationCurve breathe;
  // The first and last keys are both 1, so the loop joins up without a jump in size.
  breathe.AddKey(0, 1);
  breathe.AddKey(0.6f, 1.05f);
  breathe.AddKey(1.2f, 1);
  idle->SetCurve("", "localScale.x", breathe);
  idle->SetCurve("", "localScale.y", breathe);
  idle->SetLength(1.2f);
  idle->SetWrapMode(engine::WrapMode::Loop);
  anim->AddClip(idle, "Idle");

  auto open = std::make_shared<AnimationClip>("Open");
  AnimationCurve shake;
  // Begins and ends upright, with each pair of swings wider than the last. The keys lie 0.08
  // apart, so the eighth falls at 7 * 0.08 = 0.56, the same moment as the swell's 1.1 key: the
  // shaking stops just as the fast growth to 1.6 begins. A change in the number of angles has to
  // be matched in the loop's 8 and in that key.
  const float angles[] = {0, -9, 9, -12, 12, -15, 15, 0};
  for (int i = 0; i < 8; ++i) shake.AddKey(0.08f * static_cast<float>(i), angles[i]);
  open->SetCurve("", "localEulerAngles.z", shake);
  AnimationCurve swell;
  swell.AddKey(0, 1);
  swell.AddKey(0.56f, 1.1f);
  swell.AddKey(0.8f, 1.6f);
  AnimationCurve fade;
  open->SetCurve("", "localScale.x", swell);
  open->SetCurve("", "localScale.y", swell);
  open->SetLength(0.8f);
  open->SetWrapMode(engine::WrapMode::Once);
  anim->AddClip(open, "Open");
}

// The prize's "Start": a small hop as it appears.
void AddStartClip(GameObject* model, float y) {
  // y is the height at which the prize rests. The keys are local positions and not offsets, so y
  // has to equal the height the holder was placed at. With y = 20 the hop runs from -20 up to 34
  // and settles at 20.
  auto* anim = model->AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  auto start = std::make_shared<AnimationClip>("Start");
  AnimationCurve hop;
  hop.AddKey(0, y - 40);
  hop.AddKey(0.25f, y + 14);
  hop.AddKey(0.45f, y);
  start->SetCurve("", "localPosition.y", hop);
  start->SetLength(0.45f);
  anim->AddClip(start, "Start");
}

// Builds one prize in its hidden state and returns its object for the controller to keep. The clip
// and ItemInBox sit on the holder and the picture is a child, so whatever moves the holder carries
// the picture along.
GUIController::Obj AddPrize(Widget* stage, const std::string& name, const std::string& sprite, float size) {
  Widget* holder = AddBox(stage, name, kCenter, {0, 20}, {size, size});
  Float(holder, {0, 20});
  AddSprite(holder, "Model", sprite, kWhite, kCenter, {0, 0}, {size, size}, 6);
  AddStartClip(holder->gameObject(), 20);
  holder->gameObject()->AddComponent<ItemInBox>();
  holder->gameObject()->SetActive(false);
  return holder->gameObject();
}

// A pile: the icon three times, stepped, for the super packs.
GUIController::Obj AddPack(Widget* stage, const std::string& name, const std::string& sprite) {
  Widget* holder = AddBox(stage, name, kCenter, {0, 20}, {200, 200});
  Float(holder, {0, 20});
  AddSprite(holder, "Back", sprite, kWhite, kCenter, {-46, 22}, {120, 120}, 6);
  AddSprite(holder, "Back2", sprite, kWhite, kCenter, {46, 22}, {120, 120}, 6);
  // Bigger, lower and one depth above the other two, so it overlaps both and the three read as a
  // pile.
  AddSprite(holder, "Front", sprite, kWhite, kCenter, {0, -16}, {140, 140}, 7);
  AddStartClip(holder->gameObject(), 20);
  holder->gameObject()->AddComponent<ItemInBox>();
  holder->gameObject()->SetActive(false);
  return holder->gameObject();
}

// One glow behind the prize. Depth 3 keeps it under the safe (4 and 5) and the prizes (6 and 7).
// Timing and turning speed come from the caller, so that two glows on the same spot need not move
// in step.
GUIController::Obj AddBack(Widget* stage, const std::string& name, glm::vec4 color, float size, float startTime,
                           float speedRot) {
  Sprite* glow = AddSprite(stage, name, "glow", color, kCenter, {0, 20}, {size, size}, 3);
  Float(glow, {0, 20});
  // The starting scale comes on top of the size: a glow of 300 is first laid out at 375.
  glow->transform()->SetLocalScale(glm::vec3(1.25f, 1.25f, 1));
  auto* back = glow->gameObject()->AddComponent<ItemBackInBox>();
  back->startTime = startTime;
  back->speedRot = speedRot;
  back->scaleSpeed = 0.025f;
  glow->gameObject()->SetActive(false);
  return glow->gameObject();
}

// Stars thrown round the prize once it shows.
GUIController::Obj AddBurst(Widget* stage, const std::string& name, int count, glm::vec2 radius, float size,
                            glm::vec4 color) {
  Widget* burst = AddBox(stage, name, kCenter, {0, 20}, {10, 10});
  Float(burst, {0, 20});
  for (int i = 0; i < count; ++i) {
    // Shares the full circle out evenly: six stars stand 60 degrees apart, and with radius {200,
    // 120} star 1 lands near {100, 104}. Unequal radii give an ellipse. A count of zero never gets
    // to the division, because the loop body does not run.
    const float a = glm::radians(360.0f / static_cast<float>(count) * static_cast<float>(i));
    Sprite* s = AddSprite(burst, "Star" + std::to_string(i), "star", color, kCenter, {0, 0}, {size, size}, 5);
    Float(s, {radius.x * std::cos(a), radius.y * std::sin(a)});
    // The last argument cycles through 0.35, 0.40 and 0.45, so neighbouring stars do not pulse
    // together.
    AddPulse(s->gameObject(), 0.25f, 0.35f + 0.05f * static_cast<float>(i % 3));
  }
  burst->gameObject()->SetActive(false);
  return burst->gameObject();
}

}  // namespace

// Builds each possible prize and caption once and stores them in the controller; nothing here
// chooses which one is shown. The prizes share the spot {0, 20}, so two active at the same time
// would be drawn over each other.
void BuildRewardPanel(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  engine::Panel* panel = AddPanel(b.root, "PanelReward", 32, true);
  gui->panelReward = panel->gameObject();
  Fill(AddSprite(panel, "Shade", "white", kScrim, kCenter, {0, 0}, {100, 100}, 0), panel);
  Sprite* card = AddCard(panel, "Card", kCardSolid, kCenter, {0, 0}, {600, 560}, 1);
  Float(card, {0, 0});
  AddPopOnShow(card->gameObject(), 0.3f);
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_34", 56, kTop, {0, -50}, {500, 76}, kYellow, 4);

  // The stage: what the item-box camera shows.
  Widget* stage = AddBox(card, "ItemBox", kCenter, {0, 0}, {600, 560});
  gui->cameraItemBox = stage->gameObject();
  gui->boxItemBack = AddBack(stage, "ItemBack", {1, 0.82f, 0.25f, 0.75f}, 300, 0, 0.3f);
  gui->boxItemBack2 = AddBack(stage, "ItemBack2", {1, 0.55f, 0.15f, 0.5f}, 380, 0.15f, -0.5f);
  // Two bursts round the same centre: five small stars on a circle of 95, close to the prize, and
  // six larger ones on a wide ellipse further out.
  gui->boxInParticles = AddBurst(stage, "InParticles", 5, {95, 95}, 26, {1, 0.95f, 0.7f, 0.9f});
  gui->boxParticles = AddBurst(stage, "Particles", 6, {200, 120}, 40, kGold);

  Widget* safe = AddBox(stage, "Safe", kCenter, {0, 20}, {220, 220});
  Float(safe, {0, 20});
  AddSprite(safe, "Shadow", "shadow", {0, 0, 0, 0.45f}, kCenter, {0, -96}, {200, 50}, 4);
  AddSprite(safe, "Body", "box", kWhite, kCenter, {0, 0}, {220, 220}, 5);
  AddSafeClips(safe->gameObject());
  gui->box = safe->gameObject();

  gui->boxImpulse = AddPrize(stage, "PrizeNitro", "nitro", 190);
  gui->boxShield = AddPrize(stage, "PrizeShield", "shield", 190);
  gui->boxFullMultiply = AddPrize(stage, "PrizeMultiplier", "multiplier", 190);
  gui->boxCoin = AddPrize(stage, "PrizeCoin", "coin", 180);
  gui->boxBill = AddPrize(stage, "PrizeBill", "bill", 190);
  gui->boxPackCoin = AddPack(stage, "PrizePackCoin", "coin");
  gui->boxPackBill = AddPack(stage, "PrizePackBill", "bill");
  // The vehicle and character boxes are empty mounts: only their objects are kept, and nothing is
  // drawn in them here. Unlike the prizes, they are not switched off.
  Widget* car = AddBox(stage, "VehicleInReward", kCenter, {0, 20}, {200, 200});
  gui->vehicleTransformInPanelReward = car->gameObject();
  Widget* skin = AddBox(stage, "CharacterInReward", kCenter, {0, 20}, {200, 200});
  gui->characterTransformInPanelReward = skin->gameObject();

  // The slide moves the label inside its holder, which stays where it is laid out.
  Widget* openHolder = AddBox(card, "TextBoxOpenHolder", {0.5f, 0}, {0, 72}, {520, 64});
  Label* open = AddLabel(openHolder, "TextBoxOpen", "", 42, kCenter, {0, 0}, {520, 64}, kWhite, 8);
  Float(open, {0, 0});
  open->effectDistance = 4;
  AddPulse(open->gameObject(), 0.06f, 0.5f);
  AddSlideIn(open->gameObject(), {0, -60, 0}, 0.35f);
  gui->textBoxOpen = open;
  gui->textBoxClose = AddLabel(card, "TextBoxClose", "", 34, kTop, {0, -116}, {520, 48}, kWhite, 8);
  // Takes the same place as the tap caption's holder, 72 above the card's bottom edge, as does
  // TextRewardClItem below. Only one of the three can carry text at a time without overlap.
  Label* item = AddLabel(card, "TextBoxItem", "", 50, {0.5f, 0}, {0, 72}, {540, 70}, kGold, 8);
  item->effectDistance = 4;
  gui->textBoxItem = item;
  // Shares its place with TextBoxClose in the same way; the number goes 42 lower, on a line of its
  // own.
  gui->textRewardClDesc = AddLabel(card, "TextRewardClDesc", "", 34, kTop, {0, -116}, {520, 48}, kWhite, 8);
  gui->textRewardClNum = AddLabel(card, "TextRewardClNum", "", 30, kTop, {0, -158}, {300, 40}, kGreen, 8);
  Label* collect = AddLabel(card, "TextRewardClItem", "", 50, {0.5f, 0}, {0, 72}, {540, 70}, kGold, 8);
  collect->effectDistance = 4;
  gui->textRewardClItem = collect;

  // The tap anywhere on the panel.
  ButtonDef tap;
  tap.name = "TapArea";
  tap.face = {1, 1, 1, 0};
  tap.size = {100, 100};
  tap.target = b.handlers;
  // The handler is named by a string and belongs to the target object, so renaming the method
  // means changing this text too.
  tap.method = "OnClickCloseReward";
  // Above the captions at 8, the highest depth used in the card, so the tap area lies over
  // everything on the panel.
  tap.depth = 20;
  engine::Button* area = AddButton(panel, tap);
  Fill(area->GetComponent<Widget>(), panel);
  // The face is transparent, and the other states need the same zero alpha: otherwise a press or a
  // disabled button would tint the whole panel.
  area->defaultColor = area->pressedColor = area->disabledColor = glm::vec4(1, 1, 1, 0);
  // Switched off last, once the whole tree stands; the panel stays hidden until other code
  // activates it.
  panel->gameObject()->SetActive(false);
}

}  // namespace game
