// The run's power-up screens: the consumables panel (three columns: nitro, shield, full
// multiplier, each with its allowance pips, owned count and a use or buy button), the HUD
// counters of loaded charges and the two booster timer bars with their shared slots.
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/content/layers.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/booster_timer_view_controller.h"
#include "game/screens/gui_controller.h"
#include "game/screens/power_up_display_controller.h"
#include "game/screens/use_power_up_view_controller.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {

// The three states of a pip, passed to the pip controller in BuildConsumibles.
constexpr glm::vec4 kPipUsed{1.0f, 0.80f, 0.10f, 1};
constexpr glm::vec4 kPipUsable{0.35f, 0.85f, 0.45f, 1};
constexpr glm::vec4 kPipUnreachable{0.22f, 0.26f, 0.38f, 1};
// Used both to build the columns and as the view's normal background, so a column looks the same
// before the view first tints it and after it returns to normal.
constexpr glm::vec4 kColumn{0.13f, 0.19f, 0.38f, 1};
constexpr glm::vec4 kColumnUsed{0.16f, 0.40f, 0.30f, 1};

// Makes only the empty track. The caller stores it as the container for one power-up's levels, and
// the pips themselves come from the template given to the controller.
Widget* AddPipRow(Widget* parent, const std::string& name, glm::vec2 offset, float width, int depth) {
  Sprite* track = AddCard(parent, name, kPill, kCenter, offset, {width, 26}, depth);
  return track;
}

Label* AddButtonText(engine::Button* button, const std::string& text, glm::vec2 offset, float width) {
  Widget* face = button->GetComponent<Widget>();
  // Two above the button's own depth, which leaves the layer between for the currency icon of the
  // buy button.
  return AddLabel(face, "Text", text, 30, kCenter, offset, {width, 50}, kWhite, face->depth + 2);
}

// Builds one column and writes its widgets into p, and its pip track into the pips reference,
// which belongs to the other controller. Both targets must outlive this call, as members of
// components on the panel do.
void BuildColumn(const ScreensBuild& b, Widget* card, UsePowerUpViewController::PowerUp& p, const char* icon,
                 const char* nameTerm, float x, const char* use, const char* buy, engine::Ref<Widget>* pips) {
  Sprite* column = AddCard(card, std::string("Column_") + icon, kColumn, kCenter, {x, -20}, {230, 380}, 2);
  p.background = column;
  Sprite* rays = AddSprite(column, "Rays", "glow", {1, 0.9f, 0.4f, 0.9f}, kTop, {0, -90}, {200, 200}, 3);
  // Float takes the offset from the column's centre, while the line above measures from its top
  // edge: half of 380 is 190, and 190 - 90 = 100, so the rays stay behind the icon.
  Float(rays, {0, 100});
  AddPulse(rays->gameObject(), 0.15f, 0.5f);
  p.rays.push_back(rays->gameObject());
  AddSprite(column, "Icon", icon, kWhite, kTop, {0, -90}, {110, 110}, 4);
  AddTermLabel(column, "Name", nameTerm, 30, kTop, {0, -166}, {210, 40}, kWhite, 4);
  *pips = AddPipRow(column, "Levels", {0, -10}, 200, 3);
  p.amount = AddLabel(column, "Amount", "", 24, kCenter, {0, -48}, {210, 36}, kGold, 4);

  ButtonDef useDef;
  useDef.name = std::string("Use_") + icon;
  useDef.face = kGreen;
  useDef.rel = {0.5f, 0};
  useDef.offset = {0, 58};
  useDef.size = {190, 80};
  useDef.target = b.handlers;
  useDef.method = use;
  useDef.depth = 4;
  p.useButton = AddButton(column, useDef);
  p.useButtonText = AddButtonText(p.useButton.get(), "USE", {0, 5}, 160);

  // Copying the use button's definition keeps place, size, target and depth, so the two buttons
  // lie exactly on top of each other and only one of them should be visible at a time. A change to
  // the shared layout belongs in useDef, above this line.
  ButtonDef buyDef = useDef;
  buyDef.name = std::string("Buy_") + icon;
  buyDef.face = kOrange;
  buyDef.method = buy;
  p.buyButton = AddButton(column, buyDef);
  Widget* face = p.buyButton->GetComponent<Widget>();
  // The coin covers -74 to -26 from the button's centre and the price box starts at 22 - 55 = -33,
  // so the centred price has nearly the whole rest of the face.
  p.buyButtonIcon = AddSprite(face, "Currency", "coin", kWhite, kCenter, {-50, 5}, {48, 48}, face->depth + 1);
  p.price = AddButtonText(p.buyButton.get(), "0", {22, 5}, 110);
  // Both fields refer to the same label, so text or colour set through one also shows through the
  // other.
  p.buyButtonText = p.price;
}

