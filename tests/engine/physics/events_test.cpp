// Trigger and collision events: order and counts, which pairs stay silent, activation,
// handlers that deactivate or destroy, fast thin triggers, run-time layer and trigger changes.
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Checks the run of one side: enter, then a stay on each following step, then one exit.
void ExpectEnterStaysExit(const std::vector<Event>& ev, const std::string& other, int minStays, int maxStays) {
  ASSERT_GE(ev.size(), 2u);
  EXPECT_EQ(ev.front().kind, "enter");
  EXPECT_EQ(ev.back().kind, "exit");
  for (size_t i = 0; i < ev.size(); ++i) {
    EXPECT_EQ(ev[i].other, other);
    EXPECT_EQ(ev[i].step, ev[0].step + static_cast<int>(i)) << "one event per step, no gaps";
    if (i > 0 && i + 1 < ev.size()) {
      EXPECT_EQ(ev[i].kind, "stay");
    }
  }
  int stays = static_cast<int>(ev.size()) - 2;
  EXPECT_GE(stays, minStays);
  EXPECT_LE(stays, maxStays);
}

using PhysicsEvents = PhysicsTest;

struct CrossingCase {
  const char* label;
  bool carIsTrigger;
  bool colliderOnChild;  // body on the root, collider on a child (events go to the child)
  bool gateMoves;        // the gate is a body-less trigger moved by script toward the car
};

TEST_F(PhysicsEvents, KinematicCarCrossingTriggerEntersOnceStaysEachStepExitsOnce) {
  const CrossingCase cases[] = {
      {"solid car, still gate", false, false, false},
      {"trigger car, still gate", true, false, false},
      {"collider on a child of the body", false, true, false},
      {"two triggers moved by script", true, false, true},
  };
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.label);
    World::Get().Reset();
    g_events.clear();
    g_step = 0;
    GameObject* gate = Box("gate", {0, 0, 10}, {4, 2, 1}, true);
    GameObject* car = GameObject::Create("carRoot");
    car->transform()->SetPosition({0, 0, 5});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    car->AddComponent<Mover>(glm::vec3(0, 0, c.gateMoves ? 5.0f : 10.0f));
    GameObject* shell = c.colliderOnChild ? Box("car", {0, 0, 5}, {1, 1, 2}, c.carIsTrigger, car->transform())
                                          : car;
    if (!c.colliderOnChild) {
      car->SetName("car");
      car->AddComponent<BoxCollider>(glm::vec3(1, 1, 2))->SetIsTrigger(c.carIsTrigger);
      car->AddComponent<Recorder>();
    }
    if (c.gateMoves) gate->AddComponent<Mover>(glm::vec3(0, 0, -5.0f));
    EXPECT_EQ(shell->GetComponent<Collider>()->attachedRigidbody(), body);

    Step(100);
    // Overlap lasts 3 units of relative travel at 0.2 units per step: 15 steps.
    ExpectEnterStaysExit(EventsOf("gate"), "car", 13, 15);
    ExpectEnterStaysExit(EventsOf("car"), "gate", 13, 15);
    EXPECT_EQ(EventsOf("carRoot").size(), 0u);
  }
}

