#include "game/progression/missions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/core/translations_manager.h"
#include "game/shop/shop_character.h"
#include "tests/game/race/race_fixture.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Collects the warnings logged while alive; mutes stderr.
class WarningLog {
 public:
  WarningLog() {
    engine::Log::SetStderrMuted(true);
    token_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& m) {
      if (level == engine::LogLevel::Warning) lines.push_back(m);
    });
  }
  ~WarningLog() {
    engine::Log::RemoveListener(token_);
    engine::Log::SetStderrMuted(false);
  }
  int Mentioning(const std::string& needle) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(needle) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;

 private:
  int token_ = 0;
};

std::shared_ptr<LanguageSource> SourceOf(const std::vector<std::pair<std::string, std::string>>& terms) {
  auto source = std::make_shared<LanguageSource>();
  for (const auto& [term, description] : terms) source->AddTerm({term, description, {"text of " + term}});
  return source;
}

// A race scene (menus until StartRun) with the mission holder over a list of descriptions;
// the holder imports them at its first frame, which is also its first check.
class MissionsTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    // A store on disk, so a test can tell what was flushed.
    std::string pattern = (fs::temp_directory_path() / "missions-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    file_ = (root_ / "prefs.db").string();
    ASSERT_TRUE(engine::PreferenceStore::Main().Open(file_));
    GameData::SaveTutorial(false);
    ShopCharacter::instance()->carIndex = 0;
    for (VehicleData& car : PurchasesManager::Instance()->vehicles) {
      car.isUnLocked = true;
      car.nitroLevel = car.shieldLevel = car.scoreMultiplierLevel = 0;
    }
  }
  void TearDown() override {
    PurchasesManager::Unload();
    ShopCharacter::instance()->carIndex = 0;
    RaceFixture::TearDown();
    engine::PreferenceStore::Main().DeleteAll();
    fs::remove_all(root_);
  }
  Missions* AddMissions(const std::vector<std::string>& descriptions) {
    std::vector<std::pair<std::string, std::string>> terms;
    for (size_t i = 0; i < descriptions.size(); ++i) terms.push_back({"MISSIONS/M" + std::to_string(i), descriptions[i]});
    missions = engine::GameObject::Create("Missions")->AddComponent<Missions>();
    missions->source = SourceOf(terms);
    return missions;
  }
  void StartRunChecked() {
    StartRun();
    ASSERT_TRUE(director->gameplay);
  }
  Missions* missions = nullptr;
  fs::path root_;
  std::string file_;
};

// ---- import ---------------------------------------------------------------------------------------

TEST(MissionImport, ReadsKeyAmountTermsAndWarnsOnceAboutEachMalformedOne) {
  engine::World::Get().Reset();
  Missions* m = engine::GameObject::Create("Missions")->AddComponent<Missions>();
  struct Row {
    const char* term;
    const char* description;
    const char* key;  // nullptr: no mission
    int amount;
    bool warns;
  };
  const Row rows[] = {
      {"TEXTOS/TITLE", "home: title", nullptr, 0, false},  // a plain note ahead of the missions
      {"MISSIONS/A", "DISTANCE,5000", "DISTANCE", 5000, false},
      {"MISSIONS/B", "COIN", nullptr, 0, true},
      {"MISSIONS/C", "COIN,5,6", nullptr, 0, true},
      {"MISSIONS/D", "COIN,lots", nullptr, 0, true},
      {"MISSIONS/E", " RAMP, 3 ", " RAMP", 3, false},  // the key as written
      {"MISSIONS/F", "COIN,99999999999", nullptr, 0, true},
      {"MISSIONS/G", "COIN,", nullptr, 0, true},
      {"MISSIONS/H", "COIN,2.5", nullptr, 0, true},
      {"TEXTOS/NOTE", "a note, with a comma", nullptr, 0, true},
      {"OTHER/I", "BILL,2", "BILL", 2, false},
  };
  std::vector<std::pair<std::string, std::string>> terms;
  for (const Row& r : rows) terms.push_back({r.term, r.description});
  WarningLog log;
  m->ImportMissions(SourceOf(terms));

  std::vector<const Row*> expected;
  for (const Row& r : rows) {
    if (r.key) expected.push_back(&r);
    EXPECT_EQ(log.Mentioning(std::string("\"") + r.term + "\""), r.warns ? 1 : 0) << r.term;
  }
  ASSERT_EQ(m->missions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(m->missions[i].key, expected[i]->key);
    EXPECT_EQ(m->GetMissionObjective(static_cast<int>(i)), expected[i]->amount);
    // The text of mission i is its own term, whatever precedes it in the source.
    EXPECT_EQ(m->GetKey(static_cast<int>(i)), expected[i]->term);
  }
  EXPECT_EQ(m->maxMissionGroup, 1);  // three missions, one group
  EXPECT_EQ(m->GetKey(3), "");
  engine::World::Get().Reset();
}