void BuildConsumibles(const ScreensBuild& b) {
  engine::Panel* panel = AddPanel(b.root, "PanelConsumibles", 20, true);
  b.gui->panelConsumibles = panel->gameObject();
  // The size of 100 by 100 is only a start value; Fill ties the shade to the panel, so it covers
  // all of it.
  Fill(AddSprite(panel, "Shade", "white", kScrim, kCenter, {0, 0}, {100, 100}, 0), panel);
  Sprite* card = AddCard(panel, "Card", kCardSolid, kCenter, {0, -10}, {800, 540}, 1);
  Float(card, {0, -10});
  AddPopOnShow(card->gameObject(), 0.25f);
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_26", 54, kTop, {0, -48}, {520, 72}, kYellow, 3);

  auto* view = panel->gameObject()->AddComponent<UsePowerUpViewController>();
  // Must exist before the columns are built, because each BuildColumn call below stores its pip
  // track in one of this component's containers.
  auto* pips = panel->gameObject()->AddComponent<UpgradesPowerUpController>();
  view->upgradesPowerUpController = pips;
  view->backgroundNormalColor = kColumn;
  view->backgroundUsedColor = kColumnUsed;
  view->buttonTextDisabledColor = {0.62f, 0.64f, 0.7f, 1};
  pips->levelTemplate = UpgradePipTemplate();
  pips->spriteSize = 3;
  pips->usedLevelColor = kPipUsed;
  pips->usableLevelColor = kPipUsable;
  pips->unreachebleLevelColor = kPipUnreachable;
  // Columns 230 wide at -250, 0 and 250 leave gaps of 20 and reach from -365 to 365, inside the
  // card's 800. The use and buy methods are given by name, so they must match what the handlers
  // object offers.
  BuildColumn(b, card, view->nitro, "nitro", "TEXTOS/TEXTO_54", -250, "OnClickGPUseImpulse", "OnClickGPBuyImpulse",
              &pips->nitroLevelsContainer);
  BuildColumn(b, card, view->shield, "shield", "TEXTOS/TEXTO_56", 0, "OnClickGPUseShield", "OnClickGPBuyShield",
              &pips->shieldLevelsContainer);
  BuildColumn(b, card, view->multiplier, "multiplier", "TEXTOS/TEXTO_58", 250, "OnClickGPUseFullMultiply",
              "OnClickGPBuyFullMultiply", &pips->multiplierLevelsContainer);

  AddCloseButton(card, "CloseButton", {1, 1}, {-20, -20}, b.handlers, "OnClickGPCloseConsumibles", 6);
}

