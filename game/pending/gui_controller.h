/*
 * Starts a run from the Play button and stands in for the race HUD. Most methods only report their
 * name through PendingCall; SaveMeOn and EndRace also pass control to a hook that a driver can
 * set, and TextAdd keeps its text.
 */
#pragma once
#include <functional>
#include <string>
#include "game/pending/pending_calls.h"
#include "game/race/game_controller.h"
namespace game {
class GUIController {
 public:
  static GUIController* Instance() { static GUIController s; return &s; }
  // Until the screens exist, the end-of-run sequence is a hook the app's driver can take.
  std::function<void()> onEndRace;
  // Receives the value given to SaveMeOn. Both hooks may stay empty: they are tested before the
  // call, since calling an empty std::function throws.
  std::function<void(float)> onSaveMeOn;
  // The Play button's action: end any previous run, then start the intro.
  void Play() {
    GameController* gc = GameController::instace;
    // Without a game controller there is no run to start, so the press is ignored.
    if (!gc) return;
    gc->EndPlaying();
    // The old "Play" routine is stopped before a new one starts under the same name, so pressing
    // again restarts the intro.
    gc->StopRoutine("Play");
    gc->StartRoutine("Play", gc->Play());
  }
  void StartPlaying() { PendingCall("GUIController.StartPlaying"); }
  void StopPlaying() { PendingCall("GUIController.StopPlaying"); }
  void EnablePauseBtt() { PendingCall("GUIController.EnablePauseBtt"); }
  void DisablePauseBtt() { PendingCall("GUIController.DisablePauseBtt"); }
  void ShowConsumiblesBtt() { PendingCall("GUIController.ShowConsumiblesBtt"); }
  void HideConsumiblesBtt() { PendingCall("GUIController.HideConsumiblesBtt"); }
  void UpdateInfoMissions(bool) { PendingCall("GUIController.UpdateInfoMissions"); }
  // Only the latest text is kept; the flag is ignored.
  void TextAdd(const std::string& text, bool) { PendingCall("GUIController.TextAdd"); lastText = text; }
  void HighlightCoinIcon() { PendingCall("GUIController.HighlightCoinIcon"); }
  void SaveMeOn(float t) { PendingCall("GUIController.SaveMeOn"); if (onSaveMeOn) onSaveMeOn(t); }
  void SaveMeUpdate(float) { PendingCall("GUIController.SaveMeUpdate"); }
  void SaveMeOff() { PendingCall("GUIController.SaveMeOff"); }
  void EndRace() { PendingCall("GUIController.EndRace"); if (onEndRace) onEndRace(); }
  void StartScoreX2() { PendingCall("GUIController.StartScoreX2"); }
  void EndScoreX2() { PendingCall("GUIController.EndScoreX2"); }
  void ShowScoreReward() { PendingCall("GUIController.ShowScoreReward"); }
  std::string lastText;
};
}  // namespace game
