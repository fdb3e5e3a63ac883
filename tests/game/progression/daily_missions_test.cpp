// The daily mission and the weekly collect sequence on an injected clock: deadlines, the reward
// ladder, symbol pick-ups, the weekly sequence and what bad or shortened data does.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/prefs/preference_store.h"
#include "game/core/game_data.h"
#include "game/core/translations_manager.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"

namespace game::testing {
namespace {

using engine::Clock;

class TimedMissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::PreferenceStore::Main().DeleteAll();
    engine::Log::SetStderrMuted(true);
    SetLocal(Clock::TicksFromDate(2027, 1, 4, 10, 0, 0));
  }
  void TearDown() override {
    Clock::ResetSource();
    engine::World::Get().Reset();
    engine::Log::SetStderrMuted(false);
  }
  // The local time is `local` in a zone `zoneHours` east of UTC.
  void SetLocal(int64_t local, int zoneHours = 0) {
    now_ = local - zoneHours * Clock::TicksPerHour;
    zone_ = zoneHours * Clock::TicksPerHour;
    Clock::SetSource([this] { return now_; }, [this] { return zone_; });
  }
  void Advance(int64_t ticks) { now_ += ticks; }

  DailyMission* NewDaily(std::vector<DailyMission::Reward> rewards) {
    auto* d = engine::GameObject::Create("Daily")->AddComponent<DailyMission>();
    d->rewards = std::move(rewards);
    d->Start();
    return d;
  }
  CollectMission* NewWeekly(std::vector<CollectMission::Mission> missions) {
    auto* c = engine::GameObject::Create("Weekly")->AddComponent<CollectMission>();
    c->missions = std::move(missions);
    c->Start();
    return c;
  }
  static void FinishSymbols(DailyMission* d) {
    d->SetSymbolDone1(true);
    d->SetSymbolDone2(true);
    d->SetSymbolDone3(true);
    d->SetSymbolDone4(true);
  }

  int64_t now_ = 0, zone_ = 0;
};

const std::vector<DailyMission::Reward> kThreeSteps{{DailyMission::RewardType::Coin, 100},
                                                    {DailyMission::RewardType::Coin, 200},
                                                    {DailyMission::RewardType::Bill, 3}};

TEST_F(TimedMissionTest, ADailyMissionEndsAtTheNextThreeOClockLocalTime) {
  struct Case {
    int64_t local;
    int zoneHours;
    int64_t deadline;
  };
  const Case cases[] = {
      {Clock::TicksFromDate(2027, 1, 4, 2, 59, 59), 0, Clock::TicksFromDate(2027, 1, 4, 3)},
      {Clock::TicksFromDate(2027, 1, 4, 3, 0, 0), 0, Clock::TicksFromDate(2027, 1, 5, 3)},
      {Clock::TicksFromDate(2026, 12, 31, 23, 59, 59), 0, Clock::TicksFromDate(2027, 1, 1, 3)},
      // Local, not UTC: 01:30 UTC is 03:30 two hours east, so the mission ends tomorrow there.
      {Clock::TicksFromDate(2027, 1, 4, 3, 30, 0), 2, Clock::TicksFromDate(2027, 1, 5, 3)},
  };
  for (const Case& c : cases) {
    engine::PreferenceStore::Main().DeleteAll();
    SetLocal(c.local, c.zoneHours);
    DailyMission* d = NewDaily(kThreeSteps);
    EXPECT_EQ(d->missionTimeOut, c.deadline) << Clock::DateFromTicks(c.local).hour;
    EXPECT_EQ(GameData::LoadTimeDailyMission(), c.deadline);
    EXPECT_FALSE(d->ExeededTimeDailyMission());
  }
  SetLocal(Clock::TicksFromDate(2027, 1, 4, 21, 52, 51));
  DailyMission* d = NewDaily(kThreeSteps);
  EXPECT_EQ(d->GetTimeLeftStr(), "05:07:09");
  Advance(6 * Clock::TicksPerHour);
  EXPECT_EQ(d->GetTimeLeftStr(), "00:00:00");
  EXPECT_TRUE(d->ExeededTimeDailyMission());
}

