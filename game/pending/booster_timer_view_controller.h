/*
 * Remembers the last booster icon requested and reports each call through PendingCall; no bar is
 * drawn.
 */
#pragma once
#include "game/pending/pending_calls.h"
#include "game/track/item.h"
namespace game {
// The HUD's booster timer bar (not built yet).
class BoosterTimerViewController {
 public:
  // Null until the first ChangeIcon; static, so it carries over between runs.
  static inline Item::TypeItem lastIcon = Item::TypeItem::Null;
  static void ChangeIcon(Item::TypeItem itemType) {
    lastIcon = itemType;
    PendingCall("BoosterTimerViewController.ChangeIcon");
  }
  static void OpenPanelPlay() { PendingCall("BoosterTimerViewController.OpenPanelPlay"); }
  static void StartPlaying() { PendingCall("BoosterTimerViewController.StartPlaying"); }
};
}  // namespace game
