// The Animator state machine: parameters, transitions with conditions, triggers, exit times,
// any-state transitions, Play, speed and events.
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Each test drives one small controller of four states by setting parameters and stepping fixed
// frames, then reads back the state info and the object's x position. Every state's clip holds x
// at its own constant, so x tells which pose is applied and values in between reveal a fade.
// Parameter changes are picked up by transitions when a frame runs, whereas Play acts at once. The
// fixture rebuilds the controller, object and components for every test, so no parameter or
// trigger carries over.
constexpr float kFrame = 1.0f / 60.0f;

class Footsteps : public Component {
 public:
  // Reached by name from the event in the Run clip, so the count tells how often Run passed that
  // point.
  void Step() { ++steps; }
  int steps = 0;
};

// The single constant curve does two jobs: its end key gives the clip its length, and its value x
// identifies the clip in the object's position.
AnimationClipPtr Clip(const std::string& name, float seconds, WrapMode mode, float x) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetCurve("", "localPosition.x", AnimationCurve::Constant(0, seconds, x));
  clip->SetWrapMode(mode);
  return clip;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Anim::Install();
    MethodRegistry::Register<Footsteps>("Step", &Footsteps::Step);
    auto run = Clip("Run", 1.0f, WrapMode::Loop, 1);
    run->AddEvent({0.25f, "Step"});
    controller_ = std::make_shared<AnimatorController>();
    // The state added first is the one the animator starts in, and returns to when re-enabled.
    controller_->AddState("Idle", Clip("Idle", 1.0f, WrapMode::Loop, 0));
    controller_->AddState("Run", run);
    controller_->AddState("Jump", Clip("Jump", 0.5f, WrapMode::Once, 2));
    controller_->AddState("Dead", Clip("Dead", 1.0f, WrapMode::Once, 3));
    controller_->AddParameter("Speed", AnimatorParameterType::Float);
    controller_->AddParameter("Jump", AnimatorParameterType::Trigger);
    controller_->AddParameter("Dead", AnimatorParameterType::Trigger);
    controller_->AddParameter("Grounded", AnimatorParameterType::Bool, 1);
    controller_->AddParameter("Lives", AnimatorParameterType::Int, 3);
    controller_->AddTransition("Idle", "Run").Greater("Speed", 0.1f);
    // A fade of 0.2 s takes 12 frames. The opposite transition sets no duration and switches
    // within one frame.
    controller_->AddTransition("Run", "Idle").Less("Speed", 0.1f).Duration(0.2f);
    // Conditions chained on one transition must all hold. The two any-state transitions to "Dead"
    // are separate, so either one is enough.
    controller_->AddTransition("Run", "Jump").If("Jump").If("Grounded").Duration(0.1f);
    // Exit time is a fraction of the clip, so 1.0 means the end of the 0.5 s jump, 30 frames in.
    // With no condition, time alone triggers it.
    controller_->AddTransition("Jump", "Run").ExitTime(1.0f).Duration(0.1f);
    controller_->AddAnyStateTransition("Dead").If("Dead");
    controller_->AddAnyStateTransition("Dead").Equals("Lives", 0);

    object_ = GameObject::Create("car");
    steps_ = object_->AddComponent<Footsteps>();
    animator_ = object_->AddComponent<Animator>();
    animator_->SetController(controller_);
  }
  void TearDown() override { World::Get().Reset(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(kFrame);
  }
  std::string Current() const { return animator_->GetCurrentStateInfo().name; }
  float X() const { return object_->transform()->localPosition().x; }

  AnimatorControllerPtr controller_;
  GameObject* object_ = nullptr;
  Footsteps* steps_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowParametersExitTimesAndFades) {
  EXPECT_EQ(Current(), "Idle");
  animator_->SetFloat("Speed", 1.0f);
  Frames(1);
  EXPECT_EQ(Current(), "Run");  // no duration: at once
  Frames(1);
  EXPECT_EQ(X(), 1.0f);

  animator_->SetTrigger("Jump");
  Frames(1);
  EXPECT_TRUE(animator_->IsInTransition());
  EXPECT_TRUE(animator_->GetNextStateInfo().IsName("Jump"));
  // With the frame that began the fade, x should be near 1.5, midway between Run's 1 and Jump's 2.
  // The bounds leave room for a frame either way.
  Frames(3);  // halfway through the 0.1 s fade
  EXPECT_GT(X(), 1.2f);
  EXPECT_LT(X(), 1.8f);
  Frames(3);
  EXPECT_EQ(Current(), "Jump");
  EXPECT_EQ(X(), 2.0f);

  // Jump's clock already runs during the fade in: 7 frames so far plus 24 make 31, just past the
  // 30 it lasts. The fade back needs 6 more, and 7 are given.
  Frames(24);  // the 0.5 s jump reaches its exit time, then fades back into Run
  EXPECT_TRUE(animator_->IsInTransition());
  Frames(7);
  EXPECT_EQ(Current(), "Run");
  EXPECT_FALSE(animator_->IsInTransition());

  animator_->SetFloat("Speed", 0.0f);
  // Twelve frames of fade and one to spare.
  Frames(13);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_EQ(X(), 0.0f);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesIt) {
  animator_->SetTrigger("Jump");  // Idle has no jump: the trigger waits
  Frames(5);
  EXPECT_EQ(Current(), "Idle");
  animator_->SetFloat("Speed", 1.0f);
  Frames(1);
  EXPECT_EQ(Current(), "Run");
  Frames(1);  // the waiting trigger now takes Run -> Jump, once
  EXPECT_TRUE(animator_->GetNextStateInfo().IsName("Jump"));
  // The jump and its fade back take about 36 frames, so Run is current again well before 60.
  Frames(60);
  EXPECT_EQ(Current(), "Run");
  Frames(60);
  EXPECT_EQ(Current(), "Run");  // consumed: no second jump

  animator_->SetBool("Grounded", false);
  animator_->SetTrigger("Jump");
  Frames(5);
  EXPECT_EQ(Current(), "Run");  // all conditions must hold
  // The reset must come before Grounded turns true, or the trigger still waiting would start a
  // jump.
  animator_->ResetTrigger("Jump");
  animator_->SetBool("Grounded", true);
  Frames(5);
  EXPECT_EQ(Current(), "Run");
}

