// Figures of a stretch of the frame loop for benchmark runs: instructions retired in user mode
// (a hardware counter, where the machine lets a process open one; threads started after the
// meter count once they have ended) and process CPU time summed over all threads.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class FrameMeter {
 public:
  // Opens the counter (before the threads to be counted start).
  FrameMeter();
  ~FrameMeter();
  FrameMeter(const FrameMeter&) = delete;
  FrameMeter& operator=(const FrameMeter&) = delete;

  void Start();  // begins (or resumes) the measured stretch
  void Stop();

  std::optional<uint64_t> instructions() const;  // none without a counter
  double cpuSeconds() const { return cpuSeconds_; }

 private:
  int fd_ = -1;
  bool running_ = false;
  double cpuStart_ = 0.0;
  double cpuSeconds_ = 0.0;
};

}  // namespace engine
