/*
 * Runs the weekly collecting goal from tuning to payout, keeping its progress in GameData so that
 * it outlives the program. LoadTuning has to fill the sequence before Start, which checks the
 * stored index against it. Collect then counts pickups, GiveReward pays, and
 * CheckTimeCollectMission moves on through NewMission. The done and paid tests read GameData
 * rather than the members, so a changed value must be saved before it is tested.
 */
#include "game/progression/collect_mission.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/progression/mission_tuning.h"
#include "game/screens/gui_controller.h"
#include "game/services/app_event_handler.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace game {

using engine::Clock;
using engine::Log;
using engine::Str;

CollectMission* CollectMission::instance = nullptr;

CollectMission* CollectMission::Instance() {
  if (instance) return instance;
  // The fallback is never assigned to instance, so a component that wakes later still takes over.
  // It starts with no missions, which makes Collect and GiveReward return at once.
  static std::unique_ptr<CollectMission> bare = std::make_unique<CollectMission>();
  return bare.get();
}

const char* CollectMission::RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::Coin: return "Coin";
    case RewardType::Impulse: return "Impulse";
    case RewardType::Shield: return "Shield";
    case RewardType::Bill: return "Bill";
  }
  // Reached only by a value outside the enum, which a cast from int can produce.
  return "Coin";
}

bool CollectMission::LoadTuning(const std::string& path) {
  // Cleared before reading, so a failed reload leaves no old missions behind.
  missions.clear();
  const nlohmann::json doc = mission_tuning::Read(path);
  if (!doc.contains("weekly_missions") || !doc["weekly_missions"].is_array()) {
    Log::Error("weekly mission: \"weekly_missions\" is missing or not a list; no weekly mission runs");
    return false;
  }
  const nlohmann::json& list = doc["weekly_missions"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = Str("weekly_missions[", i, "]");
    const nlohmann::json& e = list[i];
    // The order of the tests matters: get may run only once the value is known to be an integer.
    // Reading 64 bits keeps a value such as 4294967297 from shrinking to 1 in an int and passing
    // the range check.
    if (!e.is_object() || !e.contains("amount") || !e["amount"].is_number_integer() || e["amount"].get<int64_t>() < 1 ||
        e["amount"].get<int64_t>() > 1'000'000 || !e.contains("reward")) {
      Log::Error(Str("missions: ", where, " needs an \"amount\" from 1 to 1000000 and a \"reward\"; skipped"));
      continue;
    }
    int item = 0, amount = 0;
    // Keep these names in the order of RewardType, because item is cast straight to that enum.
    if (!mission_tuning::ReadReward(e["reward"], where + ".reward", {"Coin", "Impulse", "Shield", "Bill"}, &item,
                                    &amount))
      continue;
    // A skipped entry closes the gap: if the second of three is bad, the third gets index 1.
    // Stored mission indexes refer to this accepted list, not to positions in the file.
    missions.push_back({e["amount"].get<int>(), {static_cast<RewardType>(item), amount}});
  }
  return !missions.empty();
}

// ---- lifecycle --------------------------------------------------------------------------------

void CollectMission::Awake() { instance = this; }

