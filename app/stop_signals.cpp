/*
 * Records the first stop signal in a flag that StopRequested reads, leaving the actual shutdown to
 * ordinary code outside the handler.
 */
#include "app/stop_signals.h"

#include <signal.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) {
  // _exit may be called from a signal handler, unlike exit; SIGINT (2) gives status 130.
  if (g_stopSignal != 0) _exit(128 + signal);  // asked twice: the player wants out now
  g_stopSignal = signal;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() { return g_stopSignal != 0; }
