// Rigid bodies: falling onto a floor, switching kinematic and dynamic mid-run with an
// impulse and a torque, force modes, gravity switched off.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using PhysicsBodies = PhysicsTest;

// The floor gets no Rigidbody, which makes it the static side. The crate falls 2.5 units, until
// its centre is half its height above y = 0, and 150 steps of 0.02 s give it 3 s to land and
// settle.
TEST_F(PhysicsBodies, DynamicBoxFallsOntoStaticFloorAndRestsOnTop) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10}, false);  // top at y = 0
  GameObject* crate = Box("crate", {0, 3, 0}, {1, 1, 1}, false);
  auto* body = crate->AddComponent<Rigidbody>();
  Step(150);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate->transform()->position().x, 0.0f, 0.01f);
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(glm::dot(crate->transform()->up(), glm::vec3(0, 1, 0)), 1.0f, 1e-3f) << "landed flat, no spin";
  // One collision enter each side, at landing (about 0.7 s in), no trigger events.
  ASSERT_EQ(g_events.size(), 2u);
  for (auto& e : g_events) {
    EXPECT_EQ(e.kind, "collision");
    // A fall of 2.5 units takes sqrt(2 * 2.5 / 9.81) = 0.714 s, or 35.7 steps of 0.02 s, hence
    // step 36 with some slack.
    EXPECT_NEAR(e.step, 36, 4);
  }
  EXPECT_EQ(Count("crate", "collision"), 1);
  EXPECT_EQ(Count("floor", "collision"), 1);

  // Queries see the body's collider where it came to rest.
  RaycastHit hit;
  // From y = 5 down to the crate's top at y = 1 is 4 units.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, crate->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.transform, crate->transform());
  EXPECT_NEAR(hit.distance, 4.0f, 0.03f);
  // The sphere spans y = 0.4 to 0.6, clear of the floor's top at 0, so the crate is its one hit.
  auto near = Physics::OverlapSphere({0, 0.5f, 0}, 0.1f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0], crate->GetComponent<Collider>());
}

TEST_F(PhysicsBodies, KinematicDynamicKinematicWithImpulseAndTorque) {
  GameObject* o = Box("wreck", {0, 5, 0}, {1, 1, 1}, false);
  auto* body = o->AddComponent<Rigidbody>();
  body->SetMass(2.0f);
  body->SetIsKinematic(true);
  Step(10);
  EXPECT_NEAR(o->transform()->position().y, 5.0f, 1e-5f) << "kinematic bodies ignore gravity";
  body->AddForce({0, 100, 0}, ForceMode::Impulse);  // dropped: kinematic
  Step(1);
  EXPECT_NEAR(o->transform()->position().y, 5.0f, 1e-5f);

  body->SetIsKinematic(false);
  body->AddForce({0, 0, 10}, ForceMode::Impulse);  // 10 / 2 kg = 5 units/s
  body->AddTorque({0, 1, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body->velocity().z, 5.0f, 1e-4f);
  // A solid 2 kg unit cube has inertia 2 * (1 + 1) / 12 = 1/3, so a unit impulse turns it at about
  // 3 rad/s, some 86 degrees in 0.5 s. The yaw limits below are wide around that.
  EXPECT_GT(body->angularVelocity().y, 0.5f);
  Step(25);  // 0.5 s
  glm::vec3 p = o->transform()->position();
  EXPECT_NEAR(p.z, 2.5f, 0.02f);
  // Also shows that the impulse dropped while kinematic was not stored: 100 / 2 kg would have
  // lifted the box 25 units by now. The slack covers stepwise integration, which falls slightly
  // further than the exact 1.23 units.
  EXPECT_NEAR(p.y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  float yaw = o->transform()->eulerAngles().y;
  EXPECT_GT(yaw, 5.0f);
  EXPECT_LT(yaw, 180.0f);

  body->SetIsKinematic(true);
  Step(10);
  // The box was moving at about 7 units/s (5 along z, 4.9 down), or 0.14 units a step, so 0.15
  // allows one last step of motion but not ten.
  EXPECT_NEAR(glm::length(o->transform()->position() - p), 0.0f, 0.15f) << "stops where it was";
  glm::vec3 held = o->transform()->position();
  Step(5);
  EXPECT_EQ(o->transform()->position(), held);
  o->transform()->SetPosition({0, 8, 0});  // scripts move it again
  Step(2);
  EXPECT_NEAR(glm::length(o->transform()->position() - glm::vec3(0, 8, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-4f);

  body->SetIsKinematic(false);
  Step(10);
  p = o->transform()->position();
  EXPECT_LT(p.y, 7.9f) << "dynamic again: falls from where the script left it";
  // Had the old 5 units/s come back with the dynamic mode, z would be about 1 after these 0.2 s.
  EXPECT_NEAR(p.z, 0.0f, 1e-3f) << "and starts at rest";
}

// The four inputs reach 1 unit/s by different routes: 100 * 0.02 / 2 for Force, 50 * 0.02 for
// Acceleration, 2 / 2 for Impulse, and 1 taken as it is for VelocityChange.
TEST_F(PhysicsBodies, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    glm::vec3 input;
  };
  // Each gives 2 kg a change of 1 unit/s over one 0.02 s step.
  const Case cases[] = {{ForceMode::Force, {0, 0, 100}},
                        {ForceMode::Acceleration, {0, 0, 50}},
                        {ForceMode::Impulse, {0, 0, 2}},
                        {ForceMode::VelocityChange, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Each puck starts at the origin, so one left over from the previous case would overlap the
    // new one and disturb its velocity.
    World::Get().Reset();
    GameObject* o = Box("puck", {0, 0, 0}, {1, 1, 1}, false);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(2.0f);
    body->SetUseGravity(false);
    body->AddForce(c.input, c.mode);
    Step(1);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
    Step(1);
    // A force or acceleration still applied in the second step would bring this to 2.
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f) << "a force lasts one step";
  }
}

TEST_F(PhysicsBodies, GravityCanBeSwitchedMidRun) {
  GameObject* o = Box("balloon", {0, 10, 0}, {1, 1, 1}, false);
  auto* body = o->AddComponent<Rigidbody>();
  Step(10);
  float y = o->transform()->position().y;
  EXPECT_LT(y, 10.0f);
  body->SetUseGravity(false);
  // Switching gravity off does not take away speed already gained, about 2 units/s after 10 steps,
  // so it is cleared before the height is compared.
  body->SetVelocity({0, 0, 0});
  Step(20);
  EXPECT_NEAR(o->transform()->position().y, y, 1e-4f);
  body->SetUseGravity(true);
  Step(5);
  EXPECT_LT(o->transform()->position().y, y - 0.01f);
}

}  // namespace
}  // namespace physics_test