void CollectMission::OnDestroy() {
  // If another component has already woken and taken the pointer, destroying this one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

void CollectMission::Start() {
  currentMission = GameData::LoadCollectMission();
  // The size is cast before the subtraction, so an empty sequence gives -1 instead of wrapping
  // around. With five missions last is 4, and a stored 7 becomes 4.
  const int last = static_cast<int>(missions.size()) - 1;
  if (currentMission > last || currentMission < -1) {
    // The sequence was shortened by an update (or the stored index is damaged).
    Log::Warning(Str("weekly mission: stored mission ", currentMission, " is outside the sequence; using ",
                     std::clamp(currentMission, -1, last)));
    currentMission = std::clamp(currentMission, -1, last);
  }
  currentAmount = GameData::LoadCollectAmount();
  missionTimeOut = GameData::LoadTimeCollectMission();
  if (missionTimeOut == -1 || AppEventHandler::FirstTimeNewVersion()) {
    // Reset must come first: it sets the index to -1, which counts as done, so NewMission passes
    // its guard even if the stored deadline is still ahead.
    Reset();
    NewMission();
  }
}

// ---- deadline ---------------------------------------------------------------------------------

int64_t CollectMission::DeadlineAfter(int64_t nowTicks) {
  const engine::CivilDate now = Clock::DateFromTicks(nowTicks);
  // A mission begun on the 10th at 15:00 ends on the 17th at 03:00, half a day short of a full
  // week. The day can pass the end of the month (28 + 7 = 35), so TicksFromDate has to carry it
  // over.
  return Clock::TicksFromDate(now.year, now.month, now.day + 7, 3);
}

// The deadline tick itself still belongs to the mission. A deadline of -1 counts as passed.
bool CollectMission::Exceeded() const { return missionTimeOut < Clock::LocalNowTicks(); }

int64_t CollectMission::GetTimeLeft() const { return std::max<int64_t>(missionTimeOut - Clock::LocalNowTicks(), 0); }

std::string CollectMission::GetTimeLeftStr() const {
  if (Localization::Sources().empty()) return "";
  // Adding one tick less than a day before dividing rounds up: 6 days and 12 hours give 7, a
  // single tick gives 1, and 0 stays 0.
  const int64_t days = (GetTimeLeft() + Clock::TicksPerDay - 1) / Clock::TicksPerDay;  // rounded up
  return std::to_string(days) + " " + Localization::GetTermTranslation("TEXTOS/TEXTO_90");
}

void CollectMission::CheckTimeCollectMission() {
  // The paid test belongs here because NewMission does not make it; without it, a finished mission
  // could be replaced before its reward was given.
  if (Exceeded() || (IsCollectMissionDone() && IsCollectMissionRewardDone())) NewMission();
}

// ---- progress -----------------------------------------------------------------------------------

bool CollectMission::IsCollectMissionDone() const {
  // Having no mission counts as done, which lets NewMission leave that state.
  if (currentMission == -1) return true;
  return GameData::LoadCollectAmount() >= GetMissionAmount();
}

bool CollectMission::IsCollectMissionRewardDone() const { return GameData::LoadCollectMissionRewardDone(); }

bool CollectMission::IsMissionSucceed(int nMission) const { return GameData::LoadCollectMissionSucceed(nMission); }

int CollectMission::GetMissionAmount() const {
  return HasCurrent() ? missions[static_cast<size_t>(currentMission)].amount : 0;
}

CollectMission::Reward CollectMission::GetReward() const {
  return HasCurrent() ? missions[static_cast<size_t>(currentMission)].reward : Reward{};
}

void CollectMission::Collect() {
  if (!HasCurrent() || IsCollectMissionDone()) return;
  ++currentAmount;
  // Save before the next test, which reads the stored amount. With a goal of 20, the twentieth
  // pickup stores 20 and shows the reward HUD; the twenty-first stops at the guard above.
  GameData::SaveCollectAmount(currentAmount);
  if (!IsCollectMissionDone()) return;
  GameData::SaveCollectMissionSucceed(currentMission, true);
  GUIController::Instance()->ShowRewardHud(false, false, true);
}

// ---- sequence -----------------------------------------------------------------------------------

void CollectMission::Reset() {
  currentMission = -1;
  // The store gets 0 while the member holds -1: NewMission steps the member to 0, and the two
  // agree again.
  GameData::SaveCollectMission(0);
  currentAmount = 0;
  GameData::SaveCollectAmount(0);
  // One flag per mission of the sequence, however long it is.
  for (size_t k = 0; k < missions.size(); ++k) GameData::SaveCollectMissionSucceed(static_cast<int>(k), false);
}

void CollectMission::NewMission() {
  if (!IsCollectMissionDone() && !Exceeded()) return;
  missionTimeOut = DeadlineAfter(Clock::LocalNowTicks());
  GameData::SaveTimeCollectMission(missionTimeOut);
  GameData::SaveToDisk();
  // At the last index the step is skipped, so three missions run as 0, 1, 2, 2 and so on. An empty
  // sequence stays at -1.
  if (currentMission < static_cast<int>(missions.size()) - 1) {
    ++currentMission;
    GameData::SaveCollectMission(currentMission);
  }
  currentAmount = 0;
  GameData::SaveCollectAmount(0);
  GameData::SaveCollectMissionRewardDone(false);
  GameData::SaveToDisk();
  ++missionsStarted;
  GUIController::Instance()->UpdateCollectMission();
}

void CollectMission::GiveReward() {
  // An empty sequence has no mission to pay for.
  if (!HasCurrent()) return;
  // A copy, because NewMission below may move to another mission while the analytics line still
  // has to report the one paid. The caller makes sure the reward is due.
  const Reward reward = GetReward();
  ShopCharacter* shop = ShopCharacter::instance();
  switch (reward.item) {
    case RewardType::Coin: shop->AddCoins(reward.amount, "Collect_Reward"); break;
    case RewardType::Impulse: shop->AddImpulses(reward.amount); break;
    case RewardType::Shield: shop->AddShields(reward.amount); break;
    case RewardType::Bill: shop->AddBills(reward.amount, "Collect_Reward"); break;
  }
  GUIController::Instance()->OpenPanelReward(GUIController::RewardType::Collect);
  // Must precede NewMission, which clears this flag for the mission it starts; set afterwards, it
  // would mark the new mission as paid.
  GameData::SaveCollectMissionRewardDone(true);
  GameData::SaveToDisk();
  SoundManager::Play("BuyClick");
  ++rewardsPaid;
  if (Exceeded()) NewMission();
  GUIController::Instance()->UpdateCollectMission();
  Vellox::Bridge::logEventGoogleAnalytics("CollectMissionComplete", "Reward",
                                          "x" + std::to_string(reward.amount) + "_" + RewardTypeName(reward.item));
}

}  // namespace game
