// Rays and overlap queries: masks, triggers, origins inside colliders, one-collider rays,
// positions set this frame, inactive and disabled colliders, bounds.
#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsQueries : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    floor_ = Box("floor", {0, -0.5f, 0}, {10, 1, 100}, false);  // top at y = 0
    coin_ = GameObject::Create("coin");
    coin_->transform()->SetPosition({0, 1, 5});
    coin_->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
    // Coin and wall get layers of their own so that masks can pick them apart: 1 << 18 selects
    // only the coin, ~(1 << 19) everything but the wall.
    coin_->SetLayer(18);
    wall_ = Box("wall", {0, 1, 10}, {4, 2, 1}, false);  // front face at z = 9.5
    wall_->SetLayer(19);
  }
  GameObject* floor_ = nullptr;
  GameObject* coin_ = nullptr;
  GameObject* wall_ = nullptr;
};

TEST_F(PhysicsQueries, RaycastHonoursMaskTriggersDistanceAndOriginInside) {
  const glm::vec3 fwd(0, 0, 1), back(0, 0, -1), down(0, -1, 0);
  const int all = kAllLayers, noWall = ~(1 << 19), coinOnly = 1 << 18;
  struct Case {
    const char* label;
    glm::vec3 origin, dir;
    float maxDistance;
    int mask;
    QueryTriggers triggers;
    const char* hit;  // nullptr: no hit
    float distance;
    glm::vec3 normal;
  };
  // A collider that contains the origin is not hit. From the wall's centre at z = 10 going back,
  // the first hit is the coin's far side at 5.5, so the distance is 4.5 and the normal points
  // along +z. From the coin's centre at z = 5, the wall's face is 9.5 - 5 = 4.5 away.
  const Case cases[] = {
      {"solid only by default", {0, 1, 0}, fwd, Physics::kInfinity, all, QueryTriggers::UseGlobal, "wall", 9.5f, back},
      {"triggers on", {0, 1, 0}, fwd, Physics::kInfinity, all, QueryTriggers::Collide, "coin", 4.5f, back},
      {"mask skips the wall", {0, 1, 0}, fwd, Physics::kInfinity, noWall, QueryTriggers::Ignore, nullptr, 0, {}},
      {"mask of triggers, triggers off", {0, 1, 0}, fwd, 50, coinOnly, QueryTriggers::Ignore, nullptr, 0, {}},
      {"mask of triggers, triggers on", {0, 1, 0}, fwd, 50, coinOnly, QueryTriggers::Collide, "coin", 4.5f, back},
      {"too short", {0, 1, 0}, fwd, 9.4f, all, QueryTriggers::Ignore, nullptr, 0, {}},
      {"down onto the floor", {0, 1, 2}, down, 3, all, QueryTriggers::Ignore, "floor", 1.0f, {0, 1, 0}},
      {"unnormalised direction", {0, 1, 2}, {0, -5, 0}, 3, all, QueryTriggers::Ignore, "floor", 1.0f, {0, 1, 0}},
      {"origin inside the wall", {0, 1, 10}, back, 50, all, QueryTriggers::Collide, "coin", 4.5f, fwd},
      {"origin inside the coin", {0, 1, 5}, fwd, 50, all, QueryTriggers::Collide, "wall", 4.5f, back},
      {"origin inside the floor", {0, -0.5f, 2}, {0, 1, 0}, 5, all, QueryTriggers::Ignore, nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.dir, c.maxDistance, c.mask, &hit, c.triggers);
    ASSERT_EQ(got, c.hit != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider->name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    // Distance is in world units whatever the length of the direction: {0, -5, 0} from height 1
    // still reports 1.0, not 0.2.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.dir) * c.distance)), 0.0f, 2e-3f);
    // The dot product of two unit vectors is near 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f);
    EXPECT_EQ(hit.transform, hit.collider->transform());
  }

  // Set after the table, whose first case relies on UseGlobal skipping triggers.
  Physics::SetQueriesHitTriggers(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, fwd, &hit));
  EXPECT_EQ(hit.collider->name(), "coin") << "UseGlobal follows the global switch";

  // Hits are expected nearest first: the coin at 4.5, then the wall at 9.5.
  auto hits = Physics::RaycastAll({0, 1, 0}, fwd, 50, all, QueryTriggers::Collide);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->name(), "coin");
  EXPECT_EQ(hits[1].collider->name(), "wall");
}

