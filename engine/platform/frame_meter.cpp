/*
 * Sums process CPU time and user-mode instructions over the stretches between Start and Stop. The
 * kernel counter is created disabled and switched on and off around each stretch, so both figures
 * add up across repeated pairs. If it cannot be opened, fd_ stays -1 and only CPU time is
 * gathered.
 */
#include "engine/platform/frame_meter.h"

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace engine {

namespace {

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

}  // namespace

FrameMeter::FrameMeter() {
  perf_event_attr attr;
  std::memset(&attr, 0, sizeof attr);
  attr.size = sizeof attr;
  attr.type = PERF_TYPE_HARDWARE;
  attr.config = PERF_COUNT_HW_INSTRUCTIONS;
  attr.disabled = 1;
  attr.inherit = 1;  // threads started later
  attr.exclude_kernel = 1;
  attr.exclude_hv = 1;
  long fd = syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0);
  fd_ = fd >= 0 ? static_cast<int>(fd) : -1;
}

FrameMeter::~FrameMeter() {
  if (fd_ >= 0) close(fd_);
}

void FrameMeter::Start() {
  // A repeated Start is ignored, as resetting cpuStart_ would lose the time already running.
  if (running_) return;
  running_ = true;
  cpuStart_ = ProcessCpuSeconds();
  if (fd_ >= 0) ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
}

void FrameMeter::Stop() {
  if (!running_) return;
  running_ = false;
  if (fd_ >= 0) ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
  cpuSeconds_ += ProcessCpuSeconds() - cpuStart_;
}

std::optional<uint64_t> FrameMeter::instructions() const {
  uint64_t count = 0;
  // A short or failed read counts as no figure.
  if (fd_ < 0 || read(fd_, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) return std::nullopt;
  return count;
}

}  // namespace engine
