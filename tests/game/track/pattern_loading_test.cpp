// Loading of the track generator: the tables it derives from the patterns, the pool sizes, the
// copies it makes and the percentages the loader bar shows frame by frame.
#include "track_fixture.h"

namespace game::testing {
namespace {

using K = Item::TypeItem;

enum ItemNo { kCoin = 1, kCone, kRamp, kEntrance, kCorridor2L, kUnusedBill };
enum BuildingNo { kStandard = 1, kCross };

class PatternLoadingTest : public TrackTest {
 protected:
  void Configure(PatternSystem& ps) {
    ps.item_Pref = {ItemTemplate("coin", K::Coin),
                    ItemTemplate("cone", K::Obstacle),
                    ItemTemplate("ramp", K::Obstacle, true),
                    ItemTemplate("entrance", K::TunnelEntrance),
                    ItemTemplate("corridor2L", K::TunnelCorridor2L),
                    ItemTemplate("bill", K::Bill)};
    ps.building_Pref = {BuildingTemplate("standard", Building::TypeBuilding::Standard),
                        BuildingTemplate("cross", Building::TypeBuilding::Cross)};
    ps.patternItem = {
        // Three coins on a driving lane; five more on a half lane do not count for the pool.
        Pattern({{kLeft, 0, kCoin}, {kLeft, 2, kCoin}, {kLeft, 4, kCoin}, {kSubLeft, 0, kCoin}, {kSubLeft, 2, kCoin},
                 {kSubLeft, 4, kCoin}, {kSubLeft, 6, kCoin}, {kSubLeft, 8, kCoin}}),
        Pattern({{kMiddle, 10, kRamp}, {kRight, 10, kCone}}),
        // Two entrance pieces list the pattern once; a second type lists it again.
        Pattern({{kMiddle, 15, kEntrance}, {kRight, 15, kEntrance}, {kLeft, 3, kCorridor2L}}),
        // A ramp and a tunnel piece standing only on half lanes make neither.
        Pattern({{kSubRight, 12, kRamp}, {kSubLeft, 12, kEntrance}}),
        // A level past the level count: listed as a tunnel pattern, its flag skipped.
        Pattern({{kMiddle, 15, kCorridor2L}}),
    };
    ps.itemPatternDifficulty = {0, 1, 2, 1, 7};
    ps.difficultyTimeMin = {30, 60};
    ps.difficultyTimeMax = {40, 80};
    ps.patternBuilding = {Buildings({kStandard, kStandard, kStandard}, {}),
                          Buildings({kCross, kStandard}, {kCross}),  // two crossroads, listed once
                          Buildings({}, {kStandard})};
  }
};

TEST_F(PatternLoadingTest, DerivesTunnelRampAndCrossroadTables) {
  engine::Log::SetStderrMuted(true);  // the out-of-range level is logged
  PatternSystem* ps = LoadedGenerator([this](PatternSystem& p) { Configure(p); });
  engine::Log::SetStderrMuted(false);
  ASSERT_TRUE(ps->loadingComplete);

  using T = TunnelType;
  std::map<const T*, std::vector<int>> expected{{&T::ThreeLanesEntrance, {2}}, {&T::TwoLanesLeftCorridor, {2, 4}}};
  for (const T* type : T::AllTypes) {
    SCOPED_TRACE(TypeItemName(type->ItemKind()));
    EXPECT_EQ(ps->tunnelPatternIndexesByTunnelType[type], expected[type]);
    std::vector<bool> flags(3, false);
    if (!expected[type].empty()) flags[2] = true;  // both listed types meet level 2 (pattern 2)
    EXPECT_EQ(ps->tunnelTypesAvailableForEachDifficulty[type], flags);
  }
  EXPECT_EQ(ps->patternRampIndex, std::vector<int>({1}));
  EXPECT_EQ(ps->patternCrossIndex, std::vector<int>({1}));
}

TEST_F(PatternLoadingTest, PoolSizesCountTheDrivingLanesOnly) {
  PatternSystem* ps = LoadedGenerator([this](PatternSystem& p) {
    engine::Log::SetStderrMuted(true);
    Configure(p);
  });
  engine::Log::SetStderrMuted(false);
  // Most copies in one pattern on the three lanes x 4 floors + 1; an unused template gets 1.
  EXPECT_EQ(ps->amountItemSpawn, std::vector<int>({13, 5, 5, 9, 5, 1}));
  EXPECT_EQ(ps->amountBuildingSpawn, std::vector<int>({13, 9}));
  EXPECT_EQ(ps->item_Obj.size(), 38u);
  ASSERT_EQ(ps->item_Type_Script.size(), 6u);
  EXPECT_EQ(ps->item_Type_Script[0].itemList.size(), 13u);
}

// Copies carry the template's number, not its name, and wait parked and switched off; the
// floors stay on at the parking position.
TEST_F(PatternLoadingTest, CopiesAreNamedParkedAndNumbered) {
  PatternSystem* ps = LoadedGenerator([this](PatternSystem& p) {
    engine::Log::SetStderrMuted(true);
    Configure(p);
  });
  engine::Log::SetStderrMuted(false);
  const engine::GameObject* third = ps->building_Obj[static_cast<size_t>(ps->amountBuildingSpawn[0]) + 2];
  EXPECT_EQ(third->name(), "Building[1][2]");
  EXPECT_EQ(ps->building_Script[static_cast<size_t>(ps->amountBuildingSpawn[0]) + 2]->buildIndex, 1);
  for (engine::GameObject* o : ps->item_Obj) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform()->position(), PatternSystem::posStart);
  }
  EXPECT_EQ(ps->item_Obj[13]->name(), "Item[1][0]");
  EXPECT_EQ(ps->item_Obj[13]->GetComponent<Item>()->itemID, 2);
  ASSERT_EQ(ps->queneFloor.size(), 4u);
  for (const auto& floor : ps->queneFloor) {
    EXPECT_TRUE(floor->floorObj->activeSelf());
    EXPECT_EQ(floor->floorObj->transform()->position(), PatternSystem::posStart);
    EXPECT_EQ(floor->floorItemSlotClass->floor_Slot_SubRight.size(), 31u);
    EXPECT_EQ(floor->floorClass->floor_Slot_Left.size(), 8u);
  }
  ASSERT_NE(ps->colSpawnCheck, nullptr);
  EXPECT_EQ(ps->colSpawnCheck->headParent.get(), ps->spawnObj_Obj);
}

