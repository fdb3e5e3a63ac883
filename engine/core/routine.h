// Resumable routines: C++20 coroutines returning `Routine`, owned by a component.
// A routine co_awaits NextFrame(), FixedStep(), Seconds(s), RealSeconds(s), EndOfFrame(),
// Until(pred), FrameWait() or another Routine. Starting one runs it at once up to its first
// wait. Routines resume in the order they were started, at the frame-loop points:
//   FixedStep  after each physics step and its contact events
//   NextFrame, Seconds, RealSeconds, Until   after every Update (never in the frame they waited)
//   EndOfFrame after drawing
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace engine {

class Component;
struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it inside the awaiting one; the awaiter resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

enum class WaitKind { NextFrame, FixedStep, Seconds, RealSeconds, EndOfFrame, Until };

// What a routine waits for. Made by the helpers below; only meaningful inside a Routine.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

Wait NextFrame();
Wait FixedStep();
Wait Seconds(double seconds);      // engine time (Time::time)
Wait RealSeconds(double seconds);  // real time (Time::realtimeSinceStartup)
Wait EndOfFrame();
Wait Until(std::function<bool()> predicate);  // checked once per frame, from the next frame
// The game's frame wait: one frame, or one fixed step while the time scale is 0.
Wait FrameWait();

// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsValid() const { return id != 0; }
  bool IsRunning() const;
  bool operator==(const RoutineHandle&) const = default;
};

// The scheduler behind Component::StartRoutine and the frame loop.
class Routines {
 public:
  static RoutineHandle Start(Component* owner, std::string name, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopNamed(Component* owner, const std::string& name);
  static void StopAll(Component* owner);
  static int CountRunning(const Component* owner);
  static bool IsRunning(const Component* owner, const std::string& name);

  // Frame loop only.
  static void ResumeFixedStep();
  static void ResumeAfterUpdate();
  static void ResumeEndOfFrame();
  static void NoteFixedStepBegun();
  static void Clear();  // destroys every routine (tests, shutdown)
};

}  // namespace engine
