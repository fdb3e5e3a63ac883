// Hands work from any thread to the game's main thread. The phone SDKs answer on threads of
// their own; every stand-in here posts its callbacks through this queue so the game only ever
// sees them on the main thread, at the start of a frame.
// Depends on engine/core (world: the frame hook).
#pragma once

#include <cstddef>
#include <functional>

namespace sdk {

struct MainThread {
  // Registers the frame hook that runs posted work at the start of each frame (FrameBegin).
  // Safe to call again (after World::Reset too); the calling thread becomes the main thread.
  static void Install();

  // Queues work from any thread. Work posted while the queue runs waits for the next run,
  // so a callback posted during a frame always arrives on a later frame.
  static void Post(std::function<void()> work);

  // Main thread: runs what was queued before the call, in posting order; returns how many ran.
  static int RunPending();
  static size_t PendingCount();
  static bool IsMainThread();

  static void Clear();  // drops queued work (tests)
};

}  // namespace sdk