TEST_F(AnimatorTest, AnyStateTransitionsInterruptAndDoNotRestartTheirTarget) {
  animator_->SetFloat("Speed", 1.0f);
  Frames(2);
  animator_->SetTrigger("Jump");
  Frames(2);
  // Makes sure a fade is really under way, so that the next trigger tests an interruption.
  ASSERT_TRUE(animator_->IsInTransition());
  animator_->SetTrigger("Dead");
  Frames(1);
  EXPECT_EQ(Current(), "Dead");
  EXPECT_FALSE(animator_->IsInTransition());
  Frames(30);
  animator_->SetInteger("Lives", 0);  // also leads to Dead, which is current: stays put
  Frames(30);
  EXPECT_EQ(Current(), "Dead");
  // Dead has run for about 60 frames of its 1 s clip. A restart when Lives became 0 would leave
  // this near 0.5.
  EXPECT_NEAR(animator_->GetCurrentStateInfo().normalizedTime, 1.0f, 0.02f);
}

TEST_F(AnimatorTest, PlaySpeedAndStateInfo) {
  animator_->SetFloat("Speed", 1.0f);  // keeps Run from falling back to Idle
  animator_->Play("Run");
  Frames(18);
  AnimatorStateInfo info = animator_->GetCurrentStateInfo();
  EXPECT_TRUE(info.IsName("Run"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(info.normalizedTime, 0.3f, 1e-3);

  animator_->Play("Run");  // already current: goes on
  EXPECT_NEAR(animator_->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-3);
  // An explicit start time restarts even the current state, and does so without waiting for a
  // frame.
  animator_->Play("Run", 0, 0.0f);
  EXPECT_EQ(animator_->GetCurrentStateInfo().normalizedTime, 0.0f);

  animator_->SetSpeed(0.0f);
  Frames(30);
  EXPECT_EQ(animator_->GetCurrentStateInfo().normalizedTime, 0.0f);
  animator_->SetSpeed(2.0f);
  Frames(30);
  // Thirty frames at double speed are one full loop. The value reads 1 and not 0 because
  // normalizedTime goes on counting across loops.
  EXPECT_NEAR(animator_->GetCurrentStateInfo().normalizedTime, 1.0f, 1e-3);

  Log::SetStderrMuted(true);
  // An unknown state name leaves the current state as it is.
  animator_->Play("Nowhere");
  EXPECT_FALSE(animator_->GetBool("Speed"));  // wrong type reads as unset
  Log::SetStderrMuted(false);
  EXPECT_TRUE(Current() == "Run");
  EXPECT_EQ(animator_->GetInteger("Lives"), 3);
}

TEST_F(AnimatorTest, StateEventsFireOncePerLoopAndReEnablingResets) {
  animator_->SetFloat("Speed", 1.0f);
  animator_->Play("Run");
  Frames(150);  // 2.5 loops: steps at 0.25, 1.25, 2.25
  EXPECT_EQ(steps_->steps, 3);

  // Set to 1 and not 0, since 0 would satisfy a transition to Dead. Re-enabling puts the parameter
  // back to its default of 3.
  animator_->SetInteger("Lives", 1);
  object_->SetActive(false);
  object_->SetActive(true);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_EQ(animator_->GetInteger("Lives"), 3);
}

}  // namespace
}  // namespace engine