TEST_F(PhysicsQueries, RaysSeeThisFramesMovesAndNeverInactiveOrDisabledColliders) {
  wall_->transform()->SetPosition({0, 1, 3});  // no step in between
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 50, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 2.5f, 2e-3f);

  wall_->SetActive(false);
  // With the wall out, nothing else can answer: the coin is a trigger, skipped by default, and the
  // floor lies below the ray. A hit could only come from the wall.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 50));
  wall_->SetActive(true);
  wall_->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 50));
  wall_->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 50));

  // A ray against one collider ignores what stands in front and the trigger flag.
  auto* coin = coin_->GetComponent<Collider>();
  // Back behind the coin, so the wall's own ray has something in front of it to ignore.
  wall_->transform()->SetPosition({0, 1, 10});
  ASSERT_TRUE(wall_->GetComponent<Collider>()->Raycast({0, 1, 0}, {0, 0, 1}, 50, &hit));
  EXPECT_NEAR(hit.distance, 9.5f, 2e-3f);
  ASSERT_TRUE(coin->Raycast({0, 1, 0}, {0, 0, 1}, 50, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
  EXPECT_FALSE(coin->Raycast({0, 1, 5}, {0, 0, 1}, 50, &hit)) << "origin inside";
  EXPECT_FALSE(coin->Raycast({0, 1, 0}, {0, 0, -1}, 50, &hit));
  coin_->SetActive(false);
  EXPECT_FALSE(coin->Raycast({0, 1, 0}, {0, 0, 1}, 50, &hit));
}

TEST_F(PhysicsQueries, OverlapQueriesFindCollidersForSpawnChecks) {
  auto found = Physics::OverlapSphere({0, 1, 5}, 0.2f, kAllLayers, QueryTriggers::Collide);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name(), "coin");
  EXPECT_TRUE(Physics::OverlapSphere({0, 1, 5}, 0.2f).empty()) << "triggers skipped by default";
  // The mask drops the coin's layer, so allowing triggers is not enough to find it; both filters
  // must pass.
  EXPECT_TRUE(Physics::OverlapBox({0, 1, 5}, glm::vec3(0.2f), glm::quat(1, 0, 0, 0), ~(1 << 18),
                                  QueryTriggers::Collide)
                  .empty());
  // The second argument is half extents, so the box spans z from 4.5 to 10.5. It covers the coin
  // as well, which is left out only because triggers are skipped by default.
  auto lane = Physics::OverlapBox({0, 1, 7.5f}, {0.5f, 0.5f, 3.0f});  // reaches the wall at 9.5
  ASSERT_EQ(lane.size(), 1u);
  EXPECT_EQ(lane[0]->name(), "wall");
  // Spans x from 2.5 to 3.5, beside the wall, whose side is at x = 2.
  EXPECT_TRUE(Physics::OverlapBox({3, 1, 7.5f}, {0.5f, 0.5f, 1.0f}).empty());
}

// A collider moved under a body at run time belongs to it from the next query on, and to no
// body again once moved out; a ray says which body it hit.
TEST_F(PhysicsQueries, ColliderReparentedUnderAndOutOfBodiesChangesItsBody) {
  GameObject* carA = GameObject::Create("carA");
  Rigidbody* bodyA = carA->AddComponent<Rigidbody>();
  bodyA->SetIsKinematic(true);
  GameObject* carB = GameObject::Create("carB");
  Rigidbody* bodyB = carB->AddComponent<Rigidbody>();
  bodyB->SetIsKinematic(true);
  GameObject* box = GameObject::Create("box");
  box->AddComponent<BoxCollider>(glm::vec3(1, 1, 1));
  // The box's top at y = 0.5 is above the floor's at 0, so the downward ray reaches the box first.
  auto bodyHit = [] {
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, &hit));
    return hit.rigidbody;
  };
  EXPECT_EQ(bodyHit(), nullptr);
  Step();
  // Covers entering a body, passing straight from one body to another, leaving, and returning to
  // an earlier one.
  const struct {
    Transform* parent;
    Rigidbody* body;
  } moves[] = {{carA->transform(), bodyA}, {carB->transform(), bodyB}, {nullptr, nullptr}, {carA->transform(), bodyA}};
  for (const auto& m : moves) {
    box->transform()->SetParent(m.parent);
    // Set after reparenting, so the box is at the world origin under the ray whatever its parent.
    box->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(bodyHit(), m.body);
    Step();
    EXPECT_EQ(bodyHit(), m.body) << "after a step";
  }
}

