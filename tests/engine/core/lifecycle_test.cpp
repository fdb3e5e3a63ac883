/*
 * Checks the order in which the world calls component hooks, and how objects are built, activated,
 * cloned, looked up and destroyed. Recorder components append each hook call to one shared list,
 * and the tests compare that list with an exact sequence after each action or frame. Hooks run
 * either inside the call that causes them, such as activation, or inside RunFrame, so where a test
 * clears the list decides what it proves. The world is global, and the fixture resets it around
 * every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

// Shared by all tests in the file, because components have no other way to report back. Tests
// clear it before the step they examine.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_calls.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(id_ + ".Start"); }
  void Update() override { g_calls.push_back(id_ + ".Update"); }
  void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the clear, so that any hook it runs on leftover objects is wiped from
    // the list too.
    World::Get().Reset();
    g_calls.clear();
  }
  void TearDown() override { World::Get().Reset(); }
  static void Frame() { World::Get().RunFrame(1.0f / 60.0f); }
};

// Because all Awakes come before the first OnEnable, a component may rely in OnEnable on every
// other object of the scene having been set up. Start and Update follow the same two-pass pattern
// inside the first frame.
TEST_F(CoreTest, SceneBuildRunsEveryAwakeBeforeAnyEnableAndStartAtFirstFrame) {
  Scenes::Register("test", [] {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject::Create("b")->AddComponent<Recorder>("b");
  });
  ASSERT_TRUE(Scenes::Load("test"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
  g_calls.clear();
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(CoreTest, DeactivationDisablesAndDestructionEndsWithOnDestroy) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Recorder>("c");
  // Gets Awake, OnEnable, Start and the first Update out of the way, so the lists below hold only
  // what the activity changes cause.
  Frame();
  g_calls.clear();

  // Only the parent is switched, yet the child's component is disabled: activity is the object's
  // own flag combined with that of its ancestors.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));

  g_calls.clear();
  parent->SetActive(true);
  Frame();  // no second Awake or Start
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable", "c.Update"}));

  g_calls.clear();
  // A Ref turns false once its object is gone, whereas the raw `child` pointer would dangle after
  // the next frame.
  Ref<GameObject> ref(child);
  Destroy(parent);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Frame();
  EXPECT_FALSE(ref);
  // Destroy only marks the object, so it still gets its Update in that frame, and the end of the
  // frame then disables it before destroying it. Destroying the parent takes the child along.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(CoreTest, InactiveObjectsNeverAwakeUntilActivated) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>("x");
  Frame();
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  // No frame has run since the activation, so Awake and OnEnable must have been called inside
  // SetActive itself.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(CoreTest, DelayedDestroyWaitsForEngineTime) {
  Ref<GameObject> ref(GameObject::Create("later"));
  // With frames of 1/60 s the delay ends at frame 30. The checks stand at 25 and 35 frames, so
  // rounding in the summed clock cannot tip either one.
  Destroy(ref.get(), 0.5f);
  for (int i = 0; i < 25; ++i) Frame();  // 0.42 s
  EXPECT_TRUE(ref);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(ref);
}

// Register runs the builder at once and keeps its result as an inactive prototype. No hook fires
// for it and a lookup by name does not see it, so templates cannot act in the scene or be mistaken
// for live objects.
TEST_F(CoreTest, TemplatesKeepAnInactivePrototypeAndNameClones) {
  const Template* tpl = Templates::Register("Coin", [] {
    GameObject* root = GameObject::Create("Coin");
    root->AddComponent<Recorder>("coin");
    GameObject::Create("Mesh", root->transform());
    return root;
  });
  ASSERT_NE(tpl->prototype, nullptr);
  EXPECT_FALSE(tpl->prototype->activeInHierarchy());
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(GameObject::Find("Coin"), nullptr);

  GameObject* copy = Instantiate(tpl, glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->name(), "Coin(Clone)");
  EXPECT_EQ(copy->transform()->position(), glm::vec3(1, 2, 3));
  EXPECT_NE(copy->transform()->Find("Mesh"), nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"coin.Awake", "coin.OnEnable"}));
  EXPECT_EQ(GameObject::Find("Coin(Clone)"), copy);

  GameObject* again = Instantiate(copy, glm::vec3(0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(again, nullptr);
  // Cloning a clone keeps the name and does not grow it to Coin(Clone)(Clone), so code may compare
  // names however a copy was made.
  EXPECT_EQ(again->name(), "Coin(Clone)");
}

TEST_F(CoreTest, SurvivorsOutliveAsyncSceneChange) {
  Scenes::Register("menu", [] { GameObject::Create("menuThing"); });
  Scenes::Register("play", [] { GameObject::Create("playThing"); });
  Scenes::Load("menu");
  GameObject* keeper = GameObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  // Held as a Ref because the scene change destroys the object, and its end is checked below.
  Ref<GameObject> menuThing(GameObject::Find("menuThing"));

  auto op = Scenes::LoadAsync("play", 4);
  std::vector<float> progress;
  // Loading advances only while frames run, so the loop has to drive them itself. At least three
  // frames must pass, with progress that never falls and ends at exactly 1.
  while (!op->isDone) {
    Frame();
    progress.push_back(op->progress);
  }
  EXPECT_GT(progress.size(), 2u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_FALSE(menuThing);
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_NE(GameObject::Find("playThing"), nullptr);
}

TEST_F(CoreTest, LookupsByNameTagAndExactClass) {
  struct Base : Component {};
  struct Derived : Base {};
  GameObject* root = GameObject::Create("root");
  GameObject* hidden = GameObject::Create("hidden", root->transform());
  hidden->SetTag("Player");
  hidden->AddComponent<Derived>();
  hidden->SetActive(false);

  EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
  // The search accepts subclasses, so asking for Base finds the Derived. Inactive children are
  // skipped unless `true` is passed. The tag search below finds the inactive child without such a
  // flag.
  EXPECT_NE(root->GetComponentInChildren<Base>(true), nullptr);
  EXPECT_EQ(root->FindChildWithTag("Player"), hidden);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);  // only active objects are found by name
  Base* b = hidden->GetComponent<Base>();
  EXPECT_FALSE(IsExactly<Base>(b));
  EXPECT_TRUE(IsExactly<Derived>(b));
  // The search toward the parents begins at the object itself, which is why the component on
  // `hidden` is found there.
  EXPECT_EQ(hidden->GetComponentInParent<Derived>(), b);
}

// The frame calls each hook only on components whose class has it, found through base classes
// too, in enabling order; a started component enabled during the pass is reached at its end,
// one disabled during it is skipped.
TEST_F(CoreTest, HooksReachEveryClassThatHasThemInEnablingOrder) {
  struct Plain : Component {};  // no per-frame hooks
  struct Late : Component {
    void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
    void FixedUpdate() override { g_calls.push_back("late.FixedUpdate"); }
  };
  struct Inherits : Recorder {  // Update from its base
    Inherits() : Recorder("inherits") {}
  };
  // Changes other components in the middle of the Update pass. Both pointers are cleared after
  // use, so the change happens in one frame only.
  struct Switcher : Component {
    Component* toDisable = nullptr;
    GameObject* toActivate = nullptr;
    void Update() override {
      g_calls.push_back("switcher.Update");
      if (toDisable) toDisable->SetEnabled(false);
      if (toActivate) toActivate->SetActive(true);
      toDisable = nullptr;
      toActivate = nullptr;
    }
  };
  EXPECT_EQ(Component::OverriddenHooks<Plain>(), 0);
  EXPECT_EQ(Component::OverriddenHooks<Late>(), kHookLateUpdate | kHookFixedUpdate);
  struct Touchy : Component {
    void OnTriggerExit(Collider*) override {}
  };
  EXPECT_EQ(Component::OverriddenHooks<Touchy>(), kHookContacts);
  // Recorder also overrides Awake, Start and the enabling hooks, but the mask holds only Update:
  // those others are not part of it.
  EXPECT_EQ(Component::OverriddenHooks<Inherits>(), kHookUpdate);

  GameObject* o = GameObject::Create("o");
  o->AddComponent<Plain>();
  o->AddComponent<Recorder>("first");
  auto* switcher = o->AddComponent<Switcher>();
  Recorder* victim = o->AddComponent<Recorder>("victim");
  o->AddComponent<Late>();
  GameObject* later = GameObject::Create("later");
  later->AddComponent<Inherits>();
  // Also spends the Start calls. Otherwise `inherits` would still owe its Start when it is
  // activated below, and the expected list would differ.
  Frame();  // Start for everyone
  later->SetActive(false);
  switcher->toDisable = victim;
  switcher->toActivate = later;
  g_calls.clear();
  // Fixed steps are 0.02 s long. The clock goes from 0.0167 to 0.0367 s, which passes the mark at
  // 0.02 but not the one at 0.04.
  World::Get().RunFrame(0.02f);  // exactly one fixed step
  // `victim` comes after the switcher in enabling order, so its Update is missing. OnDisable and
  // OnEnable appear inside the switcher's Update because both calls act at once. `inherits` was
  // enabled last and is reached at the end of the same pass, before any LateUpdate.
  const std::vector<std::string> expected = {
      "late.FixedUpdate", "first.Update",    "switcher.Update", "victim.OnDisable",
      "inherits.OnEnable", "inherits.Update", "late.LateUpdate"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(CoreTest, TransformHierarchyAndRotations) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  // The child sits one unit ahead of the parent. A yaw of 90 degrees carries (0, 0, 1) to (1, 0,
  // 0), and adding the parent's (10, 0, 0) gives x = 11.
  child->transform()->SetLocalPosition({0, 0, 1});
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});  // +z turns toward +x
  glm::vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 11.0f, 1e-4);
  EXPECT_NEAR(p.z, 0.0f, 1e-4);
  EXPECT_NEAR(parent->transform()->forward().x, 1.0f, 1e-5);

  // With `true` the world pose is kept: the local position is recomputed so that the child stays
  // at x = 11 without its parent.
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->position().x, 11.0f, 1e-4);

  // Angles are compared one by one, so each case is written the way QuatToEuler returns it: 350
  // and 270, not -10 and -90, though both forms mean the same rotation.
  const glm::vec3 cases[] = {{15, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 5}};
  for (const glm::vec3& e : cases) {
    glm::vec3 back = QuatToEuler(EulerToQuat(e));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], e[i], 1e-2) << e.x << "," << e.y << "," << e.z;
  }
  glm::quat look = LookRotation({1, 0, 0});
  EXPECT_NEAR((look * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5);
}

}  // namespace
