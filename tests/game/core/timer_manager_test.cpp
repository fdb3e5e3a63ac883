#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/timer_manager.h"
#include "tests/game/running_race.h"

namespace game {
namespace {

struct Owner : engine::Component {};

class TimerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    race = std::make_unique<testing::RunningRace>();
    timers = engine::GameObject::Create("TimerManager")->AddComponent<TimerManager>();
  }
  void TearDown() override {
    race.reset();
    engine::World::Get().Reset();
  }
  static Owner* NewOwner(const char* name = "owner") {
    return engine::GameObject::Create(name)->AddComponent<Owner>();
  }
  // One frame of the manager alone: the advance, then the clean-up.
  void Step(float deltaTime) {
    timers->AdvanceTimers(deltaTime);
    timers->RemoveOutOfDateTimers();
  }

  std::unique_ptr<testing::RunningRace> race;
  TimerManager* timers = nullptr;
};

// Each case: one timer, a sequence of frame times, how often it fired in each frame (one digit
// per frame) and whether it is still kept after the last frame.
struct FrameCase {
  const char* what;
  float timeOut;
  bool periodic;
  std::vector<float> frames;
  const char* firesPerFrame;
  bool keptAfter;
};

TEST_F(TimerManagerTest, FramesTable) {
  const FrameCase cases[] = {
      {"one-shot fires on reaching its length, then goes", 1.0f, false, {0.4f, 0.4f, 0.4f, 0.4f}, "0010", false},
      {"exactly its length is enough", 0.5f, false, {0.25f, 0.25f}, "01", false},
      // 1.2 s counted on frame 3; the kept 0.2 s plus 0.75 s is still short, 0.1 s more is not.
      {"periodic keeps what is left over", 1.0f, true, {0.4f, 0.4f, 0.4f, 0.75f, 0.1f}, "00101", true},
      // Shorter than a frame: once per frame, never twice in one frame, and never dropped.
      {"periodic shorter than a frame", 0.1f, true, {0.25f, 0.25f, 0.25f, 0.01f}, "1111", true},
      {"length 0 never fires and goes", 0.0f, false, {0.1f, 0.1f}, "00", false},
      {"negative periodic never fires and goes", -1.0f, true, {0.1f, 0.1f}, "00", false},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    Owner* owner = NewOwner();
    int fired = 0;
    timers->AddTimer(c.timeOut, [&fired] { ++fired; }, owner, c.periodic);
    std::string seen;
    for (float dt : c.frames) {
      const int before = fired;
      Step(dt);
      seen += std::to_string(fired - before);
    }
    EXPECT_EQ(seen, c.firesPerFrame);
    EXPECT_EQ(timers->CountTimersFrom(owner), c.keptAfter ? 1 : 0);
    timers->RemoveAllTimersFrom(owner);
  }
}

// Whole frames of the world: only frames where the player is running count, whatever else
// stops the run (pause, death, menus).
TEST_F(TimerManagerTest, OnlyRunningFramesCount) {
  using testing::RaceState;
  Owner* owner = NewOwner();
  int fired = 0;
  race->Set(RaceState::Paused);
  timers->AddTimer(1.0f, [&fired] { ++fired; }, owner, false);  // added just before the pause
  const struct {
    RaceState state;
    int frames;  // of 0.25 s
    int firedAfter;
  } steps[] = {
      {RaceState::Paused, 8, 0}, {RaceState::Running, 2, 0}, {RaceState::Dead, 4, 0},
      {RaceState::InMenus, 4, 0}, {RaceState::Running, 1, 0}, {RaceState::Paused, 4, 0},
      {RaceState::Running, 1, 1}, {RaceState::Running, 8, 1},
  };
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(step++);
    race->Set(s.state);
    for (int i = 0; i < s.frames; ++i) engine::World::Get().RunFrame(0.25f);
    EXPECT_EQ(fired, s.firedAfter);
  }
  EXPECT_EQ(timers->CountTimersFrom(owner), 0);
}

TEST_F(TimerManagerTest, TimerAddedInACallbackIsAdvancedInTheSameWalk) {
  Owner* owner = NewOwner();
  std::vector<std::string> log;
  timers->AddTimer(0.5f, [&] {
    log.push_back("first");
    // Already counts this frame's 0.5 s: due on the next frame.
    timers->AddTimer(1.0f, [&] { log.push_back("second"); }, owner, false);
  }, owner, false);
  Step(0.5f);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  Step(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(timers->CountTimersFrom(owner), 0);
}

TEST_F(TimerManagerTest, TimersRemovedInACallbackNeverFireAndTheOthersKeepTheirFrame) {
  Owner* early = NewOwner("early");
  Owner* remover = NewOwner("remover");
  Owner* keeper = NewOwner("keeper");
  Owner* late = NewOwner("late");
  std::vector<std::string> log;
  auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
  timers->AddTimer(1.0f, note("early"), early, false);
  timers->AddTimer(0.5f, [&] {
    log.push_back("remover");
    timers->RemoveAllTimersFrom(early);  // before the walk's position
    timers->RemoveAllTimersFrom(late);   // after it, not advanced yet
  }, remover, false);
  timers->AddTimer(0.5f, note("keeper"), keeper, false);
  timers->AddTimer(0.5f, note("late"), late, false);
  // A periodic timer that cancels itself fires once.
  Owner* self = NewOwner("self");
  timers->AddTimer(0.5f, [&] {
    log.push_back("self");
    timers->RemoveAllTimersFrom(self);
  }, self, true);

  Step(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "keeper", "self"}));
  for (int i = 0; i < 4; ++i) Step(0.5f);
  EXPECT_EQ(log.size(), 3u);
  for (Owner* o : {early, remover, keeper, late, self}) EXPECT_EQ(timers->CountTimersFrom(o), 0);
}

TEST_F(TimerManagerTest, DestroyedOwnerTakesItsTimersWithIt) {
  Owner* gone = NewOwner("gone");
  Owner* stays = NewOwner("stays");
  int goneFired = 0, staysFired = 0;
  timers->AddTimer(0.5f, [&goneFired] { ++goneFired; }, gone, true);
  timers->AddTimer(0.5f, [&staysFired] { ++staysFired; }, stays, true);
  Step(0.5f);
  engine::Destroy(gone->gameObject());
  race->Set(testing::RaceState::Paused);
  engine::World::Get().RunFrame(0.1f);  // the object goes at the end of this frame
  for (int i = 0; i < 3; ++i) Step(0.5f);
  EXPECT_EQ(goneFired, 1);
  EXPECT_EQ(staysFired, 4);
}

TEST_F(TimerManagerTest, BadTimersAreRefusedOrDroppedWithAnError) {
  int errors = 0;
  const int token = engine::Log::AddListener([&errors](engine::LogLevel level, const std::string&) {
    if (level == engine::LogLevel::Error) ++errors;
  });
  engine::Log::SetStderrMuted(true);
  Owner* owner = NewOwner();
  int fired = 0;
  timers->AddTimer(0.5f, [&fired] { ++fired; }, nullptr, false);
  timers->AddTimer(std::nanf(""), [&fired] { ++fired; }, owner, true);
  engine::Log::SetStderrMuted(false);
  engine::Log::RemoveListener(token);
  EXPECT_EQ(errors, 2);
  Step(0.5f);
  Step(0.5f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(timers->CountTimersFrom(owner), 0);
}

}  // namespace
}  // namespace game