// Four perfect days climb the ladder and stay on its top; a missed day starts it again. Each
// finished mission is paid before the next replaces it, though no run end paid it.
TEST_F(TimedMissionTest, TheLadderClimbsOnPerfectDaysAndFallsBackAfterAMissedOne) {
  DailyMission* d = NewDaily(kThreeSteps);
  std::vector<int> steps;
  for (int day = 0; day < 4; ++day) {
    FinishSymbols(d);
    Advance(Clock::TicksPerDay);
    d->CheckTimeDailyMission();
    steps.push_back(d->GetRewardIndex());
    EXPECT_FALSE(d->IsDailyMissionDone());
    EXPECT_FALSE(d->IsDailyMissionRewardDone());
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 2, 2}));
  EXPECT_EQ(d->GetReward().amount, 3);
  EXPECT_EQ(d->rewardsPaid, 4);
  EXPECT_EQ(GameData::LoadCoin(), 100 + 200);
  EXPECT_EQ(GameData::LoadBill(), 3 + 3);
  Advance(Clock::TicksPerDay);
  d->CheckTimeDailyMission();
  EXPECT_EQ(d->GetRewardIndex(), 0);
  EXPECT_EQ(d->rewardsPaid, 4);

  // A mission done early is paid at the end of its run and stays until 03:00.
  FinishSymbols(d);
  d->GiveReward();
  d->CheckTimeDailyMission();
  EXPECT_TRUE(d->IsDailyMissionDone());
  EXPECT_TRUE(d->IsDailyMissionRewardDone());
  EXPECT_EQ(d->rewardsPaid, 5);
  Advance(Clock::TicksPerDay);
  d->CheckTimeDailyMission();
  EXPECT_EQ(d->GetRewardIndex(), 1);
  EXPECT_EQ(d->rewardsPaid, 5);  // paid once only
}

TEST_F(TimedMissionTest, RepeatedSymbolsFillTheirSlotsInOrder) {
  DailyMission* d = NewDaily(kThreeSteps);
  d->symbol1 = "4";
  d->symbol2 = "4";
  d->symbol3 = "7";
  d->symbol4 = "1";
  d->CompleteSymbol("4");
  EXPECT_TRUE(d->symbolDone1);
  EXPECT_FALSE(d->symbolDone2);
  EXPECT_FALSE(d->IsSymbolCompleted("4"));
  d->CompleteSymbol("4");
  EXPECT_TRUE(d->symbolDone2);
  EXPECT_TRUE(d->IsSymbolCompleted("4"));
  EXPECT_TRUE(GameData::LoadDailyMissionSymbolDone2());
  d->CompleteSymbol("9");  // not in the mission
  EXPECT_FALSE(d->IsSymbolInMission("9"));
  EXPECT_FALSE(d->IsSymbolCompleted("9"));
  EXPECT_FALSE(d->symbolDone3 || d->symbolDone4);
  d->CompleteSymbol("7");
  d->CompleteSymbol("1");
  EXPECT_TRUE(d->IsDailyMissionDone());
}

// A step stored before the ladder was shortened, and an empty ladder, stay inside it.
TEST_F(TimedMissionTest, AStoredStepPastTheLadderIsClampedAndAnEmptyLadderPaysNothing) {
  GameData::SaveTimeDailyMission(Clock::TicksFromDate(2027, 1, 5, 3));
  GameData::SaveDailyMissionReward(5);
  DailyMission* d = NewDaily(kThreeSteps);
  EXPECT_EQ(d->GetRewardIndex(), 2);
  EXPECT_EQ(d->GetReward().amount, 3);
  FinishSymbols(d);
  Advance(Clock::TicksPerDay);
  d->CheckTimeDailyMission();
  EXPECT_EQ(d->GetRewardIndex(), 2);

  engine::World::Get().Reset();
  DailyMission* empty = NewDaily({});
  FinishSymbols(empty);
  empty->GiveReward();
  EXPECT_TRUE(empty->IsDailyMissionRewardDone());
  EXPECT_EQ(GameData::LoadCoin(), 0);
  Advance(Clock::TicksPerDay);
  empty->CheckTimeDailyMission();
  EXPECT_EQ(empty->GetRewardIndex(), 0);
}

// ---- weekly ---------------------------------------------------------------------------------

const std::vector<CollectMission::Mission> kTwoWeeks{{2, {CollectMission::RewardType::Coin, 500}},
                                                     {3, {CollectMission::RewardType::Shield, 2}}};