// Read once, then one thing changed at a time: each read sees the change, in the world and
// before any step.
TEST_F(PhysicsQueries, BoundsReadAgainFollowEachSingleChange) {
  struct Case {
    const char* label;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(GameObject*, BoxCollider*);
    glm::vec3 center, size;  // expected after the change
  };
  const Case cases[] = {
      {"size only", [](GameObject*, BoxCollider* b) { b->SetSize({4, 2, 2}); }, {0, 0, 0}, {4, 2, 2}},
      {"scale only", [](GameObject* o, BoxCollider*) { o->transform()->SetLocalScale({1, 3, 1}); }, {0, 0, 0}, {2, 6, 2}},
      {"centre only", [](GameObject*, BoxCollider* b) { b->SetCenter({1, 0, 0}); }, {1, 0, 0}, {2, 2, 2}},
      {"turn only",
       [](GameObject* o, BoxCollider* b) {
         // A cube looks the same after a quarter turn, so the box is first made longer in x. The
         // bounds are then read once more, leaving the turn as the only change since the last
         // read; it swaps x and z, from (4, 2, 2) to (2, 2, 4).
         b->SetSize({4, 2, 2});
         (void)b->bounds();
         o->transform()->SetRotation(EulerToQuat({0, 90, 0}));
       },
       {0, 0, 0}, {2, 2, 4}},
      {"parent moved", [](GameObject* o, BoxCollider*) { o->transform()->parent()->SetPosition({0, 5, 0}); }, {0, 5, 0},
       {2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the fixture's scene as well, so floor_, coin_ and wall_ must not be used from here
    // on.
    World::Get().Reset();
    GameObject* parent = GameObject::Create("parent");
    GameObject* o = GameObject::Create("box", parent->transform());
    auto* box = o->AddComponent<BoxCollider>(glm::vec3(2, 2, 2));
    // Read both before and after a step, so that a result kept from either moment would show up as
    // stale after the change.
    EXPECT_NEAR(glm::length(box->bounds().size - glm::vec3(2, 2, 2)), 0.0f, 1e-4f);
    Step();
    EXPECT_NEAR(glm::length(box->bounds().size - glm::vec3(2, 2, 2)), 0.0f, 1e-4f);
    c.change(o, box);
    const Bounds b = box->bounds();
    EXPECT_NEAR(glm::length(b.center - c.center), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(b.size - c.size), 0.0f, 1e-3f);
  }
}

TEST_F(PhysicsQueries, BoundsFollowScriptMovesScaleAndCenterBeforeAnyStep) {
  GameObject* o = GameObject::Create("scaled");
  auto* box = o->AddComponent<BoxCollider>(glm::vec3(2, 2, 2), glm::vec3(0, 1, 0));
  o->transform()->SetLocalScale({2, 1, 1});
  o->transform()->SetPosition({5, 0, 0});
  Bounds b = box->bounds();
  // Scale applies to the size and position shifts the centre: x size 2 * 2 = 4 around x = 5 gives
  // a minimum of 3, and the local centre offset raises y to 1.
  EXPECT_NEAR(glm::length(b.center - glm::vec3(5, 1, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(b.size - glm::vec3(4, 2, 2)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(b.min - glm::vec3(3, 0, -1)), 0.0f, 1e-4f);

  o->transform()->SetPosition({10, 0, 0});
  box->SetSize({1, 1, 1});
  b = box->bounds();
  EXPECT_NEAR(glm::length(b.center - glm::vec3(10, 1, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(b.size - glm::vec3(2, 1, 1)), 0.0f, 1e-4f);
  // The resized, moved box is what rays hit too.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 1, -5}, {0, 0, 1}, 20, kAllLayers, &hit));
  // The new depth of 1 puts the near face at z = -0.5, which is 4.5 from the origin at -5.
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
}

TEST_F(PhysicsQueries, MeshColliderIsTheHullOfItsPointsOrTheirBox) {
  // A ramp rising 1 unit over 4 along +z, its points off-centre in x.
  std::vector<glm::vec3> wedge = {{2, 0, 0}, {4, 0, 0}, {2, 0, 4}, {4, 0, 4}, {2, 1, 4}, {4, 1, 4}};
  for (bool useBox : {false, true}) {
    SCOPED_TRACE(useBox ? "box" : "hull");
    GameObject* ramp = GameObject::Create("ramp");
    ramp->transform()->SetPosition({0, 0, 20});
    auto* mesh = ramp->AddComponent<MeshCollider>(wedge);
    mesh->SetUseBox(useBox);
    RaycastHit hit;
    // World z = 22 is 2 units into the ramp, half of its length of 4, so the slope there is 0.5
    // high.
    ASSERT_TRUE(Physics::Raycast({3, 5, 22}, {0, -1, 0}, 10, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, mesh);
    // Halfway up the slope (or on top of the box); the hull carries a 1 cm margin.
    EXPECT_NEAR(hit.point.y, useBox ? 1.0f : 0.5f, 0.02f);
    // The slope runs along (0, 1, 4); (0, 4, -1) is perpendicular to it, since 4 - 4 = 0, and
    // points upward.
    glm::vec3 normal = useBox ? glm::vec3(0, 1, 0) : glm::normalize(glm::vec3(0, 4, -1));
    EXPECT_NEAR(glm::dot(hit.normal, normal), 1.0f, 1e-2f);
    // The points span x from 2 to 4, so the bounds centre on 3 although the object itself is at x
    // = 0.
    EXPECT_NEAR(mesh->bounds().center.x, 3.0f, 0.02f);
    // Removed at once so the next pass does not find two ramps in the same place.
    World::Get().DestroyNow(ramp);
  }
}

}  // namespace
}  // namespace physics_test
