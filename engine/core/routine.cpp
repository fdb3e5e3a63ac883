/*
 * Runs coroutines as cooperative tasks. Starting a routine wraps it in a task and runs it at once
 * up to its first wait; the wait records on the task what it needs, and a later resume pass runs
 * the tasks whose condition holds. A fixed step must be noted before its pass, since the step
 * counter decides which waits are due. Stopping a task destroys its coroutine, but list entries
 * are removed only while no pass is walking the list. All of this shares one scheduler state
 * without a lock.
 */
#include "engine/core/routine.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

// One started routine. The task owns the root coroutine, while current is the one suspended at the
// latest wait, possibly a child deep inside it. Resuming goes to current; whether the task has
// finished is read from root.
struct RoutineTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::string name;
  Routine::Handle root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::NextFrame;
  int64_t waitStamp = 0;
  double waitUntil = 0.0;
  std::function<bool()> predicate;
  bool waiting = false;  // suspended at a Wait (not mid-start)
  int running = 0;       // > 0 while its code is on the stack
  bool stopRequested = false;
  bool dead = false;
};

namespace {

struct SchedulerState {
  std::vector<std::unique_ptr<RoutineTask>> tasks;
  // Starts at 1 because handle id 0 means no task.
  uint64_t nextId = 1;
  int64_t fixedSteps = 0;  // fixed steps begun
  bool inEndOfFrame = false;
  int passDepth = 0;
};

SchedulerState& S() {
  static SchedulerState state;
  return state;
}

RoutineTask* Find(uint64_t id) {
  for (auto& t : S().tasks)
    if (t->id == id && !t->dead) return t.get();
  return nullptr;
}

void Kill(RoutineTask* task) {
  if (task->dead) return;
  if (task->running > 0) {
    task->stopRequested = true;  // its code is on the stack: end it when it next suspends
    return;
  }
  task->dead = true;
  if (task->root) {
    // Also destroys the Routine objects stored in that frame, whose destructors free the child
    // coroutines they hold.
    task->root.destroy();
    task->root = nullptr;
  }
}

// Runs a task until its next wait; ends it if it finished or was stopped meanwhile.
void Run(RoutineTask* task) {
  task->waiting = false;
  ++task->running;
  task->current.resume();
  --task->running;
  if (task->root.done() || task->stopRequested) {
    task->stopRequested = false;
    Kill(task);
  }
}

// Erasing during a pass would shift entries under the index loop in ResumeWhere, so dead tasks
// stay listed until the outermost pass ends.
void Compact() {
  if (S().passDepth > 0) return;
  std::erase_if(S().tasks, [](const auto& t) { return t->dead; });
}

template <typename Ready>
void ResumeWhere(Ready ready) {
  SchedulerState& s = S();
  ++s.passDepth;
  // Index loop: routines started during the pass are appended and are not due yet.
  size_t count = s.tasks.size();
  for (size_t i = 0; i < count && i < s.tasks.size(); ++i) {
    RoutineTask* task = s.tasks[i].get();
    // A running task is skipped because a routine may itself trigger a pass, and resuming a
    // coroutine that isn't suspended is undefined.
    if (task->dead || !task->waiting || task->running > 0) continue;
    if (ready(*task)) Run(task);
  }
  --s.passDepth;
  Compact();
}

}  // namespace

// ---- Routine ----------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to recover its type. Swallowing it after logging lets the coroutine reach its
    // final suspend point instead of throwing through resume() in Run.
    throw;
  } catch (const std::exception& e) {
    Log::Error(Str("routine ", task ? task->name : std::string("?"), " threw: ", e.what()));
  } catch (...) {
    Log::Error(Str("routine ", task ? task->name : std::string("?"), " threw"));
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  // The child shares its parent's task, so a wait inside it suspends the whole task. Returning its
  // handle starts the child immediately.
  handle_.promise().task = parent.promise().task;
  handle_.promise().continuation = parent;
  return handle_;
}

// ---- Waits ------------------------------------------------------------------------------

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineTask* task = h.promise().task;
  if (!task) return;  // a routine that was never started: it simply stays suspended
  // Run will resume this innermost coroutine directly, not the root.
  task->current = h;
  task->wait = kind;
  task->waiting = true;
  task->predicate = predicate;
  switch (kind) {
    case WaitKind::FixedStep:
      task->waitStamp = S().fixedSteps;
      break;
    case WaitKind::EndOfFrame:
      // A wait made during frame 10's update is stamped 9 and so is due at the end of frame 10.
      // One made inside the end-of-frame pass is stamped 10 and waits for frame 11, otherwise a
      // loop could come due twice in one frame.
      task->waitStamp = S().inEndOfFrame ? Time::frameCount : Time::frameCount - 1;
      break;
    case WaitKind::Seconds:
      // The stamp holds the task back at least one frame: Seconds(0) in frame 10 has already met
      // its deadline but resumes no earlier than frame 11.
      task->waitStamp = Time::frameCount;
      task->waitUntil = static_cast<double>(Time::time) + seconds;
      break;
    case WaitKind::RealSeconds:
      task->waitStamp = Time::frameCount;
      task->waitUntil = Time::realtimeSinceStartup() + seconds;
      break;
    default:
      task->waitStamp = Time::frameCount;
      break;
  }
}

