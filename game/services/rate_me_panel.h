// RateMePanel: now and then asks the player to rate the game or to send feedback. A state
// machine evaluated every frame: it waits until the game has been used enough (the 2nd start
// of the first day, 240 s in; any time after the first day; two days after an answer without
// rating), then for a rewarding event (a high score of at least 15000, an opened safe) while
// the player sits calmly on the home or score screen, then shows its panel. Rating ends it
// for good; any other answer postpones it two days.
// Dates are stored as ISO-8601 UTC texts ("2026-12-29T20:40:00Z"); a text that does not read
// back counts as the earliest date (so the prompt is due). Times come from engine::Clock, so
// tests move them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class RateUs;

class RateMePanel : public engine::Component {
 public:
  enum class RateMeState {
    INIT = 0,
    FIRSTDAY = 1,
    RESTDAYS = 2,
    POSTPONED = 3,
    PREPARESHOWING = 4,
    SHOWING = 5,
    SHOWINGCOMPLETED = 6,
    COMPLETED = 7
  };

  static RateMePanel* instance;

  // ---- tunables (set again at the first frame)
  float _calmConditionsDelay = 0.3f;         // seconds the calm must hold (strictly longer)
  int _numSessionsFirstDay = 2;              // starts needed on the first day
  int64_t _numSecondsFirstDay = 240;         // seconds since this start needed on the first day
  int64_t _secondsAfterFirstDay = 0;         // seconds after the first day before the prompt
  int64_t _secondsfterFirstDayPopUpShown = 172800;  // seconds a postponed prompt waits
  int _minPlayerLevel = 4;                   // score-multiplier level of the level-up trigger
  int _minScore = 15000;                     // stored high score of the high-score trigger

  // ---- scene references: each panel has a scale and an alpha tween
  engine::Ref<engine::GameObject> MainPanel, FeedbackPanel, RatingPanel;
  engine::Ref<engine::GameObject> panelRateMe;  // the first child of this object
  engine::Ref<RateUs> rateUs;

  // ---- state (rebuilt from the store at every start; ticks are engine::Clock UTC ticks)
  RateMeState _currentState = RateMeState::INIT;
  int64_t _firstPlayDate = 0, _firstPlayDateEnd = 0, _popUpLastShown = 0;
  int _currentNumSessionsFirstDay = 0;
  bool _postponed = false, _completed = false;
  int _numberTimesPopUpShown = 0;
  bool _calmConditionsStart = false;
  float _calmConditionsStartedTime = 0;  // engine seconds
  bool _eventHappened = false;
  std::string _analyticsLabel = "TEST";
  bool _userAnswer = false, _isOpen = false;

  // ---- triggers
  void OnNewHighScoreAchieved();
  void OnPlayerOpenedMagicBox();
  void OnPlayerLeveledUp();
  void EventHappened(const std::string& label);
  void EventHappened() { _eventHappened = true; }

  // ---- button handlers (bound by name on the panel)
  void Rate();
  void CloseRatingPanel();
  void Feedback();
  void CloseFeedbackPanel();
  void OpenRatingPanel();
  void OpenFeedbackPanel();
  void CloseMainPanel();
  void RateFromSettings();

  // The report label: analytics label _ times shown _ hours component of the time since install.
  std::string AnalyticsLabel() const;
  void CheckState();
  void Save();  // writes every stored value and flushes

  // The ISO-8601 UTC text of a tick time ("2027-01-04T02:50:00Z"), and back: false when the
  // text is not exactly such a date.
  static std::string DateText(int64_t ticks);
  static bool ReadDate(const std::string& text, int64_t* outTicks);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Init();
  void Load();
  bool CalmConditions();
  void OpenMainPanel();
  void Report(const char* action);
  static void PlayPanel(const engine::Ref<engine::GameObject>& panel, bool forward);
  engine::Routine HidePanelLater();

  int64_t startTicks_ = 0;  // this application start
};

}  // namespace game
