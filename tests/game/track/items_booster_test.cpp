/*
 * Drives the booster crate with a scripted race clock and scripted random draws, then checks when
 * it appears, which child it shows and what taking that child does. The tests write
 * director->raceTime and random->floats first, because Enable and SelectBooster read both at the
 * moment they are called. Results are read back from the itemActive flags of the crate's children
 * or from the child that SelectBooster returns. The last two tests use no crate: one builds a
 * cooldown tracker from its own table, the other checks the material choice of a car.
 */
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/booster.h"
#include "game/track/booster_manager.h"
#include "game/track/material_selector.h"
#include "tests/game/track/items_fixture.h"

namespace game::testing {
namespace {

using Kind = Item::TypeItem;

class ItemsBoosterTest : public ItemsFixture {
 protected:
  // The shipped crate: nitro 25, magnet 20, score x2 15, coin x2 15, shield 15, bill x2 10;
  // it shows on 60 percent of its placements once its cooldown (20 s) has passed.
  Booster* Crate() {
    StartPlainRun();
    auto* crate = Spawn<Booster>("booster_crate");
    // Put away after its set-up frame, so that the first Enable in a test is a fresh placement.
    crate->Disable();
    return crate;
  }
  Item* Shown(Booster* crate) {
    for (const auto& e : crate->boosterTypeProbabilities)
      if (e.item->itemActive) return e.item;
    return nullptr;
  }
  // Turns "no child active" into Kind::Null, so that tables can compare an empty crate like any
  // other result.
  Kind ShownKind(Booster* crate) {
    Item* item = Shown(crate);
    return item ? item->itemType : Kind::Null;
  }
};

// The rows share one crate and one rising clock, so their order matters: the showing at 31 causes
// the rest that blocks 45, and by 60 the 20 s are over. The blocked rows at 29 and 45 carry draws
// that would succeed, which leaves the cooldown as the reason for Null.
TEST_F(ItemsBoosterTest, CrateWaitsOneAndAHalfCooldownsThenRollsItsAppearance) {
  Booster* crate = Crate();
  struct Placement {
    float raceTime, appearance, child;
    Kind shown;
  };
  const Placement placements[] = {
      {29, 1, 1, Kind::Null},                // 1.5 x 20 s not passed yet
      {31, 61, 1, Kind::Null},               // the 60 percent roll fails
      {31, 60, 1, Kind::ItemSprint},         // shows the first child
      {45, 1, 1, Kind::Null},                // the crate rests 20 s after showing
      {60, 1, 26, Kind::ItemMagnet},         // 25 < 26 <= 45
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.raceTime);
    director->raceTime = p.raceTime;
    // The appearance roll is taken from the front, then the child roll. Assigning the whole script
    // also drops draws that a blocked row left unused.
    random->floats = {p.appearance, p.child};
    crate->Enable();
    EXPECT_EQ(ShownKind(crate), p.shown);
    EXPECT_EQ(crate->itemActive, p.shown != Kind::Null);
    crate->Disable();
  }
}

TEST_F(ItemsBoosterTest, ChildWeightsLeaveOutTheCoolingKinds) {
  Booster* crate = Crate();
  BoosterManager* manager = BoosterManager::Instance();
  director->raceTime = 100;
  // Calls SelectBooster directly, so the single scripted float is the child draw and no appearance
  // roll comes before it.
  auto draw = [&](float r) {
    random->floats = {r};
    Item* child = crate->SelectBooster();
    return child ? child->itemType : Kind::Null;
  };
  // Everything available: the weights as they stand, over 1..100.
  EXPECT_EQ(draw(25), Kind::ItemSprint);
  EXPECT_EQ(draw(26), Kind::ItemMagnet);
  EXPECT_EQ(draw(100), Kind::ItemBillMultiply);
  EXPECT_EQ(random->lastFloatMax, 100);
  // The nitro cooling down: its 25 leave the draw, which now runs over 1..75.
  manager->MarkUsed(Kind::ItemSprint, 95);
  // Marked at 95 and asked at 100, the nitro has rested only 5 s. The magnet now owns 1 to 20, so
  // a draw of 1 reaches it.
  EXPECT_EQ(draw(1), Kind::ItemMagnet);
  EXPECT_EQ(draw(75), Kind::ItemBillMultiply);
  EXPECT_EQ(random->lastFloatMax, 75);
  // A kind the cooldown table does not list is never drawn.
  manager->boosterTimeTracker.erase(Kind::ItemMagnet);
  EXPECT_EQ(draw(1), Kind::ItemMultiplyX2);
  // Every child cooling down: nothing, without drawing at all.
  for (Kind k : {Kind::ItemMultiplyX2, Kind::ItemCoinMultiplyX2, Kind::ItemShield, Kind::ItemBillMultiply})
    manager->MarkUsed(k, 95);
  // One value is left waiting in the script; its still being there afterwards proves that no draw
  // was made.
  random->floats = {1};
  EXPECT_EQ(crate->SelectBooster(), nullptr);
  EXPECT_EQ(random->floats.size(), 1u);
}

TEST_F(ItemsBoosterTest, WeightsShortOfAHundredLeaveTheRestEmpty) {
  Booster* crate = Crate();
  director->raceTime = 100;
  const float weights[] = {30, 30, 0, 0, 0, 0};
  // The array has six entries, so the crate must not have more children than that.
  for (size_t i = 0; i < crate->boosterTypeProbabilities.size(); ++i) crate->boosterTypeProbabilities[i].probability = weights[i];
  // The weights add up to 60, so 61 lies beyond the last child, while 31 falls in the second share
  // (30 < 31 <= 60).
  random->floats = {61};
  EXPECT_EQ(crate->SelectBooster(), nullptr);
  random->floats = {31};
  EXPECT_EQ(crate->SelectBooster()->itemType, Kind::ItemMagnet);
}

TEST_F(ItemsBoosterTest, PickingTheChildTakesTheWholeCrateOffTheRoad) {
  Booster* crate = Crate();
  director->raceTime = 100;
  random->floats = {1, 1};
  crate->Enable();
  Item* nitro = Shown(crate);
  ASSERT_NE(nitro, nullptr);
  // The child is taken, not the crate, yet the crate is what gets parked; the nitro stays attached
  // to it.
  nitro->ItemGet(car);
  EXPECT_TRUE(car->IsSprintActive());
  EXPECT_EQ(crate->transform()->position(), Item::kParking);
  EXPECT_EQ(nitro->transform()->parent(), crate->transform());
}

TEST_F(ItemsBoosterTest, RepeatedCooldownRowKeepsTheFirstAndTheRest) {
  engine::Log::SetStderrMuted(true);
  auto* manager = engine::GameObject::Create("Boosters")->AddComponent<BoosterManager>();
  // The table must be filled before BuildTracker reads it. The repeated row with 99 is dropped,
  // and the magnet row after it still gets in.
  manager->boosterMinCooldown = {{Kind::ItemSprint, 10}, {Kind::ItemSprint, 99}, {Kind::ItemMagnet, 5}};
  manager->BuildTracker();
  engine::Log::SetStderrMuted(false);
  ASSERT_EQ(manager->boosterTimeTracker.size(), 2u);
  EXPECT_EQ(manager->boosterTimeTracker[Kind::ItemSprint].cooldown, 10);
  EXPECT_EQ(manager->boosterTimeTracker[Kind::ItemMagnet].cooldown, 5);
}

TEST_F(ItemsBoosterTest, MaterialSelectorWithoutMaterialsLeavesTheLook) {
  engine::GameObject* o = engine::GameObject::Create("Car");
  auto* renderer = o->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create());
  const engine::MaterialPtr original = renderer->sharedMaterial();
  auto* selector = o->AddComponent<MaterialSelector>();
  selector->meshRenderer = renderer;
  selector->SelectMaterial();
  EXPECT_EQ(renderer->sharedMaterial(), original);
  auto red = engine::Material::Create(), blue = engine::Material::Create();
  selector->materials = {red, blue};
  // Picks index 1, the second material; red would mean that the draw was ignored.
  random->ints = {1};
  selector->SelectMaterial();
  EXPECT_EQ(renderer->sharedMaterial(), blue);
}

}  // namespace
}  // namespace game::testing
