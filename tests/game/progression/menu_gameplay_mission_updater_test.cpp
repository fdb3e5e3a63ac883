/*
 * Checks the remaining count that MenuGameplayMissionUpdater appends to the mission labels. The
 * fixture imports six missions from a source built in memory, which make two groups of three, and
 * gives the updater three labels. A test sets the label texts, adds progress through the static
 * Missions calls, runs UpdateLabels() and reads the labels back.
 */
#include "game/progression/menu_gameplay_mission_updater.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/core/game_data.h"
#include "game/core/translations_manager.h"
#include "game/progression/missions.h"

namespace game {
namespace {

// Dots are placed from the right, so 12345 splits into 12 and 345. A negative remainder, as when
// progress passes the goal, shows as 0.
TEST(MenuGameplayMissionUpdater, GroupsThousandsWithDots) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1.000"}, {12345, "12.345"}, {1234567, "1.234.567"}, {-5, "0"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(MenuGameplayMissionUpdater::FormatRemaining(n), text) << n;
}

// The raw pointers refer to components in the world, so they are dead after its Reset() in
// TearDown.
class MissionLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    // Done flags live in the preference store; a flag saved by one test would otherwise hide a
    // count in the next.
    engine::PreferenceStore::Main().DeleteAll();
    missions = engine::GameObject::Create("Missions")->AddComponent<Missions>();
    auto source = std::make_shared<LanguageSource>();
    // Order matters: the first three form group 0 and the last three group 1, each matched to
    // labels 0 to 2.
    const char* descriptions[] = {"TOTAL_DISTANCE,10000", "DISTANCE,5000", "SAVE_ME,1",
                                  "NITRO,4",              "COIN,300",      "USE_SHIELD,3"};
    int i = 0;
    for (const char* d : descriptions) source->AddTerm({"MISSIONS/M" + std::to_string(i++), d, {"x"}});
    missions->ImportMissions(source);
    updater = engine::GameObject::Create("Panel")->AddComponent<MenuGameplayMissionUpdater>();
    updater->progressText = "{0} to go";
    for (int k = 0; k < 3; ++k) {
      labels[k] = engine::GameObject::Create("Label")->AddComponent<engine::Label>();
      updater->missionLabels.push_back(labels[k]);
    }
  }
  void TearDown() override { engine::World::Get().Reset(); }

  void SetTexts(const char* a, const char* b, const char* c) {
    labels[0]->text = a;
    labels[1]->text = b;
    labels[2]->text = c;
  }

  Missions* missions = nullptr;
  MenuGameplayMissionUpdater* updater = nullptr;
  engine::Label* labels[3] = {};
};

// A total gets its count, a one-run mission only when asked for, an objective of 1 never; an old
// count is replaced, not added to.
TEST_F(MissionLabelsTest, AppendsTheRemainingCountWhereItMeansSomething) {
  SetTexts("Score 10k in total: 9 to go", "Score 5000 in a run", "Revive once");
  // Leaves 10000 - 2500 = 7500. The old ": 9 to go" is cut at the colon before the new count is
  // added.
  Missions::AddDistance(2500);
  updater->UpdateLabels();
  EXPECT_EQ(labels[0]->text, "Score 10k in total: 7.500 to go");
  EXPECT_EQ(labels[1]->text, "Score 5000 in a run");
  EXPECT_EQ(labels[2]->text, "Revive once");

  updater->showOneRaceMissions = true;
  // The distance is now 3000 for both missions: 10000 - 3000 = 7000 in total and 5000 - 3000 =
  // 2000 in the run.
  Missions::AddDistance(500);
  updater->UpdateLabels();
  EXPECT_EQ(labels[0]->text, "Score 10k in total: 7.000 to go");
  EXPECT_EQ(labels[1]->text, "Score 5000 in a run: 2.000 to go");
  EXPECT_EQ(labels[2]->text, "Revive once");

  // The mission screen sets a label's own text again: the count follows it.
  labels[1]->text = "Score 5000 in one run";
  updater->UpdateLabels();
  EXPECT_EQ(labels[1]->text, "Score 5000 in one run: 2.000 to go");

  // The flag decides, not the amount: 7000 is still left, yet the count disappears.
  GameData::SaveMissionDone(0, true);
  updater->UpdateLabels();
  EXPECT_EQ(labels[0]->text, "Score 10k in total");
}

// Label k follows the current group; a one-action mission has no count.
TEST_F(MissionLabelsTest, FollowsTheCurrentGroup) {
  Missions::missionGroup = 1;
  SetTexts("Nitro 4", "300 coins", "Shield 3 times");
  updater->showOneRaceMissions = true;
  // Leaves 300 - 120 = 180 coins. The shield mission has no progress and shows its full 3.
  Missions::AddCoins(120);
  updater->UpdateLabels();
  EXPECT_EQ(labels[0]->text, "Nitro 4");
  EXPECT_EQ(labels[1]->text, "300 coins: 180 to go");
  EXPECT_EQ(labels[2]->text, "Shield 3 times: 3 to go");
  // Group 2 would start at mission 6, past the last index, 5.
  Missions::missionGroup = 2;  // every group done: labels are left as they are
  labels[1]->text = "Done";
  updater->UpdateLabels();
  EXPECT_EQ(labels[1]->text, "Done");
}

}  // namespace
}  // namespace game
