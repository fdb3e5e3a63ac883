// Curves, the Animation clip player, its events through the method registry, and the registry.
#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/anim/animated_property.h"
#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Curves are evaluated directly, while clips are played in a stepped world: a test attaches a
// Probe and an Animation to one object, runs frames of fixed length, then compares what reached
// the probe or the transforms with values worked out by hand. Events travel from the clip through
// MethodRegistry to Probe's methods by name, and the "alpha" curve reaches the probe through
// AnimatedProperties. Both registries and the world are static state, so the fixture refills them
// before each test. The registry test stands outside the fixture and does its own setup and
// cleanup.
constexpr float kFrame = 1.0f / 60.0f;

// Records the calls animation events make on it.
class Probe : public Component {
 public:
  void Ping() { ++calls["Ping"]; }
  void Say(const std::string& s) { said += s; }
  void Add(float f) { total += f; }
  void Count(int n) { count += n; }
  void Mark(const std::string& s) { ++calls[s]; }
  // The count is written after Destroy, so the component's memory has to outlast that call.
  void Vanish() { Destroy(gameObject()), ++calls["Vanish"]; }
  virtual void Hello() { ++calls["Hello"]; }
  std::map<std::string, int> calls;
  std::string said;
  float total = 0.0f;
  int count = 0;
  // Starts at -1, outside the 1 to 0 range the test clip drives, so an untouched value cannot pass
  // for an animated one.
  float alpha = -1.0f;
};

// Registers its own entry for "Hello" but none for "Ping", which gives the registry both an
// overridden and an inherited case to resolve.
class LoudProbe : public Probe {
 public:
  // Counts under a different key and does not call the base, so the tally shows which body ran.
  void Hello() override { ++calls["LoudHello"]; }
};

class AnimationTest : public ::testing::Test {
 protected:
  // Clear comes before the Register calls because the registries outlive a single test. A method
  // is callable from an event only under the name it is registered with here.
  void SetUp() override {
    World::Get().Reset();
    Anim::Install();
    MethodRegistry::Clear();
    MethodRegistry::Register<Probe>("Ping", &Probe::Ping);
    MethodRegistry::Register<Probe>("Say", &Probe::Say);
    MethodRegistry::Register<Probe>("Add", &Probe::Add);
    MethodRegistry::Register<Probe>("Count", &Probe::Count);
    MethodRegistry::Register<Probe>("Mark", &Probe::Mark);
    MethodRegistry::Register<Probe>("Vanish", &Probe::Vanish);
    MethodRegistry::Register<Probe>("Hello", &Probe::Hello);
    MethodRegistry::Register<LoudProbe>("Hello", &LoudProbe::Hello);
    AnimatedProperties::Clear();
    // The setter takes a typed Probe&, and the string is the property name that SetCurve uses to
    // reach it.
    AnimatedProperties::RegisterFor<Probe>("alpha", [](Probe& p, float a) { p.alpha = a; });
  }
  void TearDown() override { World::Get().Reset(); }

  // Passes the time step explicitly, so results do not depend on the wall clock: 30 frames at the
  // default step are half a second.
  static void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(dt);
  }
};

