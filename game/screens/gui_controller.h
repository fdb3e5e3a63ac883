// GUIController: the screen manager. Every 2D screen is a panel object of the play scene,
// switched on and off here; which screen shows is read back from the panels (IsPanel...).
// A full screen opens by HideAll and then showing its own panel; overlays (dialog, news, wait,
// pop-ups) open over what shows. Also the in-run display (HUD, pause, save-me offer) and the
// way back home after a run.
// The scene builder (game/content/screens_*.cpp) makes the panels and sets the references.
// Outside a scene (race tests) Instance() gives a bare manager without panels that only keeps
// the bookkeeping; it starts no routines.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/core/purchase_info.h"

namespace engine {
class Button;
class Camera;
class Label;
class ProgressBar;
class Sprite;
class Widget;
}  // namespace engine

namespace game {

class GUIWait;

class GUIController : public engine::Component {
 public:
  using Obj = engine::Ref<engine::GameObject>;
  using LabelRef = engine::Ref<engine::Label>;

  enum class RewardType { Box = 0, Collect = 1, DailyMission = 2 };

  // ---- panels (HideAll switches all of these off but panelSkin)
  Obj panelIni, panelPlayer, panelCar, panelSkin, panelUpgrades, panelMission, panelMissionGP, panelMissionDaily,
      panelMissionCollect, panelShop, panelBuyConsum, panelBuyBox, panelBuyBoxInfo, panelOptions, panelNews, panelPlay,
      panelConsumibles, panelPause, panelSaveMe, panelInfoRecord, panelInfoMission, panelScore, panelReward,
      panelDialog, panelRateMe;
  engine::Ref<GUIWait> guiWait;

  // ---- cameras and menu-scene objects
  Obj cameraScore, cameraShop, cameraItemBox;
  engine::Ref<engine::Camera> cameraGUI, cameraGUI3D;
  Obj GameCrossPromotion, highscore3D, highscore3D_back, rateMe;
  LabelRef highscore3DLabel, highscore3D_backLabel;  // the two texts on those objects
  Obj blurScrim;  // dims the screens under an overlay while the blur is on

  // ---- home screen and options
  engine::Ref<engine::Button> mailButton, facebookButton, twitterButton, freeBoxButton;
  Obj freeBoxFirstText, freeBoxText, playLabel;
  Obj soundOptions, rankingOptions, rateUsOptions, leaderboardText;
  Obj soundBttMM, soundBttGP;  // each with children "ON" and "OFF"
  LabelRef facebookRw, twitterRw;
  std::vector<LabelRef> totalCoins, totalBills;
  LabelRef consTotalCoins;

  // ---- dialog
  LabelRef dialogTitle, dialogMessage, dialogYes, dialogNo;

  // ---- tab bars (garage, missions, shop); each tab button has a child "Active"
  Obj buyCarBtt, buySkinBtt, buyUpgradeBtt, buyMissionGpBtt, buyMissionDailyBtt, buyMissionCollectBtt, buyConsumBtt,
      buyBoxBtt;
  // ---- garage and shop contents (gui_controller_shop.cpp)
  glm::vec3 cameraShopIniPos{0};
  Obj carSpark, skinSpark, upgradeSpark, consumSpark, boxSpark, impulseSpark, shieldSpark, fullmultSpark;
  LabelRef impulsePrice, shieldPrice, fullMultiplyPrice, boxPrice;  // each the child of its buy button
  Obj impulseCoinPrice, shieldCoinPrice, fullMultiplyCoinPrice, boxCoinPrice;
  Obj impulseBillPrice, shieldBillPrice, fullMultiplyBillPrice, boxBillPrice;
  LabelRef impulseAmount, shieldAmount, fullMultiplyAmount;
  Obj boxTitle, boxTitleText, boxBack;
  Obj boxShop;  // the shop safe's animated model ("Open", "Idle"); the reward panel has its own `box`
  std::vector<Obj> boxInfoRewardBacks;  // boxInfoReward1Back .. boxInfoReward4Back
  Obj boxInfoReward13D, boxInfoReward13D_2, boxInfoReward13D_3, boxInfoReward13D_4, boxInfoReward23D,
      boxInfoReward33D, boxInfoReward43D, boxInfoReward43D_2;
  Obj carCarousel;  // the car carousel's centre: its models go on playerLayer with the car tab

