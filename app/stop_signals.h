// SIGINT and SIGTERM ask the frame loop to stop: the frame in progress ends, progress is
// saved and the summary written. A second signal ends the program at once.
#pragma once

// Installs the handlers; call before the window opens, so its library keeps ours.
void InstallStopSignals();
// A stop signal has arrived since InstallStopSignals.
bool StopRequested();