// ---- curves ---------------------------------------------------------------------------

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenThemAndOutside) {
  // The arguments are time, value, time, value. The slope is (30 - 10) / (3 - 1) = 10 per second,
  // so t = 2.5 gives 10 + 1.5 * 10 = 25.
  const AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 30);
  // With flat tangents at both ends the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
  // 0.15625.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  const AnimationCurve flat = AnimationCurve::Constant(0, 5, 7);
  // Hermite with set tangents: from 0 (slope 2) to 1 (slope 0) over one second.
  const AnimationCurve hermite({{0, 0, 0, 2}, {1, 1, 0, 0}});
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent makes the segment a step: it holds 1 right up to the next key and takes 5
  // exactly at t = 1.
  const AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
  struct Case {
    const AnimationCurve* curve;
    float t, value;
  } cases[] = {
      {&linear, 1, 10}, {&linear, 2, 20}, {&linear, 3, 30}, {&linear, 2.5f, 25},
      {&linear, 0, 10}, {&linear, 9, 30},  // clamped outside
      {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 0.75f, 0.84375f},
      {&flat, 2.5f, 7}, {&flat, -1, 7},
      {&hermite, 0.5f, 0.75f},  // h00*0 + h10*1*2 + h01*1 = 0.25 + 0.5
      {&step, 0.99f, 1}, {&step, 1, 5},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, 1e-5) << "t " << c.t;

  AnimationCurve wrapped = AnimationCurve::Linear(0, 0, 2, 2);
  wrapped.postWrapMode = WrapMode::Loop;
  // The curve spans 0 to 2, so looping maps 2.5 to 0.5. PingPong runs back from the end instead, 2
  // - 0.5 = 1.5, and looping before the start maps -0.5 to 1.5.
  EXPECT_NEAR(wrapped.Evaluate(2.5f), 0.5f, 1e-5);
  wrapped.postWrapMode = WrapMode::PingPong;
  EXPECT_NEAR(wrapped.Evaluate(2.5f), 1.5f, 1e-5);
  wrapped.preWrapMode = WrapMode::Loop;
  EXPECT_NEAR(wrapped.Evaluate(-0.5f), 1.5f, 1e-5);

  AnimationCurve edited;
  // A curve without keys evaluates to 0, and one with a single key returns that key's value at any
  // time.
  EXPECT_EQ(edited.Evaluate(3), 0.0f);
  edited.AddKey(2, 4);
  EXPECT_EQ(edited.Evaluate(0), 4.0f);
  // AddKey returns the index in time order, so a key at 1 lands before the one at 2.
  EXPECT_EQ(edited.AddKey(1, 2), 0);
  EXPECT_EQ(edited.AddKey(2, 6), 1);  // same time replaces
  EXPECT_EQ(edited.length(), 2);
  EXPECT_NEAR(edited.Evaluate(1.5f), 4.0f, 1e-5);  // flat tangents: halfway is the mean
}

// ---- events ---------------------------------------------------------------------------

TEST_F(AnimationTest, EventsFireExactlyOncePerPass) {
  // The three counts are the expected firings at 0, 0.5 and 1 s. Looping for 2.4 s passes the
  // start at 0, 1 and 2, the half at 0.5 and 1.5, and the end at 1 and 2. PingPong passes the
  // start at 0 and 2, the half at 0.5 and 1.5, and the end once, at the turn.
  struct Case {
    WrapMode mode;
    float dt;
    int frames;
    int at0, atHalf, atEnd;
    bool playingAfter;
  } cases[] = {
      {WrapMode::Once, kFrame, 120, 1, 1, 1, false},
      {WrapMode::ClampForever, kFrame, 120, 1, 1, 1, true},
      {WrapMode::Loop, kFrame, 144, 3, 2, 2, true},  // 2.4 s of a 1 s loop
      {WrapMode::Loop, 0.3f, 8, 3, 2, 2, true},      // the same in frames that jump over events
      {WrapMode::PingPong, kFrame, 144, 2, 2, 1, true},  // 0 -> 1 -> 0 -> 0.4
      {WrapMode::PingPong, 0.3f, 8, 2, 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " dt " << c.dt);
    // SetUp runs once for the whole table, so each case has to drop the previous object itself.
    World::Get().Reset();
    auto clip = std::make_shared<AnimationClip>("Pass");
    // There are no curves to give this clip a length. At 1 s the last event sits exactly on the
    // boundary, where a wrap could skip or repeat it.
    clip->SetLength(1.0f);
    clip->SetWrapMode(c.mode);
    clip->AddEvent({0.0f, "Mark", "start"});
    clip->AddEvent({0.5f, "Mark", "half"});
    clip->AddEvent({1.0f, "Mark", "end"});
    GameObject* o = GameObject::Create("o");
    auto* probe = o->AddComponent<Probe>();
    auto* anim = o->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play("Pass");
    Frames(c.frames, c.dt);
    EXPECT_EQ(probe->calls["start"], c.at0);
    EXPECT_EQ(probe->calls["half"], c.atHalf);
    EXPECT_EQ(probe->calls["end"], c.atEnd);
    EXPECT_EQ(anim->isPlaying(), c.playingAfter);
  }
}