  // ---- in-run display
  LabelRef score, coins, bills, collects, x2score;
  Obj coinIcon, billIcon, collectIcon, billIconSpark, collectIconSpark;
  engine::Ref<engine::Button> pauseBtt;
  Obj tutorial, tutorialBack, tutorialText;
  Obj missionRewardHub, missionRewardDM, missionRewardM, missionRewardCL, rewardHubSpark;
  Obj dailyMissionHub, dailyHubSpark;
  std::vector<LabelRef> dailyMissionHubText;  // the four symbols
  std::vector<Obj> dailyMissionHubDone;       // their done marks
  Obj showConsumibles;
  engine::Ref<engine::Button> showConsumiblesBtt;
  LabelRef showConsumiblesLabel;
  LabelRef textAdd;
  glm::vec4 scoreAddColor{1, 1, 1, 1};
  glm::vec4 coinsAddColor{1, 0.85f, 0.2f, 1};
  Obj countDownAnim, goAnim;
  LabelRef countDownLabel;  // the digits of the resume countdown

  // ---- pause screen: the mission group being played and today's daily mission
  LabelRef missionTitleTextGP, missionTitleText2GP;
  engine::Ref<engine::ProgressBar> progressBarMissionsGP;
  std::vector<Obj> backMissionGP;             // one row background per mission of the group
  std::vector<LabelRef> missionLabelsGP;      // the row texts
  std::vector<Obj> missionDoneGP;             // the rows' done marks
  LabelRef titleDM2Text, timeDM2;
  std::vector<LabelRef> symbolDM2Label;       // the four symbols
  std::vector<Obj> symbolDM2Done;
  Obj rewardDMpause, reward3D, reward23D;
  LabelRef amountDMpause;

  // ---- mission screen: gameplay tab (MM), daily tab (DM), weekly collect tab (CL)
  Obj gpSpark, dailySpark, weeklySpark;  // one per tab button, each with a position tween
  Obj missionTitleMM;
  LabelRef missionTitleTextMM, missionTitleText2MM;  // title and the "X" reward of the group
  std::vector<Obj> missionStarsMM;
  std::vector<LabelRef> buyMissionLabelsMM, numberArrowMissionsMM, buyMissionPrices;
  std::vector<engine::Ref<engine::Button>> buyMissionButtons;  // skip buttons, one per row
  std::vector<Obj> arrowMissionsMM, completeMissionsMM, backMissionMM;
  engine::Ref<engine::ProgressBar> progressBarMissionsMM;
  LabelRef rewardMissionsMM;
  std::vector<LabelRef> symbolDMLabel;
  std::vector<Obj> symbolDMComplete;
  LabelRef titleDMText, timeDM;
  std::vector<LabelRef> dayDM, rewardDM;  // the day strip, one entry per step of the ladder
  std::vector<Obj> iconDM, completeDM, currentDM, doneDM;
  Obj rewardDM1, rewardDM2;  // 3D rewards over their backs
  engine::Ref<engine::Widget> rewardDM1_Back, rewardDM2_Back;
  std::string spriteRewardName1 = "coin", spriteRewardName2 = "box";  // the pause block's next reward
  std::vector<LabelRef> indCL, amountCL, amountRewardCL;  // one entry per weekly mission
  std::vector<Obj> arrowCL, doneCL, completeCL, incompleteCL, iconCL, rewardCL, rayosCL, rewardCL_3D;
  std::vector<engine::Ref<engine::Widget>> rewardCL_Back;
  std::string arrowCLgreen = "play", arrowCLgray = "ring";  // atlas sprites: current, other
  glm::vec4 amountCLcolor{1.0f, 0.84f, 0.25f, 1};
  Obj titleIconCL, titleIconCL_3D;
  engine::Ref<engine::Widget> titleIconCL_Back;
  LabelRef titleTextCL, titleText2CL, timeCL, titleDescCL;

  // ---- end of run: record pop-up, mission-group pop-up, score screen, reward panel
  LabelRef recordLb;
  Obj skinRecordBack;
  LabelRef finalScore, finalCoins, finalBills;
  std::vector<LabelRef> infoMissionLabels;
  std::vector<Obj> backInfoMission, arrowInfoMissions, completeInfoMissions, uncompleteInfoMissions;
  std::vector<LabelRef> numberArrowInfoMissions;
  engine::Ref<engine::ProgressBar> progressBarInfoMissions;
  LabelRef rewardInfoMissions;
  Obj infoMissionTitleText, infoMissionTitleText2;
  std::string arrowCompleteSprite, arrowIncompleteSprite;  // atlas sprite names

