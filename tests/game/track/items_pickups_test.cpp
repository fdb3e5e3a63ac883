/*
 * Checks what each kind of pick-up gives when it is taken: bonuses, balances, sprint, and when
 * bills and magic boxes may show. Most tests start a plain run, spawn an item from its template,
 * set it live in front of the car and call ItemGet directly, so no collision is needed; the coin
 * flight and magnet tests let frames run instead. Race time, the tutorial flag and the random
 * rolls are written by hand before a placement, which makes each outcome exact. An item that was
 * taken is recognised by its position, Item::kParking.
 */
#include <climits>
#include <climits>
#include <string>
#include <vector>

#include "game/pending/controller_enemy_random.h"
#include "game/screens/gui_controller.h"
#include "game/track/collectables.h"
#include "tests/game/track/items_fixture.h"

namespace game::testing {
namespace {

class ItemsPickupsTest : public ItemsFixture {
 protected:
  // Places a pick-up just ahead of the car's front, live.
  void PlaceLive(Item* item) {
    glm::vec3 p = car->transform()->position();
    // The gap of 0.2 is measured from the front of the car's box, not from its centre, so the item
    // starts outside the box.
    item->transform()->SetPosition({p.x, 0, car->GetBoxMax().z + 0.2f});
    item->SetItemActive(true);
  }
};

TEST_F(ItemsPickupsTest, BoosterBonusIsPaidOnceOrTwiceAndNeverInTheTutorial) {
  struct BonusCase {
    const char* templateName;
    float bonus;
    const char* lastText;
  };
  // The magnet and the coin and bill multipliers pay the item bonus in the pick-up and again
  // in the booster start; the score multiplier's second payment is already multiplied.
  const BonusCase cases[] = {{"magnet", 200, "ITEM\n+100"},  {"coin_x2", 200, "ITEM\n+100"}, {"bill_x2", 200, "ITEM\n+100"},
                             {"score_x2", 300, "ITEM\n+200"}, {"nitro", 100, "ITEM\n+100"},   {"shield", 100, "ITEM\n+100"}};
  for (bool tutorial : {false, true}) {
    for (const BonusCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.templateName << (tutorial ? " tutorial" : ""));
      // The framework has already run SetUp once for the test, and its own TearDown follows the
      // last one here, so both must stand being repeated. A fresh run per case keeps one bonus
      // from affecting the next.
      SetUp();
      StartPlainRun();
      director->tutorial = tutorial;
      auto* pickup = Spawn<CollectableType>(c.templateName);
      PlaceLive(pickup);
      GUIController::Instance()->lastText.clear();
      const float before = attr->distance;
      pickup->ItemGet(car);
      // Two payments of 100 make 200; for score_x2 the second is doubled, so 100 + 200 = 300. The
      // text compared below is that of the last payment only.
      EXPECT_EQ(attr->distance - before, tutorial ? 0 : c.bonus);
      if (!tutorial) {
        EXPECT_EQ(GUIController::Instance()->lastText, c.lastText);
      }
      // Checked for the tutorial too: the item is used up even when it pays nothing.
      EXPECT_EQ(pickup->transform()->position(), Item::kParking);
      TearDown();
    }
  }
}

TEST_F(ItemsPickupsTest, OnlyThePlayersOwnCarPicksUp) {
  StartPlainRun();
  engine::GameObject* o = engine::GameObject::Create("Police");
  auto* police = o->AddComponent<ControllerEnemyRandom>();
  auto* nitro = Spawn<CollectableType>("nitro");
  PlaceLive(nitro);
  nitro->ItemGet(police);
  EXPECT_FALSE(car->IsSprintActive());
  // The refused item must stay on the road, since the same one is then given to the car.
  EXPECT_NE(nitro->transform()->position(), Item::kParking);
  nitro->ItemGet(car);
  EXPECT_TRUE(car->IsSprintActive());
}

TEST_F(ItemsPickupsTest, MultiplierKindFollowsItsFactor) {
  StartPlainRun();
  EXPECT_EQ(Spawn("score_x5")->itemType, Item::TypeItem::ItemMultiplyX5);
  EXPECT_EQ(Spawn("coin_x10")->itemType, Item::TypeItem::ItemCoinMultiplyX10);
  // Another factor keeps the template's kind.
  engine::GameObject* o = engine::GameObject::Create("odd");
  auto* odd = o->AddComponent<ScoreMultiplier>();
  odd->itemType = Item::TypeItem::ItemMultiplyX2;
  odd->itemEffectValue = 3;
  Frames(1);
  EXPECT_EQ(odd->itemType, Item::TypeItem::ItemMultiplyX2);
}

TEST_F(ItemsPickupsTest, CoinsCountDoubleAndPoliceNearThePlayerTakeThem) {
  StartPlainRun();
  auto* coin = Spawn<Coin>("coin");
  PlaceLive(coin);
  coin->ItemGet(car);
  EXPECT_EQ(attr->coin, 2);
  // The two distances lie either side of 50: at 30 the police car takes the coin, at 60 the coin
  // stays. The player's count remains 2 in both cases.
  for (float distance : {30.0f, 60.0f}) {
    SCOPED_TRACE(distance);
    engine::GameObject* o = engine::GameObject::Create("Police");
    auto* police = o->AddComponent<ControllerEnemyRandom>();
    o->transform()->SetPosition(car->transform()->position() + glm::vec3(0, 0, distance));
    auto* other = Spawn<Coin>("coin");
    other->transform()->SetPosition(o->transform()->position());
    other->ItemGet(police);
    EXPECT_EQ(other->transform()->position() == Item::kParking, distance < 50);
    EXPECT_EQ(attr->coin, 2);
  }
}

TEST_F(ItemsPickupsTest, FlyingCoinIsPickedUpOnce) {
  // Met by the car's own trigger on the way, or reaching the car's box at the end of the flight.
  for (float ahead : {0.1f, 8.0f}) {
    SCOPED_TRACE(ahead);
    SetUp();
    StartPlainRun();
    auto* coin = Spawn<Coin>("coin");
    glm::vec3 p = car->transform()->position();
    coin->transform()->SetPosition({p.x, 0, car->GetBoxMax().z + ahead});
    coin->Enable();
    coin->StartRoutine("UseAbsorb", coin->UseAbsorb(engine::Ref<Controller>(car)));
    EXPECT_TRUE(coin->useAbsorb);
    Frames(120);
    // One coin is worth 2, so a 4 here would mean that the trigger and the end of the flight had
    // both paid.
    EXPECT_EQ(attr->coin, 2);
    EXPECT_FALSE(coin->useAbsorb);
    EXPECT_EQ(coin->transform()->position(), Item::kParking);
    TearDown();
  }
}

TEST_F(ItemsPickupsTest, MagnetPullsTheCoinsOfTheNextLane) {
  StartPlainRun();
  std::vector<Coin*> coins;
  for (int i = 0; i < 3; ++i) {
    auto* coin = Spawn<Coin>("coin");
    // The coins stand 1.8 to the side, at 6, 7.5 and 9 ahead.
    coin->transform()->SetPosition(car->transform()->position() + glm::vec3(1.8f, 0, 6.0f + 1.5f * static_cast<float>(i)));
    coin->Enable();
    coins.push_back(coin);
  }
  Frames(30);
  EXPECT_EQ(attr->coin, 0);  // out of reach in the next lane
  car->Magnet(10);
  Frames(90);
  // Three coins at 2 each.
  EXPECT_EQ(attr->coin, 6);
  for (Coin* coin : coins) EXPECT_EQ(coin->transform()->position(), Item::kParking);
}

TEST_F(ItemsPickupsTest, BillShowsByOddsAndThenRestsAMinute) {
  StartPlainRun();
  auto* bill = Spawn<Bill>("bill");
  struct Placement {
    float raceTime;
    int roll;
    bool shown;
  };
  // Odds 50: a roll of 49 shows, 50 does not; after one shows, none for 60 s of race.
  const Placement placements[] = {{20.5f, 50, false}, {20.5f, 49, true}, {40, 0, false}, {80.4f, 0, false}, {80.6f, 0, true}};
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.raceTime);
    // The rest is counted from the bill shown at 20.5: 80.4 is 59.9 s later and refused, 80.6 is
    // 60.1 s later and allowed. The roll of 0 passes the odds in both, so only the time decides.
    director->raceTime = p.raceTime;
    random->ints = {p.roll};
    bill->Enable();
    EXPECT_EQ(bill->itemActive, p.shown);
    EXPECT_EQ(bill->gameObject()->activeSelf(), p.shown);
    // Switched off so that the next Enable is a new placement with its own roll.
    bill->Disable();
  }
  // A picked-up bill pays value x bill factor and reports the balance.
  director->raceTime = 200;
  director->billMultiplyValue = 2;
  random->ints = {0};
  bill->Enable();
  PlaceLive(bill);
  bill->ItemGet(car);
  EXPECT_EQ(attr->bill, 2);
  const Vellox::AnalyticsRecord& last = Vellox::Bridge::AnalyticsLog().back();
  // The action holds the amount gained and the label the new balance; they match because this is
  // the first bill of the run.
  EXPECT_EQ(last.category + "|" + last.action + "|" + last.label, "BucksBalanceChange|Gameplay+2|2");
}

