/*
 * Checks what a collision with a road obstacle does to life, side health, speed, score, coins and
 * shield, for the player's car and for police cars. Items are placed by hand and ItemGet or
 * HitObstaclePlayer is called directly, so the positions at that moment decide between a front and
 * a side hit. Deaths are read back from the analytics log, which the fixture's SetUp empties. The
 * looped tests therefore call SetUp and TearDown for each case, so that no report, lost life or
 * used shield reaches the next one.
 */
#include <string>

#include "game/content/layers.h"
#include "game/core/sound_manager.h"
#include "game/pending/controller_enemy_random.h"
#include "game/track/obstacle_type.h"
#include "tests/game/track/items_fixture.h"

namespace game::testing {
namespace {

using Vellox::Bridge;

class ItemsObstaclesTest : public ItemsFixture {
 protected:
  // Puts an obstacle straight ahead of the car's front (front) or beside the car (side).
  void Place(Item* obstacle, bool front) {
    // In front, the obstacle's centre goes half its length past the car's front, less 0.1, so the
    // two boxes overlap slightly: an obstacle 1 long is centred 0.4 ahead. At the side it stands
    // 1.3 to the right at the car's own z. The car's position is read here, so call this after
    // frames have run.
    glm::vec3 p = car->transform()->position();
    if (front)
      obstacle->transform()->SetPosition({p.x, 0, car->GetBoxMax().z + obstacle->GetBoxSize().z * 0.5f - 0.1f});
    else
      obstacle->transform()->SetPosition({p.x + 1.3f, 0, p.z});
  }
  // Joins the first record whose category starts with "Dead_" as category|action|label, or gives
  // "" if there is none. rfind with position 0 tests the prefix only.
  std::string DeathEvent() const {
    for (const Vellox::AnalyticsRecord& r : Bridge::AnalyticsLog())
      if (r.category.rfind("Dead_", 0) == 0) return r.category + "|" + r.action + "|" + r.label;
    return "";
  }
  // Builds a police car from parts rather than from a template, in the player's lane and aheadZ in
  // front. Its trigger box is 2 long, so it reaches 1 unit either way from its centre.
  ControllerEnemyRandom* PoliceCar(float aheadZ, bool running) {
    engine::GameObject* o = engine::GameObject::Create("Police");
    o->SetTag("Enemy");
    auto* box = o->AddComponent<engine::BoxCollider>(glm::vec3(1, 1, 2), glm::vec3(0, 0.5f, 0));
    box->SetIsTrigger(true);
    auto* police = o->AddComponent<ControllerEnemyRandom>();
    police->running = running;
    police->reachingPlayer = false;
    glm::vec3 p = car->transform()->position();
    o->transform()->SetPosition({p.x, 0.1f, p.z + aheadZ});
    return police;
  }
};

// One collision and its outcome. speedLoss is speed before minus after, so slowing down is
// positive, while score and coins are gains.
struct HitCase {
  const char* what;
  const char* templateName;  // cones: Obstacle, barricade: Barricade
  bool nitro, shield, front;
  float sideHealth;
  // expected
  float life, sideHealthAfter, speedLoss, score;
  int coins;
  bool thrown;       // the obstacle flew off as a copy
  const char* dead;  // the death report, "" for none
};

TEST_F(ItemsObstaclesTest, CollisionOutcomes) {
  // The two unprotected side rows differ only in health: 1 drops to 0 and kills, 2 drops to 1 and
  // costs 2.7 of speed. Shield and nitro rows leave life and side health alone and throw the
  // obstacle.
  const HitCase cases[] = {
      {"front kills", "cones", false, false, true, 1, 0, 1, 0, 0, 0, false, "Dead_1|FrontHit|P12_Obstacle"},
      {"side on last health kills", "cones", false, false, false, 1, 0, 0, 0, 0, 0, false, "Dead_1|SideHit|P12_Obstacle"},
      {"side on full health slows", "cones", false, false, false, 2, 1, 1, 2.7f, 0, 0, false, ""},
      {"shield takes a front hit", "cones", false, true, true, 1, 1, 1, 0, 0, 0, true, ""},
      {"shield takes a side hit", "cones", false, true, false, 1, 1, 1, 0, 0, 0, true, ""},
      {"nitro smashes an obstacle", "cones", true, false, true, 1, 1, 1, 0, 50, 0, true, ""},
      {"nitro rams a barricade", "barricade", true, false, true, 1, 1, 1, 0, 500, 20, true, ""},
      {"barricade front kills", "barricade", false, false, true, 1, 0, 1, 0, 0, 0, false,
       "Dead_1|FrontHit|P12_Obstacle_Barricade"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    StartPlainRun();
    auto* obstacle = Spawn<ObstacleType>(c.templateName);
    // Shows up in the death label as "P12".
    obstacle->currentPatternIndex = 12;
    if (c.nitro) car->Sprint(7, 5);
    if (c.shield) {
      // A shield good for one hit, set before StartShield; the hit must use it up, which is
      // checked below.
      director->raceShieldHits = 1;
      car->StartShield();
    }
    attr->sideHit = c.sideHealth;
    // Taken after nitro or shield has started, so that only changes made by the collision itself
    // are counted.
    const float speed = attr->speed, score = attr->distance;
    const int coins = attr->coin;
    Place(obstacle, c.front);
    // The base rule answers "hit without a shield"; the standing obstacle always answers false.
    const bool hit = obstacle->ObstacleType::HitObstaclePlayer(car);
    EXPECT_EQ(hit, !c.nitro && !c.shield);
    EXPECT_EQ(attr->life, c.life);
    EXPECT_EQ(attr->sideHit, c.sideHealthAfter);
    EXPECT_NEAR(speed - attr->speed, c.speedLoss, 1e-4);
    EXPECT_EQ(attr->distance - score, c.score);
    EXPECT_EQ(attr->coin - coins, c.coins);
    EXPECT_EQ(DeathEvent(), c.dead);
    EXPECT_EQ(static_cast<bool>(obstacle->clon), c.thrown);
    if (c.shield) {
      EXPECT_FALSE(car->isShield);
    }
    if (c.thrown) {
      // The obstacle itself is parked at once; what flies off is the copy, which has its own layer
      // and no longer carries the "Item" tag.
      EXPECT_EQ(obstacle->transform()->position(), Item::kParking);
      EXPECT_EQ(obstacle->clon->layer(), layers::Throw);
      EXPECT_FALSE(obstacle->clon->CompareTag("Item"));
      // Two seconds are 120 frames, so 130 leave a small margin. The clon handle then reads as
      // empty.
      Frames(130);  // the copy lives 2 s
      EXPECT_FALSE(obstacle->clon);
    }
    TearDown();
  }
}

TEST_F(ItemsObstaclesTest, StandingObstacleAnswersFalseAndLabelsUnplacedAsStar) {
  StartPlainRun();
  auto* obstacle = Spawn<ObstacleType>("dumpster");
  Place(obstacle, true);
  // The answer is false although the hit kills, so callers cannot take the return value as
  // "nothing happened". No pattern index was set, which gives the "P*" label.
  EXPECT_FALSE(obstacle->HitObstaclePlayer(car));
  EXPECT_EQ(attr->life, 0);
  EXPECT_EQ(DeathEvent(), "Dead_1|FrontHit|P*_Obstacle");
  // A wreck cannot be hit twice.
  Bridge::ClearAnalyticsLog();
  attr->life = 0;
  // The log was emptied just before, so any report found now would come from this second hit.
  obstacle->ObstacleType::HitObstaclePlayer(car);
  EXPECT_EQ(DeathEvent(), "");
}

TEST_F(ItemsObstaclesTest, RampIsClimbedStrictlyInsideItsSpanAndHitOnTheEdge) {
  for (bool onEdge : {false, true}) {
    SCOPED_TRACE(onEdge ? "edge" : "inside");
    SetUp();
    StartPlainRun();
    auto* ramp = Spawn<ObstacleType>("ramp");
    ASSERT_TRUE(ramp->IsRamp());
    Place(ramp, true);
    if (onEdge) {
      // The car's x exactly on the ramp's left face.
      glm::vec3 p = car->transform()->position();
      // Place lines the ramp up with the car's x, which puts the car inside the span. Here its x
      // equals the left face exactly, and that counts as outside: the car does not climb and dies.
      car->transform()->SetPosition({ramp->GetBoxMin().x, p.y, p.z});
    }
    ramp->ItemGet(car);
    EXPECT_EQ(car->rampIn, !onEdge);
    EXPECT_EQ(attr->life, onEdge ? 0 : 1);
    TearDown();
  }
}

TEST_F(ItemsObstaclesTest, PoliceCarIsKnockedOutOnlyWithin40Ahead) {
  // One unit on either side of the limit of 40: at 39 the police car stops running, at 41 it
  // drives on. The player's life stays at 1 in both cases.
  for (float ahead : {39.0f, 41.0f}) {
    SCOPED_TRACE(ahead);
    SetUp();
    StartPlainRun();
    ControllerEnemyRandom* police = PoliceCar(ahead, true);
    auto* obstacle = Spawn<ObstacleType>("cones");
    obstacle->transform()->SetPosition(police->transform()->position() + glm::vec3(0, 0, 1.2f));
    obstacle->ItemGet(police);
    EXPECT_EQ(police->running, ahead > 40);
    EXPECT_EQ(attr->life, 1);
    TearDown();
  }
}

TEST_F(ItemsObstaclesTest, PoliceCarAsObstacleKillsOnlyWhileStanding) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running ? "running" : "standing");
    SetUp();
    StartPlainRun();
    ControllerEnemyRandom* police = PoliceCar(60, running);
    auto* enemy = police->gameObject()->AddComponent<Enemy>();
    enemy->itemType = Item::TypeItem::Obstacle;
    enemy->decreaseLife = 1;
    // Set to 4 on purpose: the expected label is still "P*", which shows that the police car does
    // not report its own index.
    enemy->currentPatternIndex = 4;
    Frames(1);
    glm::vec3 p = car->transform()->position();
    // Placed after the frame, since the cars may move during it. The box reaches 1 back from its
    // centre, so 0.9 ahead of the car's front gives an overlap of 0.1.
    police->transform()->SetPosition({p.x, 0.1f, car->GetBoxMax().z + 0.9f});
    EXPECT_TRUE(enemy->HitObstaclePlayer(car));  // no shield
    EXPECT_EQ(attr->life, running ? 1 : 0);
    // Against a running police car the player gets the side-hit flag and lives; against a standing
    // one he dies without it. The call answers true both times.
    EXPECT_EQ(car->sideHit, running);
    // A police car reports the generator's current pattern, none here.
    EXPECT_EQ(DeathEvent(), running ? "" : "Dead_1|FrontHit|P*_Obstacle");
    TearDown();
  }
}

