// GUICallbacks: the handlers the scene's buttons are bound to by name. Every press waits for
// the track generator's loading ("the gate"); tab presses also wait for IsCorrectTouch ("the tab
// gate"). The handlers then call the screen manager or the game logic.
// Outside a scene (race tests) Instance() gives a bare one.
#pragma once

#include "engine/core/object.h"

namespace game {

class GUICallbacks : public engine::Component {
 public:
  bool isiOSorAndroid = false;  // set at creation
  float clicIniDB = -1;         // engine s of the last top-level menu press

  static GUICallbacks* instance;
  static GUICallbacks* Instance();

  // Registers the handler names with the method registry (once; the scene builder calls it).
  static void RegisterHandlers();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- guards
  // Loading done and no top-level press in this very frame.
  bool IsCorrectTouch() const;
  bool ClicOnDownbarIni() const;

  // ---- menu handlers
  void OnClickPlay();
  void OnClickSound();
  void OnClickOMLeaderboard();
  void OnDialogComplete(bool result);
  void OnClickMail();
  void OnClickOpenIni();
  void OnClickOpenPlayer();
  void OnClickOpenMission();
  void OnClickOpenShop();
  void OnClickOpenShopIni();
  void OnClickOpenOptions();
  void OnClickOpenPlayerCar();
  void OnClickOpenPlayerSkin();
  void OnClickOpenPlayerUpgrades();
  void OnClickOpenMissionGP();
  void OnClickOpenMissionDaily();
  void OnClickOpenMissionCollect();
  void OnClickOpenShopConsum();
  void OnClickOpenShopBox();
  void OnClickMMCloseNews();
  void OnClickMMOpenBoxInfo();
  void OnClickMMCloseBoxInfo();
  // The free safe: the safe tab of the shop until free safes are given out.
  void OnClickMMFreeBox();
  // The shop's buy buttons; each spark plays whether or not the purchase went through.
  void OnClickMMBuyBox();
  void OnClickMMBuyImpulse();
  void OnClickMMBuyShield();
  void OnClickMMBuyFullMultiply();
  // The mission screen's skip buttons: the pressed one's row (0..2) is skipped.
  void OnClickMMBuyMission();
  void OnClickRateUs();

  // ---- in-run handlers
  void OnClickGPPause();
  void OnClickGPResume();
  void OnClickGPSuspend();
  void OnClickGPResumeSuspend();
  void OnClickGPHome();
  void OnClickGPOpenConsumibles();
  void OnClickGPCloseConsumibles();
  void OnClickGPUseImpulse();
  void OnClickGPBuyImpulse();
  void OnClickGPUseShield();
  void OnClickGPBuyShield();
  void OnClickGPUseFullMultiply();
  void OnClickGPBuyFullMultiply();
  // Pays a revive with bills, the stored balance first, then the run's. Too few bills does
  // nothing and the offer runs on. Returns whether the revive happened.
  bool OnClickGPSaveMe();
  void OnClickGPSaveMeVideo();
  // The video was watched. Counts only while the offer is halted for that video; a reward
  // that arrives after the offer has ended revives nothing.
  void OnGPSaveMeVideoComplete();
  // The video closed; unwatched, the offer's countdown runs on.
  void OnGPSaveMeVideoClosed();
  void OnCompleteMessage(bool result);

  // ---- score screen and the reward panel
  void OnClickGPBack();
  void OnClickGPShare();
  void OnClickCloseReward();

  // ---- dialog buttons (the panel's yes and no)
  void OnDialogDone();
  void OnDialogCancel();

  // Enter or Space: the dialog's default button, or Play on the home screen.
  void OnConfirmKey();

 private:
  static bool Gate();
  void PressGPSaveMe() { OnClickGPSaveMe(); }
  engine::Routine SaveMeAfterVideo();
  bool videoRewardPending_ = false;  // a watched video's revive waits for the end of the frame
};

}  // namespace game
