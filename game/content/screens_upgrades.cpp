// The garage's upgrade tab: one row per upgrade (nitro, shield, multiplier) with its icon and
// name, the car's levels as pips and a buy button with the next level's price. The rows slide
// in as one block, and out for a locked car.
#include "engine/core/method_registry.h"
#include "engine/ui/ui.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/gui_controller.h"
#include "game/screens/upgrades_controller.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;
using UpgradesTab = UI::UpgradesController;

namespace {

// Builds one row inside the block and hands its changing parts back through the two pointers: the
// pip container in *pips, the button, coin icon and price label in *buy. Both must point into the
// tab component. y is the row's offset from the block's centre.
void BuildRow(Widget* block, UpgradesTab* tab, const char* icon, const char* term, float y, const char* method,
              engine::Ref<Widget>* pips, UpgradesTab::BuyButtonGuiReferences* buy) {
  Sprite* row = AddCard(block, std::string("Row_") + icon, {0.13f, 0.19f, 0.38f, 1}, kCenter, {0, y}, {1080, 104}, 2);
  Sprite* badge = AddSprite(row, "Badge", "circle", {0.06f, 0.09f, 0.2f, 1}, {0, 0.5f}, {62, 0}, {84, 84}, 3);
  AddSprite(badge, "Icon", icon, kWhite, kCenter, {0, 0}, {66, 66}, 4);
  Label* name = AddTermLabel(row, "Name", term, 32, {0, 0.5f}, {200, 0}, {150, 50}, kWhite, 4);
  name->alignment = engine::HorizontalAlign::Left;
  // On the 1080 wide row, measured from its middle, the track spans -220 to 240. The name ends at
  // -265 and the button starts at 321, so widening any of them eats into these gaps.
  Sprite* track = AddCard(row, "Levels", {0.04f, 0.06f, 0.14f, 1}, kCenter, {10, 0}, {460, 40}, 3);
  *pips = track;

  ButtonDef def;
  def.name = "Buy";
  def.face = kGreen;
  def.rel = {1, 0.5f};
  def.offset = {-124, 0};
  def.size = {190, 80};
  // The click is bound by name to the tab's object, so the tab component must exist before its
  // rows are built.
  def.target = tab->gameObject();
  def.method = method;
  def.depth = 4;
  engine::Button* button = AddButton(row, def);
  button->disabledColor = {0.5f, 0.52f, 0.6f, 1};
  Widget* face = button->GetComponent<Widget>();
  buy->button = button;
  buy->currencyIcon = AddSprite(face, "Currency", "coin", kWhite, kCenter, {-56, 5}, {46, 46}, 6);
  buy->price = AddLabel(face, "Price", "", 30, kCenter, {20, 5}, {120, 50}, kWhite, 7);
}

}  // namespace

void BuildUpgradesTab(const ScreensBuild& /*b*/, Widget* page) {
  // These strings must match the method names passed to BuildRow below.
  engine::MethodRegistry::Register<UpgradesTab>("BuyNitroUpgrade", &UpgradesTab::BuyNitroUpgrade);
  engine::MethodRegistry::Register<UpgradesTab>("BuyShieldUpgrade", &UpgradesTab::BuyShieldUpgrade);
  engine::MethodRegistry::Register<UpgradesTab>("BuyMultiplierUpgrade", &UpgradesTab::BuyMultiplierUpgrade);

  Widget* block = AddBox(page, "Upgrades", kCenter, {0, -20}, {1080, 380});
  Float(block, {0, -20});
  auto* tab = block->gameObject()->AddComponent<UpgradesTab>();
  auto* slide = block->gameObject()->AddComponent<engine::TweenPosition>();
  // The slide ends at y -20, the offset also given to AddBox and Float; change all three together
  // or the block comes to rest off its laid-out place. It starts disabled and is handed to the tab
  // through upgradesTweener.
  slide->from = {0, -520, 0};
  slide->to = {0, -20, 0};
  slide->duration = 0.35f;
  slide->ease = engine::Ease::EaseOut;
  slide->SetEnabled(false);
  tab->upgradesTweener = slide;
  tab->levelTemplate = UpgradePipTemplate();
  tab->spriteSize = 3;
  tab->unlockedLevelColor = kYellow;
  tab->lockedLevelColor = {0.27f, 0.33f, 0.5f, 1};
  tab->unreachebleLevelColor = {0.1f, 0.12f, 0.2f, 1};
  tab->maxLevelPriceText = "MAX";
  // Rows 104 high and 120 apart leave gaps of 16; the outer edges at 172 and -172 stay inside the
  // block's half height of 190.
  BuildRow(block, tab, "nitro", "TEXTOS/TEXTO_54", 120, "BuyNitroUpgrade", &tab->nitroLevelsContainer,
           &tab->buyNitroUpgradeReferences);
  BuildRow(block, tab, "shield", "TEXTOS/TEXTO_56", 0, "BuyShieldUpgrade", &tab->shieldLevelsContainer,
           &tab->buyShieldUpgradeReferences);
  BuildRow(block, tab, "multiplier", "TEXTOS/TEXTO_58", -120, "BuyMultiplierUpgrade",
           &tab->multiplierLevelsContainer, &tab->buyMultiplierUpgradeReferences);
}

}  // namespace game
