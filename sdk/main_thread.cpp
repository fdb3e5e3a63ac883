/*
 * Collects work from any thread in one locked queue, which the Pump frame hook empties through
 * RunPending once Install has registered it.
 */
#include "sdk/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/world.h"

namespace sdk {
namespace {

std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
// Starts as the thread that initialises this variable and holds until Install names another.
std::thread::id g_mainThread = std::this_thread::get_id();

class Pump : public engine::FrameSystem {
 public:
  void FrameBegin() override { MainThread::RunPending(); }
};
Pump g_pump;

}  // namespace

void MainThread::Install() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_mainThread = std::this_thread::get_id();
  }
  engine::World::Get().AddSystem(&g_pump);
}

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_queue.push_back(std::move(work));
}

int MainThread::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Swapped out so the work runs without the lock; a callback that calls Post would otherwise
    // lock the same non-recursive mutex twice.
    batch.swap(g_queue);
  }
  for (auto& work : batch) work();
  return static_cast<int>(batch.size());
}

size_t MainThread::PendingCount() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_queue.size();
}

bool MainThread::IsMainThread() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return std::this_thread::get_id() == g_mainThread;
}

void MainThread::Clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_queue.clear();
}

}  // namespace sdk