// A loaded-charges counter on the HUD's right edge: icon and count on a dark pill.
Widget* AddChargeCounter(Widget* hud, const std::string& name, const char* icon, float top,
                         engine::Ref<Label>* amount) {
  // The box is placed by its centre, so top is its upper edge and 30 is half its height. The two
  // counters, at -238 and -306, are 68 apart and so keep a gap of 8.
  Widget* slot = AddBox(hud, name, {1, 1}, {-80, top - 30}, {120, 60});
  Fill(AddCard(slot, "Back", kPill, kCenter, {0, 0}, {120, 60}, 1), slot);
  AddSprite(slot, "Icon", icon, kWhite, {0, 0.5f}, {30, 2}, {54, 54}, 2);
  *amount = AddLabel(slot, "Amount", "0", 34, {1, 0.5f}, {-34, 0}, {60, 50}, kWhite, 3);
  auto* pop = slot->gameObject()->AddComponent<engine::TweenScale>();
  pop->from = glm::vec3(1.3f);
  pop->to = glm::vec3(1);
  pop->duration = 0.25f;
  pop->ease = engine::Ease::EaseOut;
  // The pop waits disabled, so the counter stays at its normal size until something enables the
  // tween; it then shrinks from 1.3 back to 1.
  pop->SetEnabled(false);
  slot->gameObject()->SetActive(false);
  return slot;
}

// A timer bar under the score: icon, multiplier mark, the draining fill and a spark sweeping it.
engine::ProgressBar* AddTimerBar(Widget* hud, const std::string& name, float top, glm::vec4 color,
                                 engine::Ref<Sprite>* icon, engine::Ref<Sprite>* multiplierIcon,
                                 engine::Ref<Sprite>* spark, Widget** slotOut) {
  // Here too top is the upper edge, with 22 as half of the height of 44. The bars at -134 and -186
  // are 52 apart, which leaves 8 between the slots.
  Widget* slot = AddBox(hud, name, kTop, {30, top - 22}, {300, 44});
  // An opaque track: a translucent one would fade the fill drawn inside it too.
  Sprite* track = AddCard(slot, "Bar", {0.04f, 0.06f, 0.14f, 0.92f}, kCenter, {0, 0}, {300, 32}, 1);
  track->sliceScale = 0.5f;
  // At 292 by 24 inside a track of 300 by 32, the full fill leaves a border of 4 all round.
  Sprite* fill = AddCard(track, "Fill", color, kCenter, {0, 0}, {292, 24}, 2);
  fill->sliceScale = 0.4f;
  Float(fill, {0, 0});
  fill->SetSize({292, 24});
  auto* bar = track->gameObject()->AddComponent<engine::ProgressBar>();
  bar->foreground = fill;
  Sprite* badge = AddSprite(track, "Badge", "circle", {0.04f, 0.06f, 0.14f, 1}, {0, 0.5f}, {0, 0}, {64, 64}, 3);
  // Float replaces the layout position: badge and icon are both put at -160 from the centre, so
  // the badge becomes the round back of the icon. The two have different parents, but track and
  // slot share one centre, so the same offset gives the same point.
  Float(badge, {-160, 0});
  // A child of the slot and not of the track, so it escapes the loop below that switches off the
  // bar's sprites; it is hidden by deactivating its object instead.
  Sprite* i = AddSprite(slot, "Icon", "nitro", kWhite, {0, 0.5f}, {-30, 0}, {50, 50}, 4);
  Float(i, {-160, 0});
  auto* pop = i->gameObject()->AddComponent<engine::TweenScale>();
  pop->from = glm::vec3(1.5f);
  pop->to = glm::vec3(1);
  pop->duration = 0.3f;
  pop->ease = engine::Ease::BackOut;
  pop->SetEnabled(false);
  i->gameObject()->SetActive(false);
  *icon = i;
  Sprite* mult = AddSprite(i, "Multiplier", "", kWhite, {1, 0}, {-6, 10}, {30, 30}, 5);
  mult->gameObject()->SetActive(false);
  *multiplierIcon = mult;
  Sprite* s = AddSprite(slot, "Spark", "glow", {1, 1, 0.85f, 0.8f}, kCenter, {0, 0}, {80, 44}, 5);
  Float(s, {-150, 0});
  auto* sweep = s->gameObject()->AddComponent<engine::TweenPosition>();
  // From -150 to 150 is the full width of the bar, and the start equals the floated position
  // above, so the spark does not jump when the sweep is enabled.
  sweep->from = {-150, 0, 0};
  sweep->to = {150, 0, 0};
  sweep->duration = 0.5f;
  sweep->SetEnabled(false);
  s->gameObject()->SetActive(false);
  *spark = s;
  // Hides the bar by disabling its sprites and not its object, so the ProgressBar component on it
  // stays active. This has to come after the fill and the badge are made, or those would stay
  // visible. The true argument takes in inactive children.
  for (Sprite* part : bar->gameObject()->GetComponentsInChildren<Sprite>(true)) part->SetEnabled(false);
  *slotOut = slot;
  return bar;
}