TEST_F(PatternLoadingTest, PercentagesJumpOneFrameApartAndCompletionFollows) {
  PatternSystem* ps = engine::GameObject::Create("PatternSystemManager")->AddComponent<PatternSystem>();
  ps->floor_Pref = FloorTemplate();
  ps->spawnObj_Pref = SpawnTemplate();
  engine::Log::SetStderrMuted(true);
  Configure(*ps);
  int raisedAtFrame = -1, frame = 0;
  bool completeWhenRaised = true;
  ps->OnLoadingComplete.Add([&] {
    raisedAtFrame = frame;
    completeWhenRaised = ps->loadingComplete;
  });
  std::vector<float> percents;
  std::vector<bool> complete;
  for (frame = 1; frame <= 5; ++frame) {
    Frames(1);
    percents.push_back(ps->GetLoadingPercent());
    complete.push_back(ps->GetLoadingComplete());
  }
  engine::Log::SetStderrMuted(false);
  EXPECT_EQ(percents, std::vector<float>({3, 9, 100, 100, 100}));
  EXPECT_EQ(complete, std::vector<bool>({false, false, false, true, true}));
  EXPECT_EQ(raisedAtFrame, 3);
  EXPECT_FALSE(completeWhenRaised);
}

TEST_F(PatternLoadingTest, RebuildAskedBeforeLoadingHappensOnceLoaded) {
  PatternSystem* ps = engine::GameObject::Create("PatternSystemManager")->AddComponent<PatternSystem>();
  ps->floor_Pref = FloorTemplate();
  ps->spawnObj_Pref = SpawnTemplate();
  ps->Reseted();  // the race director resets the street before the pools exist
  Frames(5);
  ASSERT_TRUE(ps->loadingComplete);
  ASSERT_EQ(ps->queneFloor.size(), 4u);
  EXPECT_FLOAT_EQ(ps->queneFloor[0]->floorObj->transform()->position().z, 32);
  EXPECT_FLOAT_EQ(ps->spawnObj_Obj->transform()->position().z, 64);
}

}  // namespace
}  // namespace game::testing
