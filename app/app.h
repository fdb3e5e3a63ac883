#pragma once

#include "app/options.h"

// Runs the game with these options; returns the process exit status.
int RunApp(const AppOptions& options);
