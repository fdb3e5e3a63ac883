/*
 * Runs a daily goal of four digits, with a reward that grows while days are completed in a row.
 * LoadTuning must fill the ladder before Start, since Load looks up the current reward in it.
 * Pickups enter through CompleteSymbol, GiveReward pays, and NewMission replaces the mission once
 * its deadline has passed. The members mirror GameData, so each change is written to both.
 * NewMission settles the old mission's pay and ladder step before overwriting the symbols and
 * flags they depend on.
 */
#include "game/progression/daily_mission.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/progression/mission_tuning.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace game {

using engine::Clock;
using engine::Log;
using engine::Str;

DailyMission* DailyMission::instance = nullptr;

namespace {

// Serves both as the boundary that picks the day and as the hour of the deadline; the two must
// agree, or a deadline could already lie in the past when it is set.
constexpr int kDeadlineHour = 3;

}  // namespace

DailyMission* DailyMission::Instance() {
  if (instance) return instance;
  // Never stored in instance, so a component that wakes later replaces it for all callers of
  // Instance().
  static std::unique_ptr<DailyMission> bare = std::make_unique<DailyMission>();
  return bare.get();
}

const char* DailyMission::RewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::Coin: return "Coin";
    case RewardType::Box: return "Box";
    case RewardType::Bill: return "Bill";
  }
  return "Coin";
}

bool DailyMission::LoadTuning(const std::string& path) {
  rewards.clear();
  const nlohmann::json doc = mission_tuning::Read(path);
  if (!doc.contains("daily_rewards") || !doc["daily_rewards"].is_array()) {
    Log::Error("daily mission: \"daily_rewards\" is missing or not a list; the daily mission pays nothing");
    return false;
  }
  const nlohmann::json& list = doc["daily_rewards"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = Str("daily_rewards[", i, "]");
    int item = 0, amount = 0;
    // The names must follow the order of RewardType, because item is cast to it. A rejected entry
    // is dropped and later rewards move down a step.
    if (!mission_tuning::ReadReward(list[i], where, {"Coin", "Box", "Bill"}, &item, &amount)) continue;
    rewards.push_back({static_cast<RewardType>(item), amount});
  }
  return !rewards.empty();
}

// ---- lifecycle --------------------------------------------------------------------------------

void DailyMission::Awake() { instance = this; }

void DailyMission::OnDestroy() {
  // Clears the pointer only if it is still this object, so a component that woke in the meantime
  // stays reachable.
  if (instance == this) instance = nullptr;
}

void DailyMission::Start() {
  Load();
  // The guard in NewMission lets this through, since -1 lies before the current time. A stored
  // deadline that has merely passed is left for CheckTimeDailyMission.
  if (missionTimeOut == -1) NewMission();
}

void DailyMission::Load() {
  // The reward itself is not stored, only its step, so a changed ladder changes what an unfinished
  // mission pays.
  currentReward = RewardAt(GetRewardIndex());
  symbol1 = GameData::LoadDailyMissionSymbol1();
  symbol2 = GameData::LoadDailyMissionSymbol2();
  symbol3 = GameData::LoadDailyMissionSymbol3();
  symbol4 = GameData::LoadDailyMissionSymbol4();
  symbolDone1 = GameData::LoadDailyMissionSymbolDone1();
  symbolDone2 = GameData::LoadDailyMissionSymbolDone2();
  symbolDone3 = GameData::LoadDailyMissionSymbolDone3();
  symbolDone4 = GameData::LoadDailyMissionSymbolDone4();
  missionTimeOut = GameData::LoadTimeDailyMission();
}

// ---- the ladder -------------------------------------------------------------------------------

int DailyMission::GetRewardIndex() const {
  const int stored = GameData::LoadDailyMissionReward();
  const int last = static_cast<int>(rewards.size()) - 1;
  // Must return before the clamp, which requires its lower bound not to exceed its upper one; here
  // the upper one would be -1.
  if (last < 0) return 0;
  // The ladder may have been shortened by an update since the step was stored.
  return std::clamp(stored, 0, last);
}

DailyMission::Reward DailyMission::RewardAt(int index) const {
  // An empty ladder yields the default reward, zero coins, which keeps the index below from
  // reaching into an empty vector.
  if (rewards.empty()) return {};
  return rewards[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(rewards.size()) - 1))];
}

// ---- deadline -----------------------------------------------------------------------------------

int64_t DailyMission::DeadlineAfter(int64_t nowTicks) {
  const engine::CivilDate now = Clock::DateFromTicks(nowTicks);
  // At 02:59 on the 10th the deadline is 03:00 the same day; at exactly 03:00 it is 03:00 on the
  // 11th. On the 31st this gives day 32, which TicksFromDate has to carry into the next month.
  const int day = now.hour >= kDeadlineHour ? now.day + 1 : now.day;
  return Clock::TicksFromDate(now.year, now.month, day, kDeadlineHour);
}