  // ---- reward panel (the safe, the daily and the weekly reward)
  Obj box;  // the safe; its Animation holds "Open" and "Idle"
  Obj boxInfoButton, boxParticles, boxInParticles, boxItemBack, boxItemBack2;
  Obj boxImpulse, boxShield, boxFullMultiply, boxCoin, boxBill, boxPackCoin, boxPackBill;  // prize models
  Obj vehicleTransformInPanelReward, characterTransformInPanelReward;
  LabelRef textBoxOpen, textBoxClose, textBoxItem, textRewardClItem, textRewardClDesc, textRewardClNum;
  Obj box3D;  // the shop's own safe, hidden while the panel shows over the safe tab

  // ---- save-me offer
  engine::Ref<engine::Sprite> saveMeCountDown;
  LabelRef saveMeTotalBills, saveMeCostBills, saveMeVideoCostBills, saveMeHighscore;
  Obj saveMeVideo;
  engine::Ref<engine::Widget> saveMeBucksButtons;
  engine::Ref<engine::Button> saveMePayButton;

  // ---- state (constructor defaults; the in-run ones are reset at each run start)
  float openOptionsTime = -1;  // engine s: the options screen last opened
  float waitNews = 3;          // s of loaded time before the news check runs
  float timeNews = 0;
  float updateTime = 0;        // engine s: last HUD refresh
  bool animIniDone = false;    // survives until the application ends
  bool showRecordLabel = false;
  std::string ownText;         // cached "TEXTOS/ITEMS_OWNED"
  int dialogYesAnchorLeft = 0, dialogYesAnchorRight = 0;
  float changeInfoMissionGroupTime = 0;  // engine s: the mission-group pop-up started its change
  bool closingPanelInfoMission = false;
  // The score screen's count-up (valid from the score screen's opening to leaving it).
  bool labelsUpdated = false;
  int ncoin = 0, nbill = 0, nscore = 0;
  int prevTotalCoins = 0, prevTotalBills = 0;
  int incScore = 0, incCoin = 0, incBill = 0;
  static inline int playerLayer = 10;

  float x2ColorTime = 0;
  float showConsumiblesDuration = 5;  // s
  float showConsumiblesTime = 0;
  bool textAdding = false;
  float textAddTime = 0;
  float scCountDown = 0;
  float incAlpha = 0;
  int textAddIniTop = 0, textAddIniBottom = 0;
  float textAddAlpha = 0;
  std::string nextTextAdd;
  bool nextTextAddCoins = false;
  bool resuming = false;
  float resumeTime = 0;
  float countDown = 0;
  // The reward panel's clock: engine s of the tap that opened the safe (of the opening for the
  // daily and weekly rewards), and the delays after it.
  float boxOpenTime = 0;
  float boxOpenWaitSound = 0;
  float boxOpenWaitSoundItem = 1.15f;
  float boxOpenWaitItem = 1;
  float boxEndWait = 12;
  bool boxOpened = false, boxEnded = false, boxOpenSoundDone = false, boxOpenSoundItemDone = false;
  bool boxItemsGiven = false;

  // ---- events (raising one without handlers does nothing)
  engine::Event<> OnLoadScreenDisappeared, OnPlayerOpenedBox;

  // Test hooks of the race: run after the end of a race and when the save-me offer opens.
  std::function<void()> onEndRace;
  std::function<void(float)> onSaveMeOn;
  std::string lastText;  // the last floating text asked for

  static GUIController* instance;
  static GUIController* Instance();

  // ---- component hooks
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- panel model
  void SetAllPanelsActiveIf(bool active);
  void HideAll() { SetAllPanelsActiveIf(false); }
  void ShowAll() { SetAllPanelsActiveIf(true); }
  // Name of the foremost screen ("Unknown" when none shows).
  std::string GetActivePanelName() const;
  bool IsPanelIni() const { return Shown(panelIni); }
  bool IsPanelOptions() const { return Shown(panelOptions); }
  bool IsPanelNews() const { return Shown(panelNews); }
  bool IsPanelDialog() const { return Shown(panelDialog); }
  bool IsPanelRateMe() const { return Shown(panelRateMe); }
  bool IsPanelWait() const;
  bool IsPanelPlay() const { return Shown(panelPlay); }
  bool IsPanelPause() const { return Shown(panelPause); }
  bool IsPanelSaveMe() const { return Shown(panelSaveMe); }
  bool IsPanelConsumibles() const { return Shown(panelConsumibles); }
  bool IsPanelScore() const { return Shown(panelScore); }
  bool IsPanelInfoRecord() const { return Shown(panelInfoRecord); }
  bool IsPanelInfoMission() const { return Shown(panelInfoMission); }
  bool IsPanelReward() const { return Shown(panelReward); }
  bool IsPanelInfoMissionClosing() const { return closingPanelInfoMission; }
  bool IsPanelPlayer() const { return Shown(panelPlayer); }
  bool IsPanelCar() const { return Shown(panelCar); }
  bool IsPanelSkin() const { return Shown(panelSkin); }
  bool IsPanelUpgrades() const { return Shown(panelUpgrades); }
  bool IsPanelMission() const { return Shown(panelMission); }
  bool IsPanelMissionGP() const { return Shown(panelMissionGP); }
  bool IsPanelMissionDaily() const { return Shown(panelMissionDaily); }
  bool IsPanelMissionCollect() const { return Shown(panelMissionCollect); }
  bool IsPanelShop() const { return Shown(panelShop); }
  bool IsPanelBuyConsum() const { return Shown(panelBuyConsum); }
  bool IsPanelBuyBox() const { return Shown(panelBuyBox); }
  bool IsPanelBuyBoxInfo() const { return Shown(panelBuyBoxInfo); }
  bool IsBlurEnabled() const { return blurOn_; }
  bool PlayerIsOnPremiunScreen() const { return IsPanelReward() || IsPanelShop(); }