void BuildPowerUpHud(const ScreensBuild& b) {
  Widget* hud = b.gui->panelPlay ? b.gui->panelPlay->GetComponent<Widget>() : nullptr;
  // Without a play panel, or a Widget on it, no counters or timers are built; the consumables
  // panel does not depend on this and is still made.
  if (!hud) return;
  auto* display = hud->gameObject()->AddComponent<PowerUpDisplayController>();
  display->powerUpImpulse = AddChargeCounter(hud, "PowerUpImpulse", "nitro", -238, &display->powerUpImpulseAmount);
  display->powerUpShield = AddChargeCounter(hud, "PowerUpShield", "shield", -306, &display->powerUpShieldAmount);

  auto* timers = hud->gameObject()->AddComponent<BoosterTimerViewController>();
  // AddTimerBar hands the slots back through these, because two components share each bar: the
  // timer controller gets its parts, while the display controller gets the whole slot.
  Widget* nitroSlot = nullptr;
  Widget* boosterSlot = nullptr;
  timers->sprintBar = AddTimerBar(hud, "NitroTimer", -134, kOrange, &timers->sprintIcon, &timers->sprintIconMultiplier,
                                  &timers->sprintSpark, &nitroSlot);
  timers->boosterBar = AddTimerBar(hud, "BoosterTimer", -186, kBlue, &timers->boosterIcon,
                                   &timers->boosterIconMultiplier, &timers->boosterSpark, &boosterSlot);
  display->nitroTimer = nitroSlot;
  display->boosterTimer = boosterSlot;
  using K = Item::TypeItem;
  // One entry per item type, found by its type and not by its order. In the multiplier and coin
  // groups, X5 and X10 carry the star and X2 does not, so X5 and X10 look alike here.
  timers->boosterTimerElements = {
      {K::ItemSprint, "nitro", "", "glow"},          {K::ItemMagnet, "magnet", "", "glow"},
      {K::ItemShield, "shield", "", "glow"},         {K::ItemMultiplyX2, "multiplier", "", "glow"},
      {K::ItemMultiplyX5, "multiplier", "star", "glow"}, {K::ItemMultiplyX10, "multiplier", "star", "glow"},
      {K::ItemCoinMultiplyX2, "coin", "", "glow"},   {K::ItemCoinMultiplyX5, "coin", "star", "glow"},
      {K::ItemCoinMultiplyX10, "coin", "star", "glow"}, {K::ItemBillMultiply, "bill", "", "glow"},
  };
}

}  // namespace

// One pip: a small rounded bar the panels tint (the in-run panel and the garage's tab).
const engine::Template* UpgradePipTemplate() {
  // The template is registered on the first call and found by name on later ones, so callers can
  // ask for it in any order and all share the same one.
  if (const engine::Template* t = engine::Templates::Find("UpgradePip")) return t;
  // The lambda captures nothing, so it can be kept and run after this function has returned.
  return engine::Templates::Register("UpgradePip", [] {
    GameObject* o = GameObject::Create("UpgradePip");
    o->SetLayer(layers::UI);
    auto* s = o->AddComponent<Sprite>();
    s->spriteName = "rounded";
    s->type = engine::SpriteType::Sliced;
    s->sliceScale = 0.15f;
    return o;
  });
}

// The play panel must be set on the controller before this call, since the counters and timers are
// built inside it.
void BuildPowerUpScreens(const ScreensBuild& b) {
  BuildPowerUpHud(b);
  BuildConsumibles(b);
}

}  // namespace game