TEST_F(ItemsPickupsTest, HugeValuesStopAtTheLargestBalance) {
  StartPlainRun();
  director->coinMultiplyValue = 10;
  director->billMultiplyValue = 3;
  auto* coin = Spawn<Coin>("coin");
  auto* bill = Spawn<Bill>("bill");
  coin->value = 100000000;  // x 10 x 2 per pick-up: the second one passes the int range
  // Times 3 this passes the int range on the first pick-up already, so the product must be limited
  // as well as the sum.
  bill->value = INT_MAX / 2;
  director->raceTime = 200;
  for (int pick = 0; pick < 2; ++pick) {
    SCOPED_TRACE(pick);
    PlaceLive(coin);
    coin->ItemGet(car);
    random->ints = {0};
    bill->Enable();
    // On the second pass race time is still 200, within the bill's rest, so PlaceLive sets it live
    // whatever Enable decided.
    PlaceLive(bill);
    bill->ItemGet(car);
  }
  EXPECT_EQ(attr->coin, INT_MAX);
  EXPECT_EQ(attr->bill, INT_MAX);
}

TEST_F(ItemsPickupsTest, MagicBoxIsFoundOncePerRun) {
  StartPlainRun();
  auto* box = Spawn<MagicBox>("magic_box");
  // Makes one placement at the given race time with a roll of 0 and returns whether the box
  // showed.
  auto place = [&](float raceTime) {
    director->raceTime = raceTime;
    random->ints = {0};
    box->Disable();
    box->Enable();
    return box->itemActive;
  };
  EXPECT_TRUE(place(21));
  EXPECT_FALSE(place(50));  // a minute between boxes
  // 69 s after the box at 21. Had the refused try at 50 restarted the minute, only 40 s would have
  // passed.
  EXPECT_TRUE(place(90));   // the missed ones do not count
  PlaceLive(box);
  box->ItemGet(car);
  EXPECT_EQ(director->magicBoxCount, 1);
  // 110 s after the last box, so the refusal comes from the box already found, not from the wait.
  EXPECT_FALSE(place(200));
  director->tutorial = true;
  // The tutorial lifts the limit of one box per run.
  EXPECT_TRUE(place(201));
}

}  // namespace
}  // namespace game::testing