TEST_F(ItemsObstaclesTest, NitroSmashPlaysTheHitSound) {
  // An obstacle thuds with "Hit"; a police car rammed under nitro gives its own "EnemyHit".
  for (bool police : {false, true}) {
    SCOPED_TRACE(police ? "police car" : "cones");
    SetUp();
    SoundManager* sounds = SoundManager::Create();
    StartPlainRun();
    ObstacleType* obstacle = nullptr;
    if (police) {
      auto* enemy = PoliceCar(3, false)->gameObject()->AddComponent<Enemy>();
      enemy->itemType = Item::TypeItem::Obstacle;
      obstacle = enemy;
    } else {
      obstacle = Spawn<ObstacleType>("cones");
      Place(obstacle, true);
    }
    car->Sprint(7, 5);
    const char* expected = police ? "EnemyHit" : "Hit";
    // The sound must be silent beforehand, otherwise the check after the hit would prove nothing.
    ASSERT_FALSE(sounds->audioLibrary[expected]->IsPlaying());
    obstacle->HitObstaclePlayer(car);
    EXPECT_TRUE(sounds->audioLibrary[expected]->IsPlaying());
    EXPECT_EQ(attr->life, 1);
    TearDown();
  }
}

TEST_F(ItemsObstaclesTest, TunnelWallKillsHeadOnButBouncesInsideTheTunnel) {
  struct WallCase {
    bool insideTunnel, shield;
    float life;
    bool bounced, shieldLeft;
  };
  // Outside the tunnel the wall kills, unless a shield is spent to turn the hit into a bounce.
  // Inside, the car bounces anyway, so the last row keeps its shield.
  const WallCase cases[] = {{false, false, 0, false, false}, {true, false, 1, true, false}, {false, true, 1, true, false},
                            {true, true, 1, true, true}};
  for (const WallCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.insideTunnel << c.shield);
    SetUp();
    StartPlainRun();
    auto* wall = Spawn<ObstacleType>("tunnel_wall");
    Place(wall, true);
    car->isTunnel = c.insideTunnel;
    if (c.shield) {
      director->raceShieldHits = 1;
      car->StartShield();
    }
    // Cleared so that a set flag afterwards can only come from this wall.
    car->sideHit = false;
    EXPECT_FALSE(wall->HitObstaclePlayer(car));
    EXPECT_EQ(attr->life, c.life);
    EXPECT_EQ(car->sideHit, c.bounced);
    EXPECT_EQ(car->isShield, c.shieldLeft);
    EXPECT_EQ(DeathEvent().empty(), c.life > 0);
    TearDown();
  }
}

TEST_F(ItemsObstaclesTest, RampWreckSwitchesItsGroundOffUntilTheCarIsRevived) {
  StartPlainRun();
  auto* bus = Spawn<ObstacleType>("bus_ramp");
  // Counts enabled colliders on direct children in the Ground layer. Each such child must have a
  // collider, because the result of GetComponent is used without a check.
  auto grounds = [bus] {
    int on = 0;
    for (engine::Transform* child : bus->transform()->children())
      if (child->gameObject()->layer() == layers::Ground && child->gameObject()->GetComponent<engine::Collider>()->enabled())
        ++on;
    return on;
  };
  const int all = grounds();
  // With no ground to begin with, the later comparisons would hold without testing anything.
  ASSERT_GT(all, 0);
  bus->SetDeathParameters("FrontHit");
  EXPECT_EQ(grounds(), 0);
  // SetDeathParameters was called without a collision, so the test itself tells the car which
  // object wrecked it. After the physics calls every ground collider must be on again.
  car->obstacleHit = bus->gameObject();
  car->EnablePhysics();
  car->DisablePhysics();
  EXPECT_EQ(grounds(), all);
}

}  // namespace
}  // namespace game::testing