// The shipped list: whole groups, every key, each key's objective rising along the list, and no
// mission that is done before the player does anything.
TEST(MissionImport, ShippedListIsWholeGroupsOfEveryKeyRisingInDifficulty) {
  engine::World::Get().Reset();
  Localization::Reset();
  Missions* m = engine::GameObject::Create("Missions")->AddComponent<Missions>();
  WarningLog log;
  m->ImportMissions(Localization::GetSource("GameLanguages"));
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  ASSERT_GE(m->maxMissionGroup, 10);
  EXPECT_EQ(m->missions.size() % 3, 0u) << "a mission after the last whole group is never active";

  const std::vector<std::string> keys = {
      Missions::distKey,      Missions::coinsKey,      Missions::billsKey,           Missions::policeHitsKey,
      Missions::saveMeKey,    Missions::rampKey,       Missions::nitroKey,           Missions::shieldKey,
      Missions::multScoreKey, Missions::useCarKey,     Missions::totalDistKey,       Missions::totalPoliceHitsKey,
      Missions::totalFullMultiplysKey, Missions::totalMagicBoxKey, Missions::totalImpulsesKey,
      Missions::totalShieldsKey};
  std::map<std::string, int> last;
  const auto& cars = PurchasesManager::Instance()->vehicles;
  for (size_t i = 0; i < m->missions.size(); ++i) {
    const Missions::MissionData& d = m->missions[i];
    EXPECT_NE(std::find(keys.begin(), keys.end(), d.key), keys.end()) << d.key << " completes never";
    EXPECT_NE(Localization::GetTermTranslation(d.term), d.term) << d.term << " has no text";
    if (d.key == Missions::useCarKey) {
      // The first car drives from the start; another index must name a car.
      EXPECT_GT(d.amount, 0) << d.term;
      EXPECT_LT(d.amount, static_cast<int>(cars.size())) << d.term;
      continue;
    }
    EXPECT_GT(d.amount, last[d.key]) << d.term << ": " << d.key << " does not rise";
    last[d.key] = d.amount;
    // Every car is unlocked from the start at its minimum level.
    for (const VehicleData& car : cars) {
      int minLevel = d.key == Missions::nitroKey       ? car.nitroMinLevel
                     : d.key == Missions::shieldKey    ? car.shieldMinLevel
                     : d.key == Missions::multScoreKey ? car.scoreMultiplierMinLevel
                                                       : -1;
      EXPECT_GT(d.amount, minLevel) << d.term;
    }
  }
  for (const std::string& key : keys) {
    if (key != Missions::useCarKey) {
      EXPECT_GT(last[key], 0) << key << " is never used";
    }
  }
  engine::World::Get().Reset();
  PurchasesManager::Unload();
}

// ---- gating -----------------------------------------------------------------------------------------