TEST_F(PhysicsEvents, PairsWithoutBodiesAndInactiveObjectsStaySilent) {
  // Static trigger over a static solid, and a body-less trigger moved through another.
  Box("floor", {0, -0.5f, 0}, {10, 1, 10}, false);
  Box("pad", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* sweeper = Box("sweeper", {-5, 0, 0}, {1, 1, 1}, true);
  sweeper->AddComponent<Mover>(glm::vec3(10, 0, 0));
  // Pooled cars parked inside the pad while inactive.
  for (int i = 0; i < 50; ++i) {
    GameObject* parked = Box("parked", {0, 0, 0}, {1, 1, 1}, true);
    parked->AddComponent<Rigidbody>()->SetIsKinematic(true);
    parked->SetActive(false);
  }
  EXPECT_EQ(Physics::WorldObjectCount(), 3) << "inactive colliders are not in the Bullet world";
  Step(60);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(PhysicsEvents, DeactivationInsideTriggerGivesNoExitAndReactivationEntersAgain) {
  Box("pad", {0, 0, 0}, {4, 4, 4}, true);
  GameObject* car = Box("car", {0, 0, 0}, {1, 1, 1}, false);
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Step(3);
  EXPECT_EQ(Count("pad", "enter"), 1);
  EXPECT_EQ(Count("pad", "stay"), 2);

  car->SetActive(false);
  car->transform()->SetPosition({-100, -100, -100});  // parked
  Step(5);
  car->transform()->SetPosition({0, 0, 0});
  car->SetActive(true);
  Step(2);
  EXPECT_EQ(Count("pad", "exit"), 0);
  EXPECT_EQ(Count("car", "exit"), 0);
  EXPECT_EQ(Count("pad", "enter"), 2);
  EXPECT_EQ(Count("pad", "stay"), 3);

  // Off and on again within one frame is a new contact, not a continued one.
  car->SetActive(false);
  car->SetActive(true);
  Step(1);
  EXPECT_EQ(Count("pad", "exit"), 0);
  EXPECT_EQ(Count("pad", "enter"), 3);

  car->GetComponent<Collider>()->SetEnabled(false);  // a disabled collider leaves the same way
  Step(2);
  EXPECT_EQ(Count("pad", "exit"), 0);
  EXPECT_EQ(Count("pad", "stay"), 3);
}

// Removes whatever touches its object, from inside the event.
class Remover : public Component {
 public:
  explicit Remover(bool destroy) : destroy_(destroy) {}
  void OnTriggerEnter(Collider* other) override {
    if (destroy_)
      World::Get().DestroyNow(other->gameObject());
    else
      other->gameObject()->SetActive(false);
  }

 private:
  bool destroy_;
};

TEST_F(PhysicsEvents, HandlersMayDeactivateOrDestroyDuringDelivery) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroy now" : "deactivate");
    World::Get().Reset();
    g_events.clear();
    GameObject* mine = Box("mine", {0, 0, 0}, {2, 2, 2}, true);  // registered first: told first
    mine->AddComponent<Remover>(destroy);
    Box("coin", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* car = Box("car", {0, 0, 0}, {1, 1, 1}, false);
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Ref<GameObject> carRef(car);
    Step(3);
    EXPECT_EQ(Count("mine", "enter"), 1);
    EXPECT_EQ(EventsOf("car").size(), 0u) << "the car left before its turn";
    EXPECT_EQ(EventsOf("coin").size(), 0u) << "a later event of a removed collider is dropped";
    EXPECT_EQ(g_events.size(), 1u);
    EXPECT_EQ(static_cast<bool>(carRef), !destroy);
  }
}

TEST_F(PhysicsEvents, FastThinTriggerCrossedInOneStepStillEntersAndExits) {
  struct Case {
    const char* label;
    float depth;   // of the car's box, units
    float startZ;  // chosen so no step ends inside the 0.5-deep gate for the thin car
  };
  const Case cases[] = {{"thin sensor", 0.05f, 6.7f}, {"car-sized box", 2.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World::Get().Reset();
    g_events.clear();
    g_step = 0;
    Box("gate", {0, 0, 10}, {4, 2, 0.5f}, true);
    GameObject* car = Box("car", {0, 0, c.startZ}, {1, 1, c.depth}, false);
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<Mover>(glm::vec3(0, 0, 30));  // 0.6 units per step
    Step(40);
    EXPECT_EQ(Count("gate", "enter"), 1);
    EXPECT_EQ(Count("gate", "exit"), 1);
    EXPECT_EQ(Count("car", "enter"), 1);
    EXPECT_EQ(Count("car", "exit"), 1);
  }
}

// Whether two boxes (centre, rotation, half extents) overlap: the fifteen separating axes, in
// double precision.
bool PlainBoxesOverlap(glm::dvec3 ca, glm::dquat qa, glm::dvec3 ha, glm::dvec3 cb, glm::dquat qb, glm::dvec3 hb) {
  const glm::dmat3 ra = glm::mat3_cast(qa), rb = glm::mat3_cast(qb);
  std::vector<glm::dvec3> axes;
  for (int i = 0; i < 3; ++i) {
    axes.push_back(ra[i]);
    axes.push_back(rb[i]);
    for (int j = 0; j < 3; ++j)
      if (glm::length(glm::cross(ra[i], rb[j])) > 1e-9) axes.push_back(glm::normalize(glm::cross(ra[i], rb[j])));
  }
  for (const glm::dvec3& n : axes) {
    double reach = 0.0;
    for (int i = 0; i < 3; ++i) reach += ha[i] * std::abs(glm::dot(ra[i], n)) + hb[i] * std::abs(glm::dot(rb[i], n));
    if (std::abs(glm::dot(cb - ca, n)) > reach) return false;
  }
  return true;
}

// Two trigger boxes touch on exactly the steps where they overlap: face, edge and corner
// contacts of boxes turned every way, sliding past each other in small steps.
TEST_F(PhysicsEvents, TriggerBoxesTouchExactlyWhileTheyOverlap) {
  struct Case {
    const char* label;
    glm::vec3 carTurn, gateTurn;  // degrees
    glm::vec3 path;               // the car's offset from the gate at the start, crossed to the opposite side
  };
  const Case cases[] = {
      {"aligned, head on", {0, 0, 0}, {0, 0, 0}, {0, 0.4f, -6}},
      {"turned about one axis", {0, 45, 0}, {0, 0, 0}, {2.2f, 0, -5}},
      {"edge against edge", {0, 45, 0}, {45, 0, 0}, {-3, 2.5f, -5}},
      {"corner first", {35, 40, 20}, {10, 70, 55}, {3.5f, -3, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World::Get().Reset();
    g_events.clear();
    g_step = 0;
    const glm::vec3 gateAt(0, 0, 10), gateHalf(1.5f, 0.5f, 0.3f), carHalf(0.5f, 0.4f, 1.5f);
    GameObject* gate = Box("gate", gateAt, 2.0f * gateHalf, true);
    gate->transform()->SetRotation(EulerToQuat(c.gateTurn));
    GameObject* car = Box("car", gateAt + c.path, 2.0f * carHalf, true);
    car->transform()->SetRotation(EulerToQuat(c.carTurn));
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<Mover>(-2.0f * c.path / 4.0f);  // 200 steps end as far on the other side
    int touching = 0;
    for (int i = 0; i < 200; ++i) {
      Step();
      bool touched = false;
      for (const Event& e : EventsOf("car")) touched |= e.step == g_step && e.kind != "exit";
      const Transform* t = car->transform();
      bool overlaps = PlainBoxesOverlap(t->position(), t->rotation(), carHalf, gate->transform()->position(),
                                        gate->transform()->rotation(), gateHalf);
      ASSERT_EQ(touched, overlaps) << "step " << g_step;
      touching += touched;
    }
    EXPECT_GT(touching, 5) << "the path crosses the gate";
    EXPECT_EQ(Count("car", "enter"), 1);
    EXPECT_EQ(Count("gate", "exit"), 1);
  }
}

// A trigger sphere and a box (either one the trigger, either one made first) touch on exactly
// the steps where the sphere comes closer to the turned box than the touch distance.
TEST_F(PhysicsEvents, TriggerSphereAndBoxTouchExactlyWhileTheyMeet) {
  struct Case {
    const char* label;
    bool sphereFirst, sphereIsTrigger;
    glm::vec3 boxTurn;  // degrees
  };
  const Case cases[] = {
      {"sphere made first, sphere the trigger", true, true, {0, 30, 0}},
      {"box made first, sphere the trigger", false, true, {20, 50, 10}},
      {"box the trigger", false, false, {0, 0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World::Get().Reset();
    g_events.clear();
    g_step = 0;
    const glm::vec3 boxAt(0, 0, 10), boxHalf(1.5f, 0.5f, 0.3f);
    const glm::quat turn = EulerToQuat(c.boxTurn);
    const float radius = 1.2f;
    const glm::vec3 centre(0, 0.5f, 0);  // the sphere's centre on its object
    // The sphere's centre crosses the box along the box's own z axis, off its middle.
    const glm::vec3 start = boxAt + turn * glm::vec3(0.4f, 0.1f, -4.0f);
    auto makeSphere = [&] {
      GameObject* o = GameObject::Create("ball");
      o->transform()->SetPosition(start - centre);
      o->AddComponent<SphereCollider>(radius, centre)->SetIsTrigger(c.sphereIsTrigger);
      o->AddComponent<Recorder>();
      o->AddComponent<Rigidbody>()->SetIsKinematic(true);
      o->AddComponent<Mover>(turn * glm::vec3(0, 0, 8.0f / 4.0f));  // 200 steps: 8 units
      return o;
    };
    GameObject* ball = c.sphereFirst ? makeSphere() : nullptr;
    GameObject* box = Box("box", boxAt, 2.0f * boxHalf, !c.sphereIsTrigger);
    box->transform()->SetRotation(turn);
    if (!ball) ball = makeSphere();
    int touching = 0;
    for (int i = 0; i < 200; ++i) {
      Step();
      bool touched = false;
      for (const Event& e : EventsOf("ball")) touched |= e.step == g_step && e.kind != "exit";
      const glm::vec3 local = glm::inverse(turn) * (ball->transform()->position() + centre - boxAt);
      const float gap = std::abs(local.z) - boxHalf.z - radius;
      if (std::abs(gap - 0.01f) < 2e-3f) continue;  // too close to the touch distance to call
      ASSERT_EQ(touched, gap < 0.01f) << "step " << g_step << ", gap " << gap;
      touching += touched;
    }
    EXPECT_GT(touching, 5) << "the path crosses the box";
    EXPECT_EQ(Count("ball", "enter"), 1);
    EXPECT_EQ(Count("box", "exit"), 1);
  }
}

TEST_F(PhysicsEvents, FlushContactDrivingAlongFloorsDoesNotFlicker) {
  for (int i = 0; i < 4; ++i) Box("floor" + std::to_string(i), {0, -0.5f, i * 5.0f + 2.5f}, {6, 1, 5}, false);
  GameObject* car = Box("car", {0.3f, 0.6f, 1.0f}, {1.6f, 1.2f, 1.0f}, true);  // bottom on the road
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  car->AddComponent<Mover>(glm::vec3(0, 0, 7.3f));
  Step(150);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const std::string floor = "floor" + std::to_string(i);
    EXPECT_EQ(Count(floor, "enter"), 1);
    EXPECT_EQ(Count(floor, "exit"), 1);
    EXPECT_GT(Count(floor, "stay"), 20);
  }
}

TEST_F(PhysicsEvents, LayerMatrixAndTriggerFlagApplyAtRunTime) {
  Physics::IgnoreLayerCollision(18, 19);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(19, 18));
  GameObject* pad = Box("pad", {0, 0, 0}, {4, 4, 4}, true);
  pad->SetLayer(19);
  GameObject* car = Box("car", {0, 0, 0}, {1, 1, 1}, false);
  car->SetLayer(18);
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Step(3);
  EXPECT_TRUE(g_events.empty()) << "ignored layers";

  car->SetLayer(20);
  Step(2);
  EXPECT_EQ(Count("pad", "enter"), 1);
  EXPECT_EQ(Count("pad", "stay"), 1);

  // A solid pad against a kinematic solid car: no trigger, no dynamic body, so no events.
  pad->GetComponent<Collider>()->SetIsTrigger(false);
  Step(2);
  EXPECT_EQ(Count("pad", "exit"), 1);
  EXPECT_EQ(Count("pad", "stay"), 1);
  pad->GetComponent<Collider>()->SetIsTrigger(true);
  Step(1);
  EXPECT_EQ(Count("pad", "enter"), 2);

  Physics::IgnoreLayerCollision(19, 20);
  Step(1);
  EXPECT_EQ(Count("pad", "exit"), 2) << "a matrix change ends the overlap";
}

}  // namespace
}  // namespace physics_test
