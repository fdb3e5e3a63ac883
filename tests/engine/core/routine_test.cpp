/*
 * Checks how coroutine routines owned by a component start, wait, stop and await each other, and
 * how events behave when their handlers change during a raise. The Runner's routines append
 * markers to a shared log, and the tests advance the world by whole frames and compare the log. A
 * routine runs up to its first wait inside StartRoutine, and later parts run inside RunFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class Runner : public Component {
 public:
  // The id is taken by value so that the coroutine owns its copy, since the caller's temporary is
  // gone by the first resume. With count 2 it logs a0 at the start, a1 one frame later and aend
  // after two.
  Routine Steps(std::string id, int count) {
    for (int i = 0; i < count; ++i) {
      g_log.push_back(id + std::to_string(i));
      co_await NextFrame();
    }
    g_log.push_back(id + "end");
  }
  Routine WaitSeconds(double s) {
    co_await Seconds(s);
    g_log.push_back("waited@" + std::to_string(Time::frameCount));
  }
  Routine StopSelf() {
    g_log.push_back("before");
    // Stopping the running routine cannot destroy it on the spot, so the code up to the next
    // `co_await` still runs.
    StopRoutine("self");
    co_await NextFrame();
    g_log.push_back("after");  // never reached
  }
  Routine Inner() {
    g_log.push_back("inner");
    co_await NextFrame();
    g_log.push_back("inner-done");
  }
  Routine Outer() {
    co_await Inner();
    g_log.push_back("outer-done");
  }
  // Never finishes by itself. It ends when its owner goes away at the world reset.
  Routine Fixed() {
    for (;;) {
      co_await FixedStep();
      ++fixedResumes;
    }
  }
  Routine Restarter() {
    co_await NextFrame();
    // The stop comes first, because stopping by name afterwards would also end the routine just
    // started as "a".
    StopRoutine("a");
    StartRoutine("a", Steps("n", 1));
  }
  int fixedResumes = 0;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset destroys the previous test's runner, so the pointer must be fetched anew for each
    // test.
    World::Get().Reset();
    g_log.clear();
    runner = GameObject::Create("runner")->AddComponent<Runner>();
  }
  void TearDown() override { World::Get().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0f / 60.0f);
  }
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartRunsAtOnceAndResumesInStartOrder) {
  runner->StartRoutine(runner->Steps("a", 2));
  runner->StartRoutine(runner->Steps("b", 2));
  EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "b0"}));
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
  Frames(1);
  EXPECT_EQ(g_log.back(), "bend");
  EXPECT_EQ(Routines::CountRunning(runner), 0);
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatName) {
  runner->StartRoutine("x", runner->Steps("a", 5));
  runner->StartRoutine("x", runner->Steps("b", 5));
  runner->StartRoutine("y", runner->Steps("c", 5));
  runner->StopRoutine("x");
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "b0", "c0", "c1"}));
}

TEST_F(RoutineTest, SelfStopTakesEffectAtNextSuspension) {
  runner->StartRoutine("self", runner->StopSelf());
  Frames(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"before"}));
  EXPECT_FALSE(Routines::IsRunning(runner, "self"));
}

TEST_F(RoutineTest, RoutineCanStopAndRestartItsOwnersOtherRoutines) {
  runner->StartRoutine("a", runner->Steps("o", 5));
  runner->StartRoutine(runner->Restarter());
  Frames(3);
  // In frame 1 "o" resumes first and logs o1, since it was started first. Restarter then stops it
  // and starts "n", which logs n0 at once, so o2 never appears.
  EXPECT_EQ(g_log, (std::vector<std::string>{"o0", "o1", "n0", "nend"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutines) {
  RoutineHandle h = runner->StartRoutine(runner->Steps("a", 10));
  Frames(1);
  runner->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // Activating the object again does not revive its routines: the log stays at a1 although two
  // more frames run.
  runner->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "a1"}));
}

TEST_F(RoutineTest, SecondsCountEngineTimeAgainstSteppedClock) {
  Frames(1);  // frame 1 at t = 1/60
  runner->StartRoutine(runner->WaitSeconds(0.5));
  Frames(40);
  // t reaches 1/60 + 0.5 at frame 31
  ASSERT_EQ(g_log.size(), 1u);
  // The wait counts from the moment the routine starts, not from zero, which would end it at frame
  // 30.
  EXPECT_EQ(g_log[0], "waited@31");
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideAndResumesItsCaller) {
  runner->StartRoutine(runner->Outer());
  EXPECT_EQ(g_log, (std::vector<std::string>{"inner"}));
  Frames(1);
  // The caller goes on in the same frame in which the inner routine ends, so awaiting a routine
  // adds no frame of delay.
  EXPECT_EQ(g_log, (std::vector<std::string>{"inner", "inner-done", "outer-done"}));
}

TEST_F(RoutineTest, FixedStepWaitsOncePerPhysicsStep) {
  runner->StartRoutine(runner->Fixed());
  Frames(60);  // one simulated second: 50 fixed steps
  // Frames and fixed steps do not line up, so some frames hold no step. The tolerance of 1 covers
  // a step that falls on the very end of the second.
  EXPECT_NEAR(runner->fixedResumes, 50, 1);
}

TEST_F(RoutineTest, EventsRaiseASnapshot) {
  Event<int> ev;
  std::vector<std::string> calls;
  EventToken second = 0;
  // The lambda captures `first` by reference and reads it only during Raise, when the token has
  // been assigned.
  EventToken first = ev.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    ev.Remove(first);
    ev.Add([&](int w) { calls.push_back("added" + std::to_string(w)); });
  });
  second = ev.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  ev.Raise(1);
  // The handler added during the raise is not called in that raise, and `second` is still reached
  // although `first` removed itself before it.
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"second2", "added2"}));
  ev.Remove(second);
  Event<> empty;
  empty.Raise();  // nothing happens
}

TEST_F(RoutineTest, MemberHandlersAreRemovedTheWayTheyWereAdded) {
  struct Listener {
    int hits = 0;
    void Hit() { ++hits; }
  } listener;
  Event<> ev;
  ev.Add(&listener, &Listener::Hit);
  ev.Add(&listener, &Listener::Hit);  // duplicates allowed
  ev.Raise();
  ev.Remove(&listener, &Listener::Hit);
  ev.Raise();
  // Two registrations give 2 hits, Remove takes away just one of them, and the second raise adds 1
  // more.
  EXPECT_EQ(listener.hits, 3);
}

}  // namespace