TEST_F(AnimationTest, EventArgumentsReachMethodsBySignatureOnLiveComponents) {
  auto clip = std::make_shared<AnimationClip>("Args");
  AnimationEvent say{0.1f, "Say", "hi"}, add{0.2f, "Add"}, count{0.3f, "Count"};
  add.floatParameter = 1.5f;
  count.intParameter = 3;
  clip->AddEvent(count);  // out of order on purpose: kept sorted
  clip->AddEvent(say);
  clip->AddEvent(add);
  clip->AddEvent({0.35f, "Ping"});
  clip->AddEvent({0.4f, "NoSuchMethod"});
  GameObject* o = GameObject::Create("o");
  auto* a = o->AddComponent<Probe>();
  auto* off = o->AddComponent<Probe>();
  // A second Probe on the same object, disabled, must receive none of the calls.
  off->SetEnabled(false);
  auto* anim = o->AddComponent<Animation>();
  anim->AddClip(clip);
  anim->Play("Args");
  // The unknown method name logs a warning, which is muted only while the frames run. Thirty
  // frames are 0.5 s, past the last event at 0.4 s.
  Log::SetStderrMuted(true);
  Frames(30);
  Log::SetStderrMuted(false);
  EXPECT_EQ(a->said, "hi");
  EXPECT_FLOAT_EQ(a->total, 1.5f);
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(a->calls["Ping"], 1);
  EXPECT_TRUE(off->calls.empty() && off->said.empty());
}

TEST(MethodRegistryTest, CallsEveryLiveComponentOnceByItsMostDerivedEntryAndLogsUnknownNamesOnce) {
  World::Get().Reset();
  MethodRegistry::Clear();
  MethodRegistry::Register<Probe>("Hello", &Probe::Hello);
  MethodRegistry::Register<Probe>("Ping", &Probe::Ping);
  MethodRegistry::Register<LoudProbe>("Hello", &LoudProbe::Hello);
  GameObject* o = GameObject::Create("o");
  auto* plain = o->AddComponent<Probe>();
  auto* loud = o->AddComponent<LoudProbe>();
  // Probe::Hello is virtual, so calling it on the LoudProbe would also land in LoudHello. If both
  // entries were applied to that component its count would be 2, hence the check for exactly 1.
  EXPECT_TRUE(MethodRegistry::Invoke(o, "Hello"));
  EXPECT_TRUE(MethodRegistry::Invoke(o, "Ping"));  // LoudProbe uses its base class's entry
  EXPECT_EQ(plain->calls["Hello"], 1);
  EXPECT_EQ(loud->calls["LoudHello"], 1);
  EXPECT_EQ(loud->calls["Hello"], 0);
  EXPECT_EQ(loud->calls["Ping"], 1);

  int warnings = 0;
  // The lambda captures a local by reference, so the listener must be removed before the test
  // returns. Muting stderr does not stop listeners from being told.
  const int token = Log::AddListener([&](LogLevel l, const std::string&) { warnings += l == LogLevel::Warning; });
  Log::SetStderrMuted(true);
  EXPECT_FALSE(MethodRegistry::Invoke(o, "Unheard"));
  EXPECT_FALSE(MethodRegistry::Invoke(o, "Unheard"));
  Log::SetStderrMuted(false);
  Log::RemoveListener(token);
  EXPECT_EQ(warnings, 1);
  World::Get().Reset();
}

TEST_F(AnimationTest, AnEventMayDestroyItsOwnObject) {
  auto clip = std::make_shared<AnimationClip>("Bye");
  clip->SetLength(1.0f);
  clip->SetWrapMode(WrapMode::Loop);
  clip->AddEvent({0.1f, "Vanish"});
  // Shares its time with "Vanish", so dispatch still has an event in hand when the object is
  // destroyed.
  clip->AddEvent({0.1f, "Ping"});
  GameObject* o = GameObject::Create("o");
  // The Ref tests false once the object is gone, which a raw pointer could not show.
  Ref<GameObject> ref(o);
  o->AddComponent<Probe>();
  o->AddComponent<Animation>()->AddClip(clip);
  o->GetComponent<Animation>()->Play("Bye");
  Frames(12);
  EXPECT_FALSE(ref);
}