struct GateCase {
  const char* name;
  const char* mission;  // the first of its group; the other two never complete
  bool inRun;
  void (*act)();
  bool done;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

void Distance(float d) { Missions::AddDistance(d); }
VehicleData& Car(int i) { return PurchasesManager::Instance()->vehicles[static_cast<size_t>(i)]; }

const GateCase kGateCases[] = {
    {"DistanceNotInMenus", "DISTANCE,5000", false, [] { Distance(6000); }, false},
    {"DistanceInARun", "DISTANCE,5000", true, [] { Distance(5000); }, true},
    {"DistanceShortOfIt", "DISTANCE,5000", true, [] { Distance(4000); }, false},
    {"CoinsInARun", "COIN,10", true, [] { Missions::AddCoins(10); }, true},
    {"BillsInARun", "BILL,2", true, [] { Missions::AddBills(2); }, true},
    {"PoliceHitInARun", "POLICE_HIT,1", true, [] { Missions::OnPoliceHit(); }, true},
    {"RevivesInARun", "SAVE_ME,1", true, [] { Missions::OnPlayerUsesSaveMe(); }, true},
    {"RampsInARun", "RAMP,2", true, [] { Missions::OnPlayerJumpsRamp(); Missions::OnPlayerJumpsRamp(); }, true},
    {"RampsNotInMenus", "RAMP,1", false, [] { Missions::OnPlayerJumpsRamp(); }, false},
    {"TotalDistanceInMenus", "TOTAL_DISTANCE,10000", false, [] { Distance(10000); }, true},
    {"TotalDistanceInARun", "TOTAL_DISTANCE,10000", true, [] { Distance(10000); }, true},
    {"TotalPoliceHitsInMenus", "TOTAL_POLICE_HIT,1", false, [] { Missions::OnPoliceHit(); }, true},
    {"ImpulsesInMenus", "USE_IMPULSE,1", false, [] { Missions::OnPlayerUsesImpulse(); }, true},
    {"ShieldsInARun", "USE_SHIELD,1", true, [] { Missions::OnPlayerUsesShield(); }, true},
    {"FullMultipliesInMenus", "USE_FULLMULTIPLY,1", false, [] { Missions::OnPlayerUsesFullMultiply(); }, true},
    {"SafesInMenus", "USE_MAGIC_BOX,1", false, [] { Missions::OnPlayerGetsMagicBox(); }, true},
    {"NitroOnAnotherCar", "NITRO,3", false, [] { Car(2).nitroLevel = 3; }, true},
    {"NitroOnALockedCar", "NITRO,3", false, [] { Car(2).nitroLevel = 3; Car(2).isUnLocked = false; }, false},
    {"NitroBelowTheLevel", "NITRO,3", false, [] { Car(2).nitroLevel = 2; }, false},
    {"NitroNotInARun", "NITRO,3", true, [] { Car(0).nitroLevel = 3; }, false},
    {"ShieldLevel", "SHIELD,4", false, [] { Car(6).shieldLevel = 4; }, true},
    {"ScoreMultiplierLevel", "MULT_SCORE,2", false, [] { Car(3).scoreMultiplierLevel = 2; }, true},
    {"ShieldLevelIsNotNitro", "SHIELD,4", false, [] { Car(6).nitroLevel = 4; }, false},
    {"UseCarByIndex", "USE_CAR,2", true, [] { ShopCharacter::instance()->carIndex = 2; }, true},
    {"UseCarOtherCar", "USE_CAR,2", true, [] { ShopCharacter::instance()->carIndex = 1; }, false},
    {"UseCarNotInMenus", "USE_CAR,2", false, [] { ShopCharacter::instance()->carIndex = 2; }, false},
    {"UnknownKeyNever", "JUMP,0", true, [] { Distance(100); }, false},
};

class MissionGateTest : public MissionsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MissionGateTest, CompletesOnlyWhereItsKeyIsTested) {
  const GateCase& c = GetParam();
  AddMissions({c.mission, "NEVER,1", "NEVER,1", "NEVER,1", "NEVER,1", "NEVER,1"});
  Frames(1);
  if (c.inRun) StartRunChecked();
  c.act();
  Frames(3);
  EXPECT_EQ(missions->IsMissionDone(0), c.done);
  EXPECT_EQ(missions->IsMissionKeyActive(missions->missions[0].key), !c.done);
  EXPECT_EQ(missions->GetMissionGroup(), 0);  // the other two stay open
}

