// The screen manager's reward panel: the mystery safe opened by a tap (sounds at their delays,
// the prize one second after the tap, closed by a tap once the prize shows or by itself 12 s
// after the tap), and the daily and weekly rewards, already granted by their missions and shown
// at once. Closing the panel raises OnPlayerOpenedBox.
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/core/purchases_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace game {

using engine::Time;
using Vellox::Bridge;
using BoxItem = ShopCharacter::BoxItem;

namespace {

// A null reference is skipped, so a panel piece that was not found costs its own display and the
// rest of the sequence still runs.
void SetShown(const GUIController::Obj& o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetShown(const GUIController::LabelRef& l, bool shown) {
  if (l) l->gameObject()->SetActive(shown);
}
void SetText(const GUIController::LabelRef& l, const std::string& text) {
  if (l) l->text = text;
}
std::string T(const char* term) { return Localization::GetTermTranslation(term); }
// One term for one, another for several.
std::string Counted(int n, const char* one, const char* several) {
  // With n = 1 the result is "1 " and the first term; 0, 2 or 5 take the second one.
  return std::to_string(n) + " " + T(n == 1 ? one : several);
}
engine::Animation* Anim(const GUIController::Obj& o) { return o ? o->GetComponent<engine::Animation>() : nullptr; }

// Every catalogue car and skin preview that exists is put away while the panel shows.
void HideCatalogueModels() {
  // Needed at each opening because ShowBoxPrize switches a catalogue model on and moves it under
  // the panel. Without this, a car won earlier would still stand there beside the next prize.
  PurchasesManager* catalogue = PurchasesManager::instance;
  if (!catalogue) return;
  for (VehicleData& v : catalogue->vehicles) v.ShopInfo().DisableModelIfInstantiated();
  for (CharacterData& c : catalogue->characters) c.ShopInfo().DisableModelIfInstantiated();
}

}  // namespace

// ---- opening ---------------------------------------------------------------------------------------

void GUIController::OpenPanelReward(RewardType type) {
  // ClosePanelRewardBox makes the same test to bring box3D back, so the two conditions have to
  // stay alike.
  if (IsPanelBuyBox()) SetShown(box3D, false);
  SetShown(GameCrossPromotion, false);
  SetShown(panelReward, true);
  SetShown(boxInfoButton, false);
  EnableBlur();
  Bridge::logScreenGoogleAnalytics("Reward");
  // Labels, models and flags keep their values from the last opening, so each branch sets the
  // whole panel for its kind and relies on nothing left over.
  switch (type) {
    case RewardType::Box: OpenRewardBox(); break;
    case RewardType::Collect: OpenRewardCollect(); break;
    case RewardType::DailyMission: OpenRewardDaily(); break;
  }
}

void GUIController::HidePrizeModels() {
  // The car and skin holders are not in this list; what they hold is a catalogue model, which
  // HideCatalogueModels puts away.
  for (const Obj* model : {&boxImpulse, &boxShield, &boxFullMultiply, &boxCoin, &boxBill, &boxPackCoin, &boxPackBill})
    SetShown(*model, false);
}

void GUIController::OpenRewardBox() {
  // Granted now: the safe was paid for (or earned) before the panel opened.
  ShopCharacter::BoxItemInfo prize = ShopCharacter::instance()->UseBox();
  // Kept until ShowBoxPrize runs after the tap. For a car or a skin the amount is no quantity but
  // the number the catalogue is asked for.
  boxPrizeItem = static_cast<int>(prize.item);
  boxPrizeAmount = prize.amount;

  SetText(textBoxOpen, T("TEXTOS/TEXTO_62"));
  SetShown(textBoxOpen, true);
  if (textBoxOpen) PlayTween(textBoxOpen->gameObject());
  for (const LabelRef* l : {&textBoxClose, &textBoxItem, &textRewardClItem, &textRewardClDesc, &textRewardClNum})
    SetShown(*l, false);
  SetShown(cameraItemBox, true);
  // These flags are the state of the opening: tapped, lid animation over, prize showing, and one
  // for each sound already played. UpdateBoxScreen does nothing until boxOpened is set, so a safe
  // nobody taps waits without a time limit.
  boxOpened = boxEnded = boxItemsGiven = boxOpenSoundDone = boxOpenSoundItemDone = false;
  SetShown(boxInfoButton, true);
  SetShown(box, true);
  if (engine::Animation* anim = Anim(box)) {
    // Posed closed at the start of "Open", then idling until the tap.
    if (engine::AnimationState* open = (*anim)["Open"]) {
      // Sample writes the pose at time 0 to the model before Stop ends the clip. Without it the
      // safe could start idling with its lid where the last opening left it.
      anim->Play("Open");
      open->SetNormalizedTime(0);
      anim->Sample();
      anim->Stop();
    }
    anim->Play("Idle");
  }
  for (const Obj* o : {&boxParticles, &boxInParticles, &boxItemBack, &boxItemBack2}) SetShown(*o, false);
  HidePrizeModels();
  HideCatalogueModels();
}

// What the daily and the weekly reward share: the prize already showing.
void GUIController::ShowRewardShownAtOnce() {
  SetShown(cameraItemBox, true);
  // With all five set, UpdateBoxScreen skips the lid, both sounds and the safe's prize and has
  // just the timed close left to do. A tap likewise skips the opening and closes the panel.
  boxEnded = boxItemsGiven = boxOpenSoundDone = boxOpenSoundItemDone = boxOpened = true;
  SetShown(box, false);
  SetShown(boxParticles, true);
  SetShown(boxInParticles, false);
  SetShown(boxItemBack, true);
  SetShown(boxItemBack2, true);
  // This hides the prize models too, so a caller has to call ShowPrizeModel after this method, not
  // before it.
  HidePrizeModels();
  HideCatalogueModels();
}

void GUIController::OpenRewardCollect() {
  for (const LabelRef* l : {&textBoxOpen, &textBoxClose, &textBoxItem}) SetShown(*l, false);
  SetShown(textRewardClItem, true);
  SetShown(textRewardClDesc, true);
  SetShown(textRewardClNum, true);
  SetText(textRewardClDesc, T("TEXTOS/TEXTO_115"));
  // Progress against the goal: 3 collected of 10 reads "3/10".
  SetText(textRewardClNum,
          std::to_string(CollectMission::Instance()->GetCurrentAmount()) + "/" +
              std::to_string(CollectMission::Instance()->GetMissionAmount()));
  ShowRewardShownAtOnce();
  // The switch decides the model and the text and adds nothing to the player's totals.
  const CollectMission::Reward reward = CollectMission::Instance()->GetReward();
  const int n = reward.amount;
  switch (reward.item) {
    case CollectMission::RewardType::Coin:
      ShowPrizeModel(boxCoin, false);
      SetText(textRewardClItem, std::to_string(n) + " " + T("TEXTOS/TEXTO_59"));
      break;
    case CollectMission::RewardType::Impulse:
      ShowPrizeModel(boxImpulse, false);
      SetText(textRewardClItem, std::to_string(n) + " " + T("TEXTOS/TEXTO_54"));
      break;
    case CollectMission::RewardType::Shield:
      ShowPrizeModel(boxShield, false);
      SetText(textRewardClItem, Counted(n, "TEXTOS/TEXTO_56", "TEXTOS/TEXTO_57"));
      break;
    case CollectMission::RewardType::Bill:
      ShowPrizeModel(boxBill, false);
      SetText(textRewardClItem, Counted(n, "TEXTOS/TEXTO_60", "TEXTOS/TEXTO_61"));
      break;
  }
  // The automatic close counts from here. If the time of an earlier safe were left in place, the
  // first UpdateBoxScreen could find the wait already over and close the panel at once.
  boxOpenTime = Time::time;
}

void GUIController::OpenRewardDaily() {
  SetShown(textBoxOpen, false);
  SetText(textBoxClose, T("TEXTOS/TEXTO_114"));
  SetShown(textBoxClose, true);
  SetShown(textBoxItem, true);
  // The daily prize is named in the safe's own item label, so the three labels of the weekly
  // reward have to go.
  for (const LabelRef* l : {&textRewardClItem, &textRewardClDesc, &textRewardClNum}) SetShown(*l, false);
  ShowRewardShownAtOnce();
  const DailyMission::Reward reward = DailyMission::Instance()->GetReward();
  if (reward.item == DailyMission::RewardType::Bill) {
    ShowPrizeModel(boxBill, false);
    SetText(textBoxItem, std::to_string(reward.amount) + " " + T("TEXTOS/TEXTO_61"));
  } else {
    // A safe prize opens the panel as a safe instead; anything else here is coins.
    ShowPrizeModel(boxCoin, false);
    SetText(textBoxItem, std::to_string(reward.amount) + " " + T("TEXTOS/TEXTO_59"));
  }
  // Starts the wait for the automatic close, as in OpenRewardCollect.
  boxOpenTime = Time::time;
}

// With playStart false the model just appears, as the rewards shown at once want it. With true,
// the "Start" clip is rewound first so that it plays from its beginning even if the same prize
// came up before; a model without that clip simply appears.
void GUIController::ShowPrizeModel(const Obj& model, bool playStart) {
  SetShown(model, true);
  if (!playStart) return;
  if (engine::Animation* anim = Anim(model); anim && anim->GetClip("Start")) {
    anim->Rewind("Start");
    anim->Play("Start");
  }
}

// ---- tap and frame -------------------------------------------------------------------------------

void GUIController::OnPlayerTapsBoxRewardPanel() {
  const bool camera = cameraItemBox && cameraItemBox->activeSelf();
  // boxOpened blocks a second pass, so tapping again during the opening neither restarts the
  // animation nor moves the clock.
  if (camera && !boxOpened) {
    SetShown(boxInfoButton, false);
    SetShown(boxItemBack, true);
    SetShown(boxItemBack2, true);
    SetShown(boxInParticles, true);
    SetShown(textBoxOpen, false);
    if (engine::Animation* anim = Anim(box)) anim->CrossFade("Open", 0.1f);
    // The zero point for both sounds, the prize and the automatic close, which UpdateBoxScreen
    // measures from here.
    boxOpenTime = Time::time;
    boxOpened = true;
  }
  // The tap that opens the safe finds no prize yet; so does every tap until it shows.
  if (boxItemsGiven) ClosePanelRewardBox();
}

// Moves an opened safe through its steps by elapsed time. Each step is guarded by a flag it sets
// itself, so repeated calls do it once, and a late call catches up on what is due.
void GUIController::UpdateBoxScreen() {
  if (!IsPanelReward()) return;
  const bool camera = cameraItemBox && cameraItemBox->activeSelf();
  if (!camera || !boxOpened) return;
  const float since = Time::time - boxOpenTime;
  engine::Animation* anim = Anim(box);
  // The lid counts as finished when its animation stops, or at once when the safe has no animation
  // to wait for. This step follows the clip and not the clock, so it may come before or after the
  // prize.
  if (!boxEnded && (!anim || !anim->isPlaying())) {
    SetShown(box, false);
    SetText(textBoxClose, T("TEXTOS/TEXTO_63"));
    SetShown(textBoxClose, true);
    SetShown(textBoxItem, true);
    boxEnded = true;
  }
  // At most one sound starts in a call. If a long frame passes both delays, "BoxOpen" plays now
  // and "BoxReward" in the next call.
  if (since > boxOpenWaitSound && !boxOpenSoundDone) {
    SoundManager::Play("BoxOpen");
    boxOpenSoundDone = true;
  } else if (since > boxOpenWaitSoundItem && !boxOpenSoundItemDone) {
    SoundManager::Play("BoxReward");
    boxOpenSoundItemDone = true;
  }
  if (!boxItemsGiven && since > boxOpenWaitItem) {
    ShowBoxPrize();
    SetShown(boxParticles, true);
    // Set even when ShowBoxPrize met an unknown kind, so the panel can still be closed by a tap or
    // by time.
    boxItemsGiven = true;
  }
  if (boxItemsGiven && since > boxEndWait) ClosePanelRewardBox();
}

// The prize drawn when the panel opened, by its kind.
void GUIController::ShowBoxPrize() {
  const int n = boxPrizeAmount;
  const std::string amount = std::to_string(n);
  std::string label, text;
  PurchasesManager* catalogue = PurchasesManager::instance;
  switch (static_cast<BoxItem>(boxPrizeItem)) {
    case BoxItem::Impulse:
      ShowPrizeModel(boxImpulse, true);
      // The label goes to analytics and the text to the player: an amount of 3 gives
      // "Item_SpeedBoost_3" and "3 " with the translated name.
      label = "Item_SpeedBoost_" + amount;
      text = amount + " " + T("TEXTOS/TEXTO_54");
      break;
    case BoxItem::Shield:
      ShowPrizeModel(boxShield, true);
      label = "Item_Shield_" + amount;
      text = Counted(n, "TEXTOS/TEXTO_56", "TEXTOS/TEXTO_57");
      break;
    case BoxItem::FullMultiply:
      ShowPrizeModel(boxFullMultiply, true);
      label = "Item_Multiplier_" + amount;
      text = amount + " " + T("TEXTOS/TEXTO_58");
      break;
    case BoxItem::Coin:
      ShowPrizeModel(boxCoin, true);
      label = "Coins_" + amount;
      text = amount + " " + T("TEXTOS/TEXTO_59");
      break;
    case BoxItem::Bill:
      ShowPrizeModel(boxBill, true);
      label = "Bucks_" + amount;
      text = Counted(n, "TEXTOS/TEXTO_60", "TEXTOS/TEXTO_61");
      break;
    case BoxItem::Car: {
      VehicleData* v = catalogue ? catalogue->GetVehicle(n) : nullptr;
      // The catalogue's own model is borrowed, not copied: it moves under the panel's holder and
      // stays there after the close. If the car, its model or the holder is missing, the name and
      // the event still go out.
      if (v && v->ShopInfo().Model() && vehicleTransformInPanelReward) {
        engine::GameObject* m = v->ShopInfo().Model();
        m->SetActive(true);
        m->transform()->SetParent(vehicleTransformInPanelReward->transform(), false);
        m->transform()->SetLocalPosition(glm::vec3(0));
      }
      ShowPrizeModel(vehicleTransformInPanelReward, true);
      // The amount stands in for the id when the catalogue has no such car: number 7 then gives
      // "Car_7".
      label = "Car_" + (v ? v->Id() : amount);
      text = T("TEXTOS/TEXTO_116");
      break;
    }
    case BoxItem::Skin: {
      CharacterData* c = catalogue ? catalogue->GetCharacter(n) : nullptr;
      if (c && c->ShopInfo().Model() && characterTransformInPanelReward) {
        engine::GameObject* m = c->ShopInfo().Model();
        m->SetActive(true);
        m->transform()->SetParent(characterTransformInPanelReward->transform(), false);
        m->transform()->SetLocalPosition(glm::vec3(0));
        // The skin's scale is reset as well as its position; the car above keeps the local scale
        // it has.
        m->transform()->SetLocalScale(glm::vec3(1));
      }
      ShowPrizeModel(characterTransformInPanelReward, true);
      label = "Skin_" + (c ? c->Id() : amount);
      text = T("TEXTOS/TEXTO_117");
      break;
    }
    case BoxItem::Superpack_Coins:
      ShowPrizeModel(boxPackCoin, true);
      label = "Coins_" + amount;
      text = T("TEXTOS/TEXTO_118") + " " + amount + " " + T("TEXTOS/TEXTO_59");
      break;
    case BoxItem::Superpack_Bills:
      ShowPrizeModel(boxPackBill, true);
      label = "Bucks_" + amount;
      text = T("TEXTOS/TEXTO_118") + " " + amount + " " + T("TEXTOS/TEXTO_61");
      break;
    default:
      engine::Log::Error("reward panel: a safe prize of unknown kind " + std::to_string(boxPrizeItem) + "; none shown");
      return;
  }
  SetText(textBoxItem, text);
  // Names where the safe was opened from. The shop is tested before the start screen, and anything
  // else counts as in a run.
  const char* action = IsPanelShop() ? "Buy" : IsPanelIni() ? "Video" : "Ingame";
  Bridge::logEventGoogleAnalytics("Safe", action, label);
}

void GUIController::ClosePanelRewardBox() {
  if (!IsPanelReward()) return;  // a close of a panel not open raises nothing
  SetShown(panelReward, false);
  SetShown(panelBuyBoxInfo, false);
  SetShown(cameraItemBox, false);
  // Clears the opening state, so the next safe starts from a panel that has not been tapped.
  boxOpened = boxEnded = boxItemsGiven = false;
  if (IsPanelBuyBox()) SetShown(box3D, true);
  DisableBlur();
  // Raised last, once the panel is hidden and the blur is off, so a listener that opens another
  // screen does not have it altered by the rest of this close.
  OnPlayerOpenedBox.Raise();
}

}  // namespace game