TEST_F(TimedMissionTest, AWeekFromMondayTenEndsNextMondayAtThreeAndShowsSevenDays) {
  Localization::FirstSource();
  CollectMission* c = NewWeekly(kTwoWeeks);
  EXPECT_EQ(c->missionTimeOut, Clock::TicksFromDate(2027, 1, 11, 3));
  EXPECT_EQ(c->GetCurrentMission(), 0);
  EXPECT_EQ(c->GetTimeLeftStr(), "7 " + Localization::GetTermTranslation("TEXTOS/TEXTO_90"));
  Advance(6 * Clock::TicksPerDay + 16 * Clock::TicksPerHour);  // 1 h left
  EXPECT_EQ(c->GetTimeLeftStr().substr(0, 2), "1 ");
  // Past its deadline a mission moves on though it was not done.
  Advance(2 * Clock::TicksPerHour);
  c->CheckTimeCollectMission();
  EXPECT_EQ(c->GetCurrentMission(), 1);
  EXPECT_EQ(c->missionTimeOut, Clock::TicksFromDate(2027, 1, 18, 3));
  EXPECT_FALSE(c->IsMissionSucceed(0));
}

TEST_F(TimedMissionTest, TheLastWeeklyMissionRepeatsOnceDoneAndPaid) {
  CollectMission* c = NewWeekly(kTwoWeeks);
  for (int round = 0; round < 3; ++round) {
    const int goal = c->GetMissionAmount();
    for (int i = 0; i < goal + 2; ++i) c->Collect();  // the extra ones change nothing
    EXPECT_EQ(c->GetCurrentAmount(), goal);
    EXPECT_EQ(GameData::LoadCollectAmount(), goal);
    EXPECT_TRUE(c->IsCollectMissionDone());
    EXPECT_TRUE(c->IsMissionSucceed(c->GetCurrentMission()));
    c->CheckTimeCollectMission();  // done but not paid: it stays
    EXPECT_EQ(c->GetCurrentAmount(), goal);
    c->GiveReward();
    c->CheckTimeCollectMission();
    EXPECT_EQ(c->GetCurrentMission(), 1);
    EXPECT_EQ(c->GetCurrentAmount(), 0);
    EXPECT_FALSE(c->IsCollectMissionRewardDone());
  }
  EXPECT_EQ(GameData::LoadCoin(), 500);
  EXPECT_EQ(GameData::LoadShields(), 2 * 2);
}

// Reset clears the flag of every mission of the sequence, however long it is; an empty
// sequence has no mission, no amount and no reward.
TEST_F(TimedMissionTest, ResetClearsEveryFlagAndAnEmptySequencePaysNothing) {
  std::vector<CollectMission::Mission> five(5, {1, {CollectMission::RewardType::Coin, 10}});
  CollectMission* c = NewWeekly(five);
  for (int k = 0; k < 5; ++k) GameData::SaveCollectMissionSucceed(k, true);
  c->Reset();
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(c->IsMissionSucceed(k)) << k;
  EXPECT_EQ(c->GetCurrentMission(), -1);

  engine::World::Get().Reset();
  engine::PreferenceStore::Main().DeleteAll();
  CollectMission* empty = NewWeekly({});
  EXPECT_EQ(empty->GetCurrentMission(), -1);
  EXPECT_EQ(empty->GetMissionAmount(), 0);
  EXPECT_EQ(empty->GetReward().amount, 0);
  empty->Collect();
  EXPECT_EQ(empty->GetCurrentAmount(), 0);
  empty->GiveReward();
  EXPECT_EQ(empty->rewardsPaid, 0);
  EXPECT_EQ(GameData::LoadCoin(), 0);
  // A stored index past a shortened sequence is brought back inside it.
  GameData::SaveTimeCollectMission(Clock::TicksFromDate(2027, 1, 11, 3));
  GameData::SaveCollectMission(4);
  engine::World::Get().Reset();
  CollectMission* shortened = NewWeekly(kTwoWeeks);
  EXPECT_EQ(shortened->GetCurrentMission(), 1);
  EXPECT_EQ(shortened->GetMissionAmount(), 3);
}

TEST(MissionTuning, TheShippedLadderAndSequenceLoad) {
  DailyMission daily;
  CollectMission weekly;
  ASSERT_TRUE(daily.LoadTuning(std::string(GETAWAY_SOURCE_DIR) + "/assets/missions.json"));
  ASSERT_TRUE(weekly.LoadTuning(std::string(GETAWAY_SOURCE_DIR) + "/assets/missions.json"));
  EXPECT_EQ(daily.rewards.size(), 7u);
  EXPECT_EQ(daily.rewards.back().item, DailyMission::RewardType::Box);
  EXPECT_EQ(weekly.missions.size(), 3u);  // the store keeps three success flags
}

}  // namespace
}  // namespace game::testing
