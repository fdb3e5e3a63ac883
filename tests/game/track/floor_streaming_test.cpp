// The street of four floors: the layout after a rebuild, the trigger passes that move the
// rearmost floor to the front, placement from the pools, hand-back and floor materials.
#include <set>

#include "track_fixture.h"

namespace game::testing {
namespace {

using K = Item::TypeItem;

enum ItemNo { kCoin = 1, kCone, kEntrance, kExit };

class FloorStreamingTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    MakeCar();
  }
  void MakeCar() {
    car = engine::GameObject::Create("Car");
    ColliderSpawnCheck::SetPlayer(car);
  }
  // A fresh world for the next case of a table.
  void Restart() {
    engine::World::Get().Reset();
    MakeRace();
    MakeCar();
  }

  // Pattern 0: a coin and a cone; 1 and 2: tunnel entrance and exit; 3: the tutorial step.
  PatternSystem* Street(std::function<void(PatternSystem&)> extra = nullptr) {
    return LoadedGenerator([&](PatternSystem& ps) {
      ps.item_Pref = {ItemTemplate("coin", K::Coin), ItemTemplate("cone", K::Obstacle),
                      ItemTemplate("entrance", K::TunnelEntrance), ItemTemplate("exit", K::TunnelExit)};
      ps.building_Pref = {BuildingTemplate("house", Building::TypeBuilding::Standard)};
      ps.patternItem = {Pattern({{kMiddle, 15, kCoin, 0.5f}, {kLeft, 3, kCone}}), Pattern({{kMiddle, 15, kEntrance}}),
                        Pattern({{kMiddle, 15, kExit}}), Pattern({{kRight, 10, kCoin}})};
      ps.itemPatternDifficulty = {0, 0, 0};
      ps.tutorialPattern = {{3}, {3}, {3}, {3}, {3}, {3}};
      ps.patternBuilding = {Buildings({1}, {0, 1})};
      if (extra) extra(ps);
    });
  }

  // Drives the car to z and lets the streaming step finish.
  void DriveTo(float z) {
    car->transform()->SetPosition({0, 0, z});
    Frames(6);
  }

  static bool CarriesItems(const QueueFloor& floor) { return !floor.getItem.empty(); }

  engine::GameObject* car = nullptr;
};

TEST_F(FloorStreamingTest, InitialFloorsCarryItemsByRunKind) {
  struct Case {
    const char* name;
    int saveMeCount;
    bool tutorial;
    std::vector<bool> items;
  };
  const Case cases[] = {
      {"new run", 0, false, {false, false, true, true}},  // 152, then one empty request
      {"after a revive", 1, false, {false, false, false, false}},
      {"tutorial", 0, true, {false, true, true, true}},  // the first request is empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PatternSystem* ps = Street();
    attributes->saveMeCount = c.saveMeCount;
    director->tutorial = c.tutorial;
    ps->Reseted();
    Frames(1);
    ASSERT_EQ(ps->queneFloor.size(), 4u);
    std::vector<bool> items;
    for (size_t n = 0; n < 4; ++n) {
      items.push_back(CarriesItems(*ps->queneFloor[n]));
      EXPECT_FLOAT_EQ(ps->queneFloor[n]->floorObj->transform()->position().z, 32.0f * static_cast<float>(n + 1));
    }
    EXPECT_EQ(items, c.items);
    if (c.tutorial) {
      EXPECT_EQ(ps->queneFloor[1]->getItem.front()->currentPatternIndex, 3);
    }
    EXPECT_FLOAT_EQ(ps->posFloorLast.z, 160);
    EXPECT_FLOAT_EQ(ps->spawnObj_Obj->transform()->position().z, 64);
    Restart();
  }
}