Wait NextFrame() { return Wait{WaitKind::NextFrame, 0.0, nullptr}; }
Wait FixedStep() { return Wait{WaitKind::FixedStep, 0.0, nullptr}; }
Wait Seconds(double seconds) { return Wait{WaitKind::Seconds, seconds, nullptr}; }
Wait RealSeconds(double seconds) { return Wait{WaitKind::RealSeconds, seconds, nullptr}; }
Wait EndOfFrame() { return Wait{WaitKind::EndOfFrame, 0.0, nullptr}; }
Wait Until(std::function<bool()> predicate) { return Wait{WaitKind::Until, 0.0, std::move(predicate)}; }
Wait FrameWait() { return Time::timeScale != 0.0f ? NextFrame() : FixedStep(); }

bool RoutineHandle::IsRunning() const { return id != 0 && Find(id) != nullptr; }

// ---- Scheduler --------------------------------------------------------------------------

RoutineHandle Routines::Start(Component* owner, std::string name, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  // Only the object's active state matters here, not whether the component is enabled. A null
  // owner skips the check.
  if (owner && !owner->gameObject()->activeInHierarchy()) {
    Log::Warning(Str("routine ", name, " not started: object ", owner->gameObject()->name(),
                     " is inactive"));
    // Release took the frame from the Routine, so it must be freed by hand on this path.
    h.destroy();
    return {};
  }
  auto task = std::make_unique<RoutineTask>();
  task->id = S().nextId++;
  task->owner = owner;
  task->name = std::move(name);
  task->root = h;
  task->current = h;
  // Must be set before the first resume: a wait that finds no task records nothing, and the
  // routine would never be resumed.
  h.promise().task = task.get();
  RoutineTask* raw = task.get();
  // Listed before it runs, so stop calls made by its own code can find it.
  S().tasks.push_back(std::move(task));
  RoutineHandle handle{raw->id};
  Run(raw);
  return handle;
}

void Routines::Stop(RoutineHandle handle) {
  if (RoutineTask* task = Find(handle.id)) Kill(task);
  Compact();
}

void Routines::StopNamed(Component* owner, const std::string& name) {
  // Indexed because Kill runs destructors of the routine's locals, and one that starts a routine
  // may reallocate the list.
  for (size_t i = 0; i < S().tasks.size(); ++i) {
    RoutineTask* t = S().tasks[i].get();
    if (!t->dead && t->owner == owner && t->name == name) Kill(t);
  }
  Compact();
}

void Routines::StopAll(Component* owner) {
  for (size_t i = 0; i < S().tasks.size(); ++i) {
    RoutineTask* t = S().tasks[i].get();
    if (!t->dead && t->owner == owner) Kill(t);
  }
  Compact();
}

// A task asked to stop while its code is running no longer counts, though it ends only at its next
// suspension.
int Routines::CountRunning(const Component* owner) {
  int n = 0;
  for (auto& t : S().tasks)
    if (!t->dead && !t->stopRequested && t->owner == owner) ++n;
  return n;
}

bool Routines::IsRunning(const Component* owner, const std::string& name) {
  for (auto& t : S().tasks)
    if (!t->dead && !t->stopRequested && t->owner == owner && t->name == name) return true;
  return false;
}

void Routines::NoteFixedStepBegun() { ++S().fixedSteps; }

void Routines::ResumeFixedStep() {
  int64_t step = S().fixedSteps;
  // A wait made during step 7 is stamped 7 and resumes in step 8.
  ResumeWhere([step](RoutineTask& t) { return t.wait == WaitKind::FixedStep && step > t.waitStamp; });
}

void Routines::ResumeAfterUpdate() {
  int64_t frame = Time::frameCount;
  ResumeWhere([frame](RoutineTask& t) {
    if (frame <= t.waitStamp) return false;
    switch (t.wait) {
      case WaitKind::NextFrame: return true;
      case WaitKind::Seconds: return static_cast<double>(Time::time) >= t.waitUntil;
      case WaitKind::RealSeconds: return Time::realtimeSinceStartup() >= t.waitUntil;
      // Polled once per pass from the next frame on; an empty predicate counts as met.
      case WaitKind::Until: return !t.predicate || t.predicate();
      default: return false;
    }
  });
}

void Routines::ResumeEndOfFrame() {
  int64_t frame = Time::frameCount;
  S().inEndOfFrame = true;
  ResumeWhere([frame](RoutineTask& t) { return t.wait == WaitKind::EndOfFrame && frame > t.waitStamp; });
  S().inEndOfFrame = false;
}

void Routines::Clear() {
  for (auto& t : S().tasks) {
    // Makes Kill destroy the coroutine now instead of deferring, so no routine may be executing
    // when this is called. The id counter isn't reset, so old handles can't match later tasks.
    t->running = 0;
    Kill(t.get());
  }
  S().tasks.clear();
}

}  // namespace engine