  // ---- shared helpers
  void EnableBlur();
  void DisableBlur();
  void setDownBarButtonSelected(engine::GameObject* button);
  void setDownBarButtonUnselected(engine::GameObject* button);
  // Rewinds and plays forward every tween on the object.
  void PlayTween(engine::GameObject* tweened);
  void InitTweenFrom(engine::GameObject* tweened);
  void InitTweenTo(engine::GameObject* tweened);
  // Takes the slide tweens' places from where the widgets are laid out now (at the first frame,
  // and again after the window's shape changed the layout).
  void InitTweenPlaces();
  void DisableTween(engine::GameObject* tweened);
  void Set3D(engine::Widget* elem2Dpos, engine::Transform* elem3D);
  void SetTotalCoins(int n);
  void SetTotalBills(int n);
  void SetHighScore(int n);
  const std::string& OwnText();
  std::map<std::string, engine::Button*> GetSocialButtons() const;
  std::map<std::string, engine::Label*> GetSocialRewardLabels() const;
  void EnableMailBtt();
  void DisableMailBtt();
  void EnableFreeBoxBtt();
  void DisableFreeBoxBtt();
  void FreeBox() {}
  void EnableCameraGUI3D();
  void EnableAndroidGUI();
  void EnableiOSGUI();
  bool ShowRecordLabel() const { return showRecordLabel; }
  void SetShowRecordLabel(bool show) { showRecordLabel = show; }

  // ---- menu screens
  void OpenPanelIni();
  void SetSceneIni();
  void OpenPanelNews();
  void ClosePanelNews();
  void OpenPanelOptions();
  void UpdateSoundBtt();
  void OpenPanelDialog(const std::string& title, const std::string& message, const std::string& yes,
                       const std::string& no);
  void ClosePanelDialog();
  void OpenPanelWait();
  void ClosePanelWait();
  // Garage, missions and shop: the panels and tab bars (their contents come with their screens).
  void OpenPanelPlayer();
  void OpenPanelCar();
  void OpenPanelSkin();
  void OpenPanelOffers();
  void OpenPanelMission();
  void OpenPanelMissionGP(bool logScreen);
  void OpenPanelMissionDaily();
  void OpenPanelMissionCollect();
  void OpenPanelShop();
  void OpenPanelBuyConsum();
  void OpenPanelBuyBox();
  void OpenPanelBuyBoxInfo();
  void ClosePanelBuyBoxInfo();
  void InitSingleUseItemsCost();
  void SetImpulseCost(int amount, CurrencyType priceType);
  void SetShieldCost(int amount, CurrencyType priceType);
  void SetFullMultiplyCost(int amount, CurrencyType priceType);
  void SetBoxCost(int amount, CurrencyType priceType);
  void SetImpulseAmount(int amount);
  void SetShieldAmount(int amount);
  void SetFullMultiplyAmount(int amount);
  void ImpulseSpark();
  void ShieldSpark();
  void FullMultSpark();
  // The uniform scale of the safe's 3D model for a device name ("" when none is reported).
  static float BoxScaleForDevice(const std::string& device);
  // The mission screen's tabs and the pause screen's mission rows and daily block.
  void UpdateMissions();
  void ChangeMissionGroup();  // starts the rows' shrink, then shows the new group (menu only)
  void UpdateDailyMission();
  void UpdateDailyMissionRewardMM();
  void UpdateDailyMissionRewardPause();
  void UpdateDailyMissionReward();
  void UpdateCollectMission();
  void UpdateDailyMissionGUI();    // every frame
  void UpdateCollectMissionGUI();  // every frame
  engine::Routine EnableDMRewards();
  engine::Routine EnableCollectAmounts();