INSTANTIATE_TEST_SUITE_P(Keys, MissionGateTest, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Totals come from the store, go back to 0 when their mission completes and that 0 is on disk at
// once; the end-of-run save stores the totals the holder keeps.
TEST_F(MissionsTest, TotalRestartsFromZeroOnDiskWhenItsMissionCompletes) {
  GameData::SaveTotalDistance(9000);
  GameData::SaveTotalPoliceHits(4);
  GameData::SaveToDisk();

  AddMissions({"TOTAL_DISTANCE,10000", "TOTAL_POLICE_HIT,10", "NEVER,1"});
  Frames(1);
  EXPECT_EQ(missions->GetMissionProgress(0), 9000);
  EXPECT_EQ(missions->PoliceHits(), 4);
  Distance(1500);
  Missions::OnPoliceHit();
  Frames(1);
  EXPECT_TRUE(missions->IsMissionDone(0));
  EXPECT_EQ(missions->GetMissionProgress(0), 0);
  EXPECT_EQ(missions->GetMultipleRacesMissionProgress("TOTAL_DISTANCE"), 0.0f);
  {
    engine::PreferenceStore disk;
    ASSERT_TRUE(disk.Open(file_));
    EXPECT_EQ(disk.GetInt("TOTAL_DISTANCE", -1), 0);
    EXPECT_EQ(disk.GetInt("Mission0", -1), 1);
  }
  Distance(250.75f);
  GameData::SaveMissionsAttributes();
  EXPECT_EQ(GameData::LoadTotalDistance(), 250);
  EXPECT_EQ(GameData::LoadTotalPoliceHits(), 5);
}

// ---- groups -------------------------------------------------------------------------------------------

// Nothing stores the group: after a start it is rebuilt from the stored flags, one group a check.
TEST_F(MissionsTest, TwoGroupsDoneGiveX3AfterExactlyTwoChecks) {
  for (int i = 0; i < 6; ++i) GameData::SaveMissionDone(i, true);
  AddMissions({"COIN,1", "COIN,1", "COIN,1", "COIN,1", "COIN,1", "COIN,1", "NEVER,1", "RAMP,1", "RAMP,1"});
  int announced = 0;
  missions->OnMissionGroupCompleted.Add([&] { ++announced; });
  EXPECT_EQ(Missions::scoreMultiply, 1);
  const int groups[] = {1, 2, 2, 2};
  for (int g : groups) {
    Frames(1);
    EXPECT_EQ(missions->GetMissionGroup(), g);
    EXPECT_EQ(Missions::scoreMultiply, g + 1);
    EXPECT_EQ(missions->GetScoreMultiplyReward(), g + 1);
  }
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(missions->GetFirstMissionInGroup(), 6);
  EXPECT_TRUE(missions->IsMissionKeyActive("NEVER"));
  EXPECT_TRUE(missions->IsMissionKeyActive("RAMP"));
  EXPECT_FALSE(missions->IsMissionKeyActive("COIN"));  // only in the groups done
}

// Ten missions make three groups; the tenth is never active, and with all groups done nothing
// more is checked.
TEST_F(MissionsTest, MissionAfterTheLastWholeGroupIsNeverActive) {
  for (int i = 0; i < 9; ++i) GameData::SaveMissionDone(i, true);
  AddMissions({"COIN,1", "COIN,1", "COIN,1", "COIN,1", "COIN,1", "COIN,1", "COIN,1", "COIN,1", "COIN,1", "RAMP,1"});
  Frames(5);
  EXPECT_EQ(missions->maxMissionGroup, 3);
  EXPECT_TRUE(missions->AllMissionsDone());
  EXPECT_EQ(Missions::scoreMultiply, 4);
  EXPECT_FALSE(missions->IsMissionKeyActive("RAMP"));
  StartRunChecked();
  Missions::OnPlayerJumpsRamp();
  Frames(2);
  EXPECT_FALSE(missions->IsMissionDone(9));
  EXPECT_EQ(missions->GetMissionGroup(), 3);
}

// In a run: the last flag is stored at one check, the group completes at the next, and the next
// group's one-run missions count from 0 within the same run.
TEST_F(MissionsTest, GroupCompletesOneCheckAfterItsLastMissionAndCountsAfreshInTheRun) {
  AddMissions({"DISTANCE,100", "COIN,5", "RAMP,1", "DISTANCE,100", "COIN,5", "RAMP,1"});
  Frames(1);
  StartRunChecked();
  int announced = 0;
  missions->OnMissionGroupCompleted.Add([&] { ++announced; });
  Distance(100);
  Missions::AddCoins(5);
  Missions::OnPlayerJumpsRamp();
  Frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(missions->IsMissionDone(i)) << i;
  EXPECT_EQ(missions->GetMissionGroup(), 0);
  EXPECT_EQ(Missions::scoreMultiply, 1);
  Frames(1);
  EXPECT_EQ(missions->GetMissionGroup(), 1);
  EXPECT_EQ(Missions::scoreMultiply, 2);
  EXPECT_EQ(announced, 1);
  Frames(3);
  for (int i = 3; i < 6; ++i) EXPECT_FALSE(missions->IsMissionDone(i)) << i;
  EXPECT_LT(missions->GetMissionProgress(3), 100);  // only this run's few frames since
  EXPECT_EQ(missions->GetMissionProgress(4), 0);
  EXPECT_EQ(missions->GetMissionProgress(5), 0);
}

// The next run starts its one-run counters at 0; the totals carry over.
TEST_F(MissionsTest, RunStartZeroesOneRunCountersOnly) {
  AddMissions({"COIN,50", "TOTAL_POLICE_HIT,50", "NEVER,1"});
  Frames(1);
  StartRunChecked();
  Missions::AddCoins(30);
  Missions::OnPoliceHit();
  Frames(1);
  EXPECT_EQ(missions->GetMissionProgress(0), 30);
  attr->Init();  // the next run's set-up
  EXPECT_EQ(missions->GetMissionProgress(0), 0);
  EXPECT_EQ(missions->GetMissionProgress(1), 1);
}

// The groups finished in earlier sessions come back without their reward notice; a group the
// player finishes now shows it.
class MissionNoticeTest : public ScreensFixture {};

TEST_F(MissionNoticeTest, OnlyAGroupFinishedNowIsAnnounced) {
  for (int i = 0; i < 3; ++i) GameData::SaveMissionDone(i, true);
  Missions* m = engine::GameObject::Create("Missions")->AddComponent<Missions>();
  m->source = SourceOf({{"MISSIONS/A", "COIN,1"}, {"MISSIONS/B", "COIN,1"}, {"MISSIONS/C", "COIN,1"},
                        {"MISSIONS/D", "TOTAL_DISTANCE,10"}, {"MISSIONS/E", "TOTAL_POLICE_HIT,1"},
                        {"MISSIONS/F", "USE_IMPULSE,1"}});
  // The notice itself comes with the run screens; a bare object stands for it.
  engine::GameObject* hub = engine::GameObject::Create("MissionRewardHub");
  hub->SetActive(false);
  gui->missionRewardHub = hub;
  Frames(2);
  EXPECT_EQ(m->GetMissionGroup(), 1);
  EXPECT_FALSE(hub->activeInHierarchy());
  Missions::AddDistance(10);
  Missions::OnPoliceHit();
  Missions::OnPlayerUsesImpulse();
  Frames(2);
  EXPECT_EQ(m->GetMissionGroup(), 2);
  EXPECT_EQ(Missions::scoreMultiply, 3);
  EXPECT_TRUE(hub->activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
