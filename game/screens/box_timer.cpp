/*
 * Switches each frame between the free-box button and a countdown, depending on what the shop
 * reports. The countdown is worked out anew from the clock, so no remaining time is stored that
 * could drift.
 */
#include "game/screens/box_timer.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/clock.h"
#include "engine/ui/label.h"
#include "game/screens/gui_controller.h"
#include "game/shop/shop_character.h"

namespace game {

void BoxTimer::Start() { timerLabel = GetComponent<engine::Label>(); }

void BoxTimer::Update() {
  GUIController* gui = GUIController::Instance();
  if (ShopCharacter::instance()->IsFreeBoxAvailable()) {
    if (timerLabel) timerLabel->SetEnabled(false);
    gui->EnableFreeBoxBtt();
    return;
  }
  gui->DisableFreeBoxBtt();
  if (timerLabel) timerLabel->SetEnabled(true);
  updateTimer();
}

void BoxTimer::updateTimer() { updateTimerLabel(getSecondsTillNextFreeBox()); }

void BoxTimer::updateTimerLabel(int seconds) {
  if (!timerLabel) return;
  std::string text = FormatSeconds(seconds);
  // Assigned only when the shown second changes, not on every frame.
  if (timerLabel->text != text) timerLabel->text = text;
}

// While the count is at its maximum the next box waits on the reset, so the wait answers the
// cap (30:00) until then.
int BoxTimer::getSecondsTillNextFreeBox() {
  int64_t ticks = ShopCharacter::instance()->GetNextFreeBoxTime() - engine::Clock::UtcNowTicks();
  int64_t s = ticks / engine::Clock::TicksPerSecond;
  // Capped while still 64 bits wide, so a very distant time cannot overflow the int. A time
  // already past gives 0.
  if (s >= kMaxSeconds) return kMaxSeconds;
  return static_cast<int>(std::max<int64_t>(s, 0));
}

std::string BoxTimer::FormatSeconds(int s) {
  s = std::max(s, 0);
  int h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
  char buffer[32];
  // 35999 is 9:59:59, the last value with a one-digit hour; 36000 prints as "10:00:00" without the
  // added zero.
  if (s >= 3600)
    std::snprintf(buffer, sizeof buffer, "%s%d:%02d:%02d", s <= 35999 ? "0" : "", h, m, sec);
  else
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", m, sec);
  return buffer;
}

}  // namespace game