bool DailyMission::ExeededTimeDailyMission() const { return missionTimeOut < Clock::LocalNowTicks(); }

int64_t DailyMission::GetTimeLeft() const { return std::max<int64_t>(missionTimeOut - Clock::LocalNowTicks(), 0); }

std::string DailyMission::GetTimeLeftStr() const {
  const int64_t seconds = GetTimeLeft() / Clock::TicksPerSecond;
  char text[32];
  // 3725 seconds print as 01:02:05. Hours are not wrapped at 24, and the casts match %lld on
  // platforms where int64_t is a plain long.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

void DailyMission::CheckTimeDailyMission() {
  if (ExeededTimeDailyMission()) NewMission();
}

// ---- symbols ------------------------------------------------------------------------------------

void DailyMission::CompleteSymbol(const std::string& symbol) {
  const std::string* symbols[] = {&symbol1, &symbol2, &symbol3, &symbol4};
  const bool done[] = {symbolDone1, symbolDone2, symbolDone3, symbolDone4};
  for (int slot = 0; slot < 4; ++slot) {
    // Digits may repeat, and one pickup fills one slot. With 7, 7, 3, 0 the first 7 completes slot
    // 0, the second completes slot 1, and a third finds no open slot and changes nothing.
    if (*symbols[slot] != symbol || done[slot]) continue;
    SetSymbolDone(slot, true);
    ShowGUI();
    return;
  }
}

void DailyMission::ShowGUI() {
  if (IsDailyMissionDone()) GUIController::Instance()->ShowRewardHud(true, false, false);
  else GUIController::Instance()->ShowSymbolsHud();
}

bool DailyMission::IsSymbolInMission(const std::string& symbol) const {
  return symbol == symbol1 || symbol == symbol2 || symbol == symbol3 || symbol == symbol4;
}

// True only when the symbol occurs and all its slots are done. With 7, 7, 3, 0 and one 7 picked up
// the answer for 7 is still false, so the second one still counts as needed; for 5 it is false
// because no slot holds it.
bool DailyMission::IsSymbolCompleted(const std::string& symbol) const {
  const std::string* symbols[] = {&symbol1, &symbol2, &symbol3, &symbol4};
  const bool done[] = {symbolDone1, symbolDone2, symbolDone3, symbolDone4};
  bool any = false;
  for (int slot = 0; slot < 4; ++slot) {
    if (*symbols[slot] != symbol) continue;
    if (!done[slot]) return false;
    any = true;
  }
  return any;
}

bool DailyMission::IsDailyMissionDone() const { return symbolDone1 && symbolDone2 && symbolDone3 && symbolDone4; }

bool DailyMission::IsDailyMissionRewardDone() const { return GameData::LoadDailyMissionRewardDone(); }

void DailyMission::SetSymbolDone(int slot, bool done) {
  switch (slot) {
    case 0: symbolDone1 = done; GameData::SaveDailyMissionSymbolDone1(done); break;
    case 1: symbolDone2 = done; GameData::SaveDailyMissionSymbolDone2(done); break;
    case 2: symbolDone3 = done; GameData::SaveDailyMissionSymbolDone3(done); break;
    // Takes slot 3 and also any other number, so callers must stay within 0 to 3.
    default: symbolDone4 = done; GameData::SaveDailyMissionSymbolDone4(done); break;
  }
  // Flushed on every change, so a pickup survives the program stopping in the middle of a run.
  GameData::SaveToDisk();
}

void DailyMission::SetSymbolDone1(bool done) { SetSymbolDone(0, done); }
void DailyMission::SetSymbolDone2(bool done) { SetSymbolDone(1, done); }
void DailyMission::SetSymbolDone3(bool done) { SetSymbolDone(2, done); }
void DailyMission::SetSymbolDone4(bool done) { SetSymbolDone(3, done); }

// ---- new mission and reward -------------------------------------------------------------------

void DailyMission::NewMission() {
  if (!IsDailyMissionDone() && !ExeededTimeDailyMission()) return;
  // A finished mission whose pay never came (the program stopped before the end of its run)
  // is paid before its symbols are replaced: the player earned it.
  if (IsDailyMissionDone() && !IsDailyMissionRewardDone()) PayOwedReward();

  // From here on the deadline test is false again, so the step below relies on the done flags
  // alone to tell a finished day from a missed one.
  missionTimeOut = DeadlineAfter(Clock::LocalNowTicks());
  GameData::SaveTimeDailyMission(missionTimeOut);
  GameData::SaveToDisk();

  int step = GetRewardIndex();
  // Held at 0 for an empty ladder, so that the step cannot become negative.
  const int last = std::max(static_cast<int>(rewards.size()) - 1, 0);
  // Read before the flags are cleared further down. On a five-step ladder a finished day at step 2
  // leads to 3, one at step 4 stays at 4, and a missed day returns to 0.
  step = IsDailyMissionDone() ? std::min(step + 1, last) : 0;
  GameData::SaveDailyMissionReward(step);
  GameData::SaveToDisk();
  currentReward = RewardAt(step);

  // The symbols have a generator of their own: drawing them must not reshuffle the street of a
  // seeded run. Its seed mixes the new deadline with the ending symbols, so days differ.
  std::seed_seq seed{static_cast<uint32_t>(missionTimeOut), static_cast<uint32_t>(missionTimeOut >> 32),
                     static_cast<uint32_t>(std::hash<std::string>{}(symbol1 + symbol2 + symbol3 + symbol4))};
  std::mt19937 draw(seed);
  std::uniform_int_distribution<int> digit(0, 9);
  std::string* symbols[] = {&symbol1, &symbol2, &symbol3, &symbol4};
  // The seed has already taken in the old symbols, so they can be overwritten now. Each draw is
  // independent, which is why the same digit can fill several slots.
  for (std::string* s : symbols) *s = std::to_string(digit(draw));
  GameData::SaveDailyMissionSymbol1(symbol1);
  GameData::SaveDailyMissionSymbol2(symbol2);
  GameData::SaveDailyMissionSymbol3(symbol3);
  GameData::SaveDailyMissionSymbol4(symbol4);
  // Clearing goes through SetSymbolDone so that members and store change together.
  for (int slot = 0; slot < 4; ++slot) SetSymbolDone(slot, false);

  // Clears the mark left by GiveReward or PayOwedReward; otherwise the new mission would count as
  // paid before it was finished.
  GameData::SaveDailyMissionRewardDone(false);
  GameData::SaveToDisk();
  ++missionsStarted;
  Log::Info(Str("daily mission: ", symbol1, symbol2, symbol3, symbol4, ", reward step ", step));
  GUIController::Instance()->UpdateDailyMission();
}

void DailyMission::GiveReward() {
  // Copied because NewMission below replaces currentReward, while the analytics line must name the
  // reward just paid. The caller makes sure the mission is finished and unpaid.
  const Reward reward = currentReward;
  if (rewards.empty()) {
    Log::WarningOnce("daily-no-ladder", "daily mission: no reward ladder; the finished mission pays nothing");
  } else if (reward.item == RewardType::Coin) {
    ShopCharacter::instance()->AddCoins(reward.amount, "Daily_Reward");
    GUIController::Instance()->OpenPanelReward(GUIController::RewardType::DailyMission);
  } else if (reward.item == RewardType::Bill) {
    ShopCharacter::instance()->AddBills(reward.amount, "Daily_Reward");
    GUIController::Instance()->OpenPanelReward(GUIController::RewardType::DailyMission);
  } else {
    // No shop call here, unlike coins and bills: the box is drawn and granted by the panel.
    GUIController::Instance()->OpenPanelReward(GUIController::RewardType::Box);
  }
  // Must come before NewMission. With the flag still false, NewMission would find a finished,
  // unpaid mission and pay it a second time through PayOwedReward. An empty ladder also sets it,
  // so the mission counts as settled.
  GameData::SaveDailyMissionRewardDone(true);
  GameData::SaveToDisk();
  SoundManager::Play("BuyClick");
  ++rewardsPaid;
  // A run can outlast the deadline; the next mission then starts right after the payout, and the
  // refresh below shows it.
  if (ExeededTimeDailyMission()) NewMission();
  GUIController::Instance()->UpdateDailyMission();
  Vellox::Bridge::logEventGoogleAnalytics("DailyMissionComplete", "Reward",
                                          "x" + std::to_string(reward.amount) + "_" + RewardTypeName(reward.item));
}

// Pays without the reward panel: the mission is being replaced at a run start or a tab opening,
// where no panel may open. A safe is drawn and granted as the panel would.
void DailyMission::PayOwedReward() {
  const Reward reward = currentReward;
  Log::Info(Str("daily mission: paying the finished mission's reward (x", reward.amount, " ",
                RewardTypeName(reward.item), ") before replacing it"));
  // With no ladder nothing is credited, but the mission is still marked as paid and counted below,
  // as in GiveReward.
  if (!rewards.empty()) {
    if (reward.item == RewardType::Coin) ShopCharacter::instance()->AddCoins(reward.amount, "Daily_Reward");
    else if (reward.item == RewardType::Bill) ShopCharacter::instance()->AddBills(reward.amount, "Daily_Reward");
    else ShopCharacter::instance()->UseBox();
  }
  // Written to disk before NewMission replaces anything, so a restart in between finds the mission
  // paid and does not pay it again.
  GameData::SaveDailyMissionRewardDone(true);
  GameData::SaveToDisk();
  ++rewardsPaid;
  Vellox::Bridge::logEventGoogleAnalytics("DailyMissionComplete", "Reward",
                                          "x" + std::to_string(reward.amount) + "_" + RewardTypeName(reward.item));
}

}  // namespace game