TEST_F(FloorStreamingTest, EachPassMovesTheRearmostFloorToTheFront) {
  PatternSystem* ps = Street();
  ps->Reseted();
  Frames(2);
  std::vector<engine::GameObject*> order;
  for (auto& f : ps->queneFloor) order.push_back(f->floorObj.get());
  const size_t totalCoins = ps->amountItemSpawn[0];
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(::testing::Message() << "pass " << k);
    DriveTo(32.0f * static_cast<float>(k + 1));  // the k-th trigger point
    engine::GameObject* moved = order[static_cast<size_t>((k - 1) % 4)];
    EXPECT_FLOAT_EQ(moved->transform()->position().z, 32.0f * static_cast<float>(k + 4));
    EXPECT_EQ(ps->queneFloor.back()->floorObj.get(), moved);
    EXPECT_FLOAT_EQ(ps->spawnObj_Obj->transform()->position().z, 32.0f * static_cast<float>(k + 2));
    ASSERT_EQ(ps->queneFloor.size(), 4u);
    for (size_t n = 1; n < 4; ++n)
      EXPECT_FLOAT_EQ(ps->queneFloor[n]->floorObj->transform()->position().z -
                          ps->queneFloor[n - 1]->floorObj->transform()->position().z,
                      32);
    // Every coin is either placed on a floor or waiting in its free list.
    size_t placed = 0;
    for (auto& f : ps->queneFloor)
      for (Item* it : f->getItem)
        if (it->itemID == kCoin) {
          ++placed;
          EXPECT_TRUE(it->itemActive);
          EXPECT_EQ(it->transform()->parent(), f->floorObj->transform());
        }
    EXPECT_EQ(placed + ps->item_Type_Script[0].itemList.size(), totalCoins);
  }
  EXPECT_TRUE(ps->updateFloorEnded);
}

TEST_F(FloorStreamingTest, PlacesItemsAndBuildingsOnTheirSlots) {
  PatternSystem* ps = Street();
  ps->Reseted();
  Frames(1);
  const QueueFloor& floor = *ps->queneFloor[2];
  ASSERT_EQ(floor.getItem.size(), 2u);
  // Lanes are placed left to right: the cone of the left lane's slot 3 (z 12) comes first;
  // slot 15 of the middle lane is the floor's centre, and the pattern's height is added.
  EXPECT_EQ(floor.getItem[0]->transform()->localPosition(), glm::vec3(-1.8f, 0, 12));
  EXPECT_EQ(floor.getItem[1]->transform()->localPosition(), glm::vec3(0, 0.5f, 0));
  EXPECT_EQ(floor.getItem[1]->currentPatternIndex, 0);
  EXPECT_TRUE((*floor.floorItemSlotClass->GetFloorItemSlotOn(&RoadLane::middle))[15]);
  ASSERT_EQ(ps->item_Obstacle_Active.size(), 2u);  // the cones of floors 2 and 3
  // Buildings: left slot 0 at z 12 turned round, right slot 1 at z 12.
  ASSERT_EQ(floor.getBuilding.size(), 2u);
  Building* left = floor.getBuilding[0];
  Building* right = floor.getBuilding[1];
  EXPECT_EQ(left->transform()->localPosition(), glm::vec3(-3, 0, 12));
  EXPECT_NEAR(left->transform()->eulerAngles().y, 180, 1e-3);
  EXPECT_EQ(right->transform()->localPosition(), glm::vec3(3, 0, 12));
  EXPECT_TRUE(left->buildingActive);
  EXPECT_TRUE(left->gameObject()->activeInHierarchy());
}

TEST_F(FloorStreamingTest, ExhaustedPoolLeavesSlotsEmpty) {
  // One coin on a driving lane sizes the pool at 5; five more on a half lane ask for more.
  PatternSystem* ps = Street([](PatternSystem& p) {
    p.patternItem[3] = Pattern({{kLeft, 2, kCoin}, {kSubLeft, 4, kCoin}, {kSubLeft, 6, kCoin}, {kSubLeft, 8, kCoin},
                                {kSubLeft, 10, kCoin}, {kSubLeft, 12, kCoin}});
    p.patternItem[0] = Pattern({{kLeft, 3, kCone}});
  });
  ASSERT_EQ(ps->amountItemSpawn[0], 5);
  director->tutorial = true;
  ps->Reseted();
  Frames(1);
  size_t coins = 0;
  for (auto& f : ps->queneFloor) coins += f->getItem.size();
  EXPECT_EQ(coins, 5u);
  EXPECT_TRUE(ps->item_Type_Script[0].itemList.empty());
  EXPECT_EQ(ps->queneFloor[1]->getItem.size(), 5u);
  EXPECT_TRUE(ps->queneFloor[2]->getItem.empty());
}

