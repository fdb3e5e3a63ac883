// HomeReadyProbe: notes once how long after the process started the home screen first took
// a tap (shown, and the street loaded), in the log and as "home_ready_ms" in the summary.
#pragma once

#include "engine/core/object.h"

namespace game {

class HomeReadyProbe : public engine::Component {
 public:
  void Update() override;

  // Milliseconds since this process started (10 ms steps); -1 when unknown.
  static double ProcessAgeMs();

 private:
  bool done_ = false;
};

}  // namespace game
