// The garage's and the shop's contents: consumable and safe prices with their currency icons,
// owned counts, buy sparks, tab sparks, and the safe's 3D models on the safe tab and its
// box-info page. The tab frames themselves are in gui_controller.cpp.
#include <cmath>
#include <string>

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/race/camera_follow.h"
#include "game/screens/gui_controller.h"
#include "game/screens/shop_screen_parts.h"
#include "game/screens/widgets/gui_resolution.h"
#include "game/shop/shop_character.h"

namespace game {

using engine::GameObject;

namespace {

void SetShown(const GUIController::Obj& o, bool shown) {
  if (o) o->SetActive(shown);
}

// A price: its buy button on, the amount, and the icon of its currency.
void SetCost(const GUIController::LabelRef& price, const GUIController::Obj& coin, const GUIController::Obj& bill,
             int amount, CurrencyType priceType) {
  if (price) {
    if (engine::Transform* button = price->transform()->parent()) button->gameObject()->SetActive(true);
    price->text = std::to_string(amount);
  }
  SetShown(coin, priceType == CurrencyType::Coin);
  SetShown(bill, priceType == CurrencyType::Buck);
}

// The safe and its prizes are about one unit across; a layout scale of 250 shows the safe some
// 150 px wide.
constexpr float kPixelsPerLayoutScale = 0.6f;
constexpr float kOffsetScale = 0.75f;  // the layout's offsets, to this camera's units

// World units of one virtual pixel where Set3D puts a model (the 3D UI camera's near plane + 2):
// the safe's sizes are given in pixels of the screen.
float UnitsPerPixel(const GUIController* gui, const engine::Widget* over) {
  const engine::Camera* cam = gui->cameraGUI3D.get();
  const engine::UIRoot* root = over ? over->root() : nullptr;
  if (!cam || !root || root->activeHeight() <= 0) return 0.0f;
  float distance = cam->nearClipPlane + 2.0f;
  return 2.0f * distance * std::tan(glm::radians(cam->fieldOfView) * 0.5f) / root->activeHeight();
}

// A uniform world scale whatever the parents' scales (the 3D models may hang under widgets).
void SetWorldScale(engine::Transform* t, glm::vec3 world) {
  engine::Transform* parent = t->parent();
  glm::vec3 p = parent ? parent->lossyScale() : glm::vec3(1);
  t->SetLocalScale({world.x / (p.x == 0 ? 1 : p.x), world.y / (p.y == 0 ? 1 : p.y), world.z / (p.z == 0 ? 1 : p.z)});
}

}  // namespace

// ---- consumables ------------------------------------------------------------------------------

void GUIController::InitSingleUseItemsCost() {
  ShopCharacter* shop = ShopCharacter::instance();
  SetImpulseCost(shop->impulse.price, shop->impulse.priceType);
  SetShieldCost(shop->shield.price, shop->shield.priceType);
  SetFullMultiplyCost(shop->fullMultiply.price, shop->fullMultiply.priceType);
  SetImpulseAmount(GameData::LoadImpulses());
  SetShieldAmount(GameData::LoadShields());
  SetFullMultiplyAmount(GameData::LoadFullMultiplys());
}

void GUIController::SetImpulseCost(int amount, CurrencyType t) { SetCost(impulsePrice, impulseCoinPrice, impulseBillPrice, amount, t); }
void GUIController::SetShieldCost(int amount, CurrencyType t) { SetCost(shieldPrice, shieldCoinPrice, shieldBillPrice, amount, t); }
void GUIController::SetFullMultiplyCost(int amount, CurrencyType t) {
  SetCost(fullMultiplyPrice, fullMultiplyCoinPrice, fullMultiplyBillPrice, amount, t);
}
void GUIController::SetBoxCost(int amount, CurrencyType t) { SetCost(boxPrice, boxCoinPrice, boxBillPrice, amount, t); }

namespace {
void SetOwned(GUIController* gui, const GUIController::LabelRef& label, int n) {
  if (!label) return;
  std::string text = gui->OwnText();
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  label->text = text;
}
}  // namespace

void GUIController::SetImpulseAmount(int n) { SetOwned(this, impulseAmount, n); }
void GUIController::SetShieldAmount(int n) { SetOwned(this, shieldAmount, n); }
void GUIController::SetFullMultiplyAmount(int n) { SetOwned(this, fullMultiplyAmount, n); }

void GUIController::ImpulseSpark() { PlayTween(impulseSpark.get()); }
void GUIController::ShieldSpark() { PlayTween(shieldSpark.get()); }
void GUIController::FullMultSpark() { PlayTween(fullmultSpark.get()); }

void GUIController::TabSparks(const std::vector<GameObject*>& sparks, GameObject* own) {
  for (GameObject* s : sparks) {
    if (!s) continue;
    if (s == own) {
      PlayTween(s);
      continue;
    }
    for (engine::Tween* t : s->GetComponents<engine::Tween>()) {
      t->ResetToBeginning();
      t->SetEnabled(false);
    }
  }
}

// ---- the safe -----------------------------------------------------------------------------

float GUIController::BoxScaleForDevice(const std::string& device) {
  if (device == "iPhone5") return 400;
  if (device == "iPhone4") return 300;
  return 250;
}

void GUIController::PlaceBoxModels() {
  for (const Obj& o : {boxTitle, boxTitleText})
    if (o)
      for (engine::TweenScale* t : o->GetComponents<engine::TweenScale>()) {
        o->transform()->SetLocalScale({0, 0, 0});
        t->ResetToBeginning();
        t->SetEnabled(true);
        t->PlayForward();
      }
  auto* back = boxBack ? boxBack->GetComponent<engine::Widget>() : nullptr;
  if (!box3D || !back) return;
  Set3D(back, box3D->transform());
  box3D->transform()->Translate({0, 0.1f, 0}, engine::Space::World);
  float s = BoxScaleForDevice(GUIResolution::DeviceName()) * kPixelsPerLayoutScale * UnitsPerPixel(this, back);
  SetWorldScale(box3D->transform(), {s, s, s});
}

void GUIController::PlaceBoxInfoModels() {
  struct Spot {
    const Obj* model;
    size_t back;
    glm::vec2 offset;  // world units
    glm::vec3 scale;   // px
  };
  // The "other device" column of the layout.
  const Spot spots[] = {
      {&boxInfoReward43D, 3, {0.3f, 0}, glm::vec3(200)},      {&boxInfoReward43D_2, 3, {-0.3f, 0}, glm::vec3(190)},
      {&boxInfoReward33D, 2, {0, 0}, glm::vec3(120)},         {&boxInfoReward23D, 1, {0, 0}, {220, 200, 220}},
      {&boxInfoReward13D, 0, {0.1f, 0.1f}, glm::vec3(190)},   {&boxInfoReward13D_2, 0, {-0.1f, 0.1f}, glm::vec3(130)},
      {&boxInfoReward13D_3, 0, {0.1f, -0.1f}, glm::vec3(130)}, {&boxInfoReward13D_4, 0, {-0.1f, -0.1f}, glm::vec3(130)},
  };
  for (const Spot& spot : spots) {
    GameObject* model = spot.model->get();
    if (!model || spot.back >= boxInfoRewardBacks.size() || !boxInfoRewardBacks[spot.back]) continue;
    auto* back = boxInfoRewardBacks[spot.back]->GetComponent<engine::Widget>();
    Set3D(back, model->transform());
    model->transform()->Translate(glm::vec3(spot.offset, 0) * kOffsetScale, engine::Space::World);
    SetWorldScale(model->transform(), spot.scale * kPixelsPerLayoutScale * UnitsPerPixel(this, back));
  }
}

// "Open" put back to its first frame and held there, so the safe shows closed whatever frame
// its opening had reached; then it idles.
void GUIController::ShowBoxClosed() {
  auto* animation = boxShop ? boxShop->GetComponent<engine::Animation>() : nullptr;
  if (!animation) return;
  if (engine::AnimationState* open = (*animation)["Open"]) {
    open->SetNormalizedTime(0);
    animation->Play("Open");
    animation->Sample();
    animation->Stop("Open");
  }
  animation->Play("Idle");
}

// ---- box-info page camera -----------------------------------------------------------------

void ChaseCameraOnHide::OnDisable() { EnableChaseCamera(true); }

void ChaseCameraOnHide::EnableChaseCamera(bool on) {
  CameraFollow* follow = CameraFollow::instace;
  if (auto* cam = follow ? follow->GetComponent<engine::Camera>() : nullptr) cam->SetEnabled(on);
}

}  // namespace game