TEST_F(FloorStreamingTest, RebuildDuringAStreamingStepKeepsEveryFloor) {
  PatternSystem* ps = Street();
  ps->Reseted();
  Frames(2);
  car->transform()->SetPosition({0, 0, 64});
  for (int i = 0; i < 5 && ps->queneFloor.size() == 4; ++i) Frames(1);
  ASSERT_EQ(ps->queneFloor.size(), 3u);  // one floor is out of the queue, mid-step
  ps->Reseted();
  car->transform()->SetPosition({0, 0, 0});
  Frames(3);
  ASSERT_EQ(ps->queneFloor.size(), 4u);
  std::set<float> positions;
  for (auto& f : ps->queneFloor) positions.insert(f->floorObj->transform()->position().z);
  EXPECT_EQ(positions, (std::set<float>{32, 64, 96, 128}));
  EXPECT_TRUE(ps->updateFloorEnded);
}

TEST_F(FloorStreamingTest, TunnelFloorsGetTunnelAndTransitionMaterials) {
  auto theme = [](float g) { return engine::Material::Create("Street", {g, g, g, 1}); };
  auto selector = std::make_shared<FloorMaterialSelector>();
  selector->tunnelFloorMaterial = theme(0.1f);
  selector->defaultFloor = {theme(0.9f), theme(0.8f), nullptr, nullptr};
  selector->floorMaterialsByTheme = {{theme(0.5f), theme(0.45f), nullptr, nullptr},
                                     {theme(0.6f), theme(0.65f), nullptr, nullptr},
                                     {theme(0.7f), nullptr, nullptr, nullptr}};
  PatternSystem* ps = Street([&](PatternSystem& p) {
    p.floorMaterialSelector = selector;
    p.patternBuilding = {SetBuilding()};
  });
  ps->Reseted();
  Frames(2);
  auto materials = [](const QueueFloor& f) {
    std::vector<engine::Material*> out;
    for (auto* r : f.floorObj->GetComponentsInChildren<engine::MeshRenderer>()) out.push_back(r->sharedMaterial().get());
    return out;
  };
  // A plain floor of theme 0: every piece the theme's street.
  for (engine::Material* m : materials(*ps->queneFloor[0])) EXPECT_EQ(m, selector->floorMaterialsByTheme[0].defaultMaterial.get());

  // The entrance into theme 2 from theme 1: tunnel, the first piece the mouth of theme 1.
  ps->makeTunnel = ps->makeTunnelEntrance = true;
  ps->theme = 2;
  ps->lastTheme = 1;
  DriveTo(64);
  std::vector<engine::Material*> entrance = materials(*ps->queneFloor.back());
  EXPECT_EQ(entrance[0], selector->floorMaterialsByTheme[1].transitionWithTunnelMaterial.get());
  EXPECT_EQ(entrance[1], selector->tunnelFloorMaterial.get());
  EXPECT_EQ(entrance[2], selector->tunnelFloorMaterial.get());

  // The exit, forced after 10 s: the last piece the mouth of theme 2 (theme 2 has none: the default's).
  director->raceTime = 12;
  DriveTo(96);
  std::vector<engine::Material*> exit = materials(*ps->queneFloor.back());
  EXPECT_EQ(exit[0], selector->tunnelFloorMaterial.get());
  EXPECT_EQ(exit[2], selector->defaultFloor.transitionWithTunnelMaterial.get());
  EXPECT_EQ(ps->lastTheme, 2);
  EXPECT_FALSE(ps->makeTunnel);
}

TEST_F(FloorStreamingTest, HandBackParksItemsAndBuildings) {
  PatternSystem* ps = Street();
  ps->Reseted();
  Frames(1);
  QueueFloor& rearmost = *ps->queneFloor[2];
  std::vector<Item*> items = rearmost.getItem;
  ps->Reseted();  // every floor hands back, then the layout lays the street anew
  for (Item* it : items) {
    const bool placedAgain = std::any_of(ps->queneFloor.begin(), ps->queneFloor.end(), [it](const auto& f) {
      return std::find(f->getItem.begin(), f->getItem.end(), it) != f->getItem.end();
    });
    if (placedAgain) continue;
    EXPECT_FALSE(it->itemActive);
    EXPECT_EQ(it->transform()->parent(), nullptr);
    EXPECT_EQ(it->transform()->position(), PatternSystem::posStart);
  }
  EXPECT_EQ(ps->item_Obstacle_Active.size(), 2u);  // removed on hand-back, added again on placement
}

}  // namespace
}  // namespace game::testing