// ---- poses ----------------------------------------------------------------------------

TEST_F(AnimationTest, ClipsDriveTransformsChildrenAndNamedPropertiesAndOnceHoldsTheEndPose) {
  auto clip = std::make_shared<AnimationClip>("Move");
  // An empty path addresses the object that carries the Animation, and "Arm" addresses its child
  // of that name.
  clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
  clip->SetCurve("Arm", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90));
  clip->SetCurve("Arm", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3));
  clip->SetCurve("", "alpha", AnimationCurve::Linear(0, 1, 1, 0));
  GameObject* o = GameObject::Create("o");
  o->transform()->SetLocalPosition({0, 2, 0});
  GameObject* arm = GameObject::Create("Arm", o->transform());
  auto* probe = o->AddComponent<Probe>();
  auto* anim = o->AddComponent<Animation>();
  anim->SetClip(clip);  // plays automatically at the first frame
  // Half of the 1 s clip: x = 5, z angle = 45, y scale = 1 + 0.5 * 2 = 2 and alpha = 0.5.
  Frames(30);
  EXPECT_NEAR(o->transform()->localPosition().x, 5.0f, 1e-3);
  EXPECT_NEAR(o->transform()->localPosition().y, 2.0f, 1e-6);  // channels the clip lacks stay
  EXPECT_NEAR(arm->transform()->localEulerAngles().z, 45.0f, 1e-2);
  EXPECT_NEAR(arm->transform()->localScale().y, 2.0f, 1e-3);
  EXPECT_NEAR(probe->alpha, 0.5f, 1e-3);
  EXPECT_NEAR((*anim)["Move"]->normalizedTime(), 0.5f, 1e-3);

  // Seventy frames in all, about 1.17 s, so the clip has ended. The pose stays at the last keys
  // although the state's own time goes back to 0.
  Frames(40);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(o->transform()->localPosition().x, 10.0f, 1e-4);
  EXPECT_NEAR(probe->alpha, 0.0f, 1e-4);
  EXPECT_EQ((*anim)["Move"]->time(), 0.0f);  // a finished Once state is rewound
}

TEST_F(AnimationTest, CrossFadeBlendsAndPlayKeepsAPlayingClipGoing) {
  auto left = std::make_shared<AnimationClip>("Left");
  // The clips hold x at 0 and 10, so x reads directly as ten times the weight of "Right".
  left->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, 1, 0));
  left->SetWrapMode(WrapMode::Loop);
  auto right = std::make_shared<AnimationClip>("Right");
  right->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, 1, 10));
  right->SetWrapMode(WrapMode::Loop);
  GameObject* o = GameObject::Create("o");
  auto* anim = o->AddComponent<Animation>();
  // Keeps the component from starting a clip by itself, so only the explicit calls below count.
  anim->SetPlayAutomatically(false);
  anim->AddClip(left);
  anim->AddClip(right);
  anim->Play("Left");
  Frames(30);
  anim->Play("Left");  // already playing: not rewound
  EXPECT_NEAR(anim->operator[]("Left")->time(), 0.5f, 1e-3);

  anim->CrossFade("Right", 0.5f);
  // Half of the 30-frame fade. The weight moves x by about 0.33 a frame, so the tolerance of 0.2
  // is tighter than one frame's slip.
  Frames(15);
  EXPECT_NEAR(o->transform()->localPosition().x, 5.0f, 0.2f);
  EXPECT_TRUE(anim->IsPlaying("Left") && anim->IsPlaying("Right"));
  // One frame past the end of the fade, when the faded-out clip must have stopped.
  Frames(16);
  EXPECT_NEAR(o->transform()->localPosition().x, 10.0f, 1e-4);
  EXPECT_FALSE(anim->IsPlaying("Left"));

  AnimationState* r = (*anim)["Right"];
  r->SetSpeed(0.0f);  // a speed of 0 holds the clip where it is
  const float held = r->time();
  Frames(10);
  EXPECT_EQ(r->time(), held);
  // Takes effect at once, without a frame, and while the speed is still 0.
  anim->Rewind("Right");
  EXPECT_EQ(r->time(), 0.0f);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace engine