  // ---- run display
  void Play();
  void StartPlaying();
  void OpenPanelPlay();
  void StopPlaying();
  void EnablePauseBtt();
  void DisablePauseBtt();
  void ShowConsumiblesBtt();
  void HideConsumiblesBtt();
  bool IsShowingConsumiblesBtt() const { return Shown(showConsumibles); }
  void UpdateInfoMissions(bool missionGroupDone);
  void HighlightCoinIcon();
  void HighlightBillIcon();
  void HighlightCollectIcon();
  void ShowScoreReward();
  void StartScoreX2();
  void EndScoreX2();
  void TextAdd(const std::string& text, bool addCoins);
  void ShowRewardHud(bool isDailyMission, bool isGPMission, bool isCollectMission);
  void ShowSymbolsHud();
  void HideHud();
  void EnableTutorial();
  void DisableTutorial();
  void EnableTutorialBack();
  void DisableTutorialBack();
  void EnableTutorialText(const std::string& text);
  void DisableTutorialText();
  void OnTutorialFinished();
  void EnableGo();

  // ---- power-up panel
  void OpenPanelConsumibles();
  void ClosePanelConsumibles();

  // ---- pause and resume
  void Pause();
  void Resume(float count);
  void ResetResume();
  bool IsResuming() const { return resuming; }
  void EnableCountDown();
  void AbortCountDown();
  bool IsCountDownEnabled() const { return Shown(countDownAnim); }
  void Home();

  // ---- save-me offer
  void SaveMeOn(float time);
  void SaveMeUpdate(float time);
  void SaveMeOff();

  // ---- end of run (after the run's save): record, rewards, mission group, score screen
  void EndRace();
  void OpenPanelScore();
  void OpenPanelInfoRecord();
  void ClosePanelInfoRecord();
  void UpdateInfoRecordScreen();
  void OpenPanelInfoMission();
  void UpdateInfoMissionScreen();
  // The reward panel: a safe, the daily or the weekly reward; closing it raises OnPlayerOpenedBox.
  // A safe (Box) is drawn and granted as the panel opens, so a prize already paid for survives
  // the program dying; it shows one second after the tap that opens the safe.
  void OpenPanelReward(RewardType type);
  int boxPrizeItem = -1, boxPrizeAmount = 0;  // the last safe's prize (ShopCharacter::BoxItem)
  void OnPlayerTapsBoxRewardPanel();
  void UpdateBoxScreen();  // every frame
  void ClosePanelRewardBox();
  void ClosePanelReward() { ClosePanelRewardBox(); }

 private:
  static bool Shown(const Obj& o) { return o && o->activeInHierarchy(); }
  bool InScene() const { return gameObject() != nullptr; }
  void UpdateHud();
  void UpdateTextAdd();
  void UpdateCountDownLabel();
  void UpdateNews();
  void TabFrame(const std::vector<engine::GameObject*>& buttons, engine::GameObject* selected,
                const std::vector<engine::GameObject*>& panels, engine::GameObject* shown, const char* screen);
  engine::Routine ResetTextAdd();
  engine::Routine PressPlayAfterFixedStep();
  engine::Routine HideGoLater();
  engine::Routine DisableCountDown();
  engine::Routine EndRaceSequence();
  engine::Routine CountScore();
  engine::Routine ChangeInfoMissionGroup();
  engine::Routine ChangeMissionGroupSteps();
  engine::Routine ClosePanelInfoMission();
  engine::Routine ShrinkInfoMissionRows();
  engine::Routine ShowDailyRewardPauseLater();
  engine::Routine SlideOutLater(engine::GameObject* hub);
  void PopIn(engine::GameObject* o);
  void TabSparks(const std::vector<engine::GameObject*>& sparks, engine::GameObject* own);
  void PlaceBoxModels();
  void PlaceBoxInfoModels();
  void ShowBoxClosed();
  void MultiplierLabel(bool doubled);
  void OpenRewardBox();
  void OpenRewardCollect();
  void OpenRewardDaily();
  void ShowBoxPrize();
  void ShowRewardShownAtOnce();
  void HidePrizeModels();
  void ShowPrizeModel(const Obj& model, bool playStart);

  bool blurOn_ = false;
};

}  // namespace game
