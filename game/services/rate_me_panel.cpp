/*
 * Drives the rating prompt as a state machine that moves at most one state per frame. Awake must
 * run first: it restores the dates, counters and flags that CheckState decides on. Triggers and
 * answer buttons do not change the state themselves; they raise _eventHappened, _userAnswer or
 * _completed, and CheckState picks these up on its next run. The path through a showing ends by
 * storing either a postponement or the completion, so the next start resumes from the same place.
 */
#include "game/services/rate_me_panel.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/tween.h"
#include "game/core/game_data.h"
#include "game/progression/missions.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "game/services/rate_us.h"

namespace game {

using engine::Clock;
using engine::Log;
using State = RateMePanel::RateMeState;

RateMePanel* RateMePanel::instance = nullptr;

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr float kHideDelay = 0.6f;  // seconds: the closing tweens play out first

engine::PreferenceStore& Store() { return engine::PreferenceStore::Main(); }
int64_t Now() { return Clock::UtcNowTicks(); }
// Whole seconds, with the fraction dropped. The result is negative when the device clock was set
// back past `fromTicks`, which the callers' >= tests treat as not yet due.
int64_t SecondsBetween(int64_t fromTicks, int64_t toTicks) { return (toTicks - fromTicks) / Clock::TicksPerSecond; }

// A stored date; an absent key gives `fallback`, an unreadable one the earliest date.
int64_t LoadDate(const char* key, int64_t fallback) {
  if (!Store().HasKey(key)) return fallback;
  const std::string text = Store().GetString(key);
  int64_t ticks = 0;
  if (RateMePanel::ReadDate(text, &ticks)) return ticks;
  Log::Warning(std::string("rate me: the stored date ") + key + " \"" + text +
               "\" does not read; it counts as the earliest date");
  return 0;
}

}  // namespace

// ---- dates -------------------------------------------------------------------------------

std::string RateMePanel::DateText(int64_t ticks) {
  const engine::CivilDate d = Clock::DateFromTicks(ticks);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return text;
}

// `used` is set by %n only once the final Z has matched, and %n is not part of the returned 6. A
// missing Z leaves it at -1, and trailing characters make it shorter than the text, so both are
// refused. The round trip below also rejects what %2d tolerates, such as "+7" for a month.
// `outTicks` is written only on success.
bool RateMePanel::ReadDate(const std::string& text, int64_t* outTicks) {
  int year, month, day, hour, minute, second, used = -1;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &year, &month, &day, &hour, &minute, &second, &used) != 6 ||
      used != static_cast<int>(text.size()) || year < 1)
    return false;
  const int64_t ticks = Clock::TicksFromDate(year, month, day, hour, minute, second);
  // Out-of-range fields would carry over; a date that does not come back the same is not one.
  if (DateText(ticks) != text) return false;
  *outTicks = ticks;
  return true;
}

// ---- life cycle --------------------------------------------------------------------------

void RateMePanel::Awake() {
  instance = this;
  static const bool registered = [] {
    using C = RateMePanel;
    for (auto [name, method] : {std::pair{"Rate", &C::Rate}, std::pair{"CloseRatingPanel", &C::CloseRatingPanel},
                                std::pair{"Feedback", &C::Feedback}, std::pair{"CloseFeedbackPanel", &C::CloseFeedbackPanel},
                                std::pair{"OpenRatingPanel", &C::OpenRatingPanel},
                                std::pair{"OpenFeedbackPanel", &C::OpenFeedbackPanel},
                                std::pair{"CloseMainPanel", &C::CloseMainPanel}})
      engine::MethodRegistry::Register<C>(name, method);
    return true;
  }();
  (void)registered;
  startTicks_ = Now();
  // Load fills in defaults and adds this start to the session count; Save must follow at once.
  // Without it a new player's first play date would move to "now" at every start, and the count
  // would never pass 1.
  Load();
  Save();
}

void RateMePanel::Load() {
  const int64_t now = Now();
  _firstPlayDate = LoadDate("RateMeFirstPlayDate", now);
  _firstPlayDateEnd = _firstPlayDate + kSecondsPerDay * Clock::TicksPerSecond;
  // A prompt never shown counts as shown on the first play date, so this must come after that date
  // is loaded.
  _popUpLastShown = LoadDate("RateMeLastShown", _firstPlayDate);
  // The first start counts as 1; after the first day nobody counts.
  _currentNumSessionsFirstDay = now < _firstPlayDateEnd ? Store().GetInt("RateNumSessions", 0) + 1 : 0;
  _postponed = Store().GetInt("RateMePosponed", 0) == 1;
  _completed = Store().GetInt("RateMeCompleted", 0) == 1;
  _numberTimesPopUpShown = Store().GetInt("RateMeNumberTimesPopUpShown", 0);
}

void RateMePanel::Save() {
  Store().SetString("RateMeFirstPlayDate", DateText(_firstPlayDate));
  Store().SetString("RateMeLastShown", DateText(_popUpLastShown));
  Store().SetInt("RateNumSessions", _currentNumSessionsFirstDay);
  Store().SetInt("RateMePosponed", _postponed ? 1 : 0);
  Store().SetInt("RateMeCompleted", _completed ? 1 : 0);
  Store().SetInt("RateMeNumberTimesPopUpShown", _numberTimesPopUpShown);
  GameData::SaveToDisk();
}

void RateMePanel::Init() {
  _calmConditionsDelay = 0.3f;
  _numSessionsFirstDay = 2;
  _numSecondsFirstDay = 240;
  _secondsAfterFirstDay = 0;
  _secondsfterFirstDayPopUpShown = 172800;
  _minPlayerLevel = 4;
  _minScore = 15000;
}

void RateMePanel::Start() {
  Init();
  if (!panelRateMe && transform()->childCount() > 0) panelRateMe = transform()->GetChild(0)->gameObject();
  if (!rateUs) rateUs = GetComponent<RateUs>();
  GameData::OnNewHighScoreAchieved.Add(this, &RateMePanel::OnNewHighScoreAchieved);
  if (GUIController* gui = GUIController::instance) gui->OnPlayerOpenedBox.Add(this, &RateMePanel::OnPlayerOpenedMagicBox);
}

void RateMePanel::OnDestroy() {
  GameData::OnNewHighScoreAchieved.Remove(this, &RateMePanel::OnNewHighScoreAchieved);
  if (GUIController* gui = GUIController::instance) gui->OnPlayerOpenedBox.Remove(this, &RateMePanel::OnPlayerOpenedMagicBox);
  // A newer panel may already have taken over the pointer in its Awake; only the current owner
  // clears it.
  if (instance == this) instance = nullptr;
}

void RateMePanel::Update() { CheckState(); }

// ---- triggers ----------------------------------------------------------------------------

void RateMePanel::OnNewHighScoreAchieved() {
  if (GameData::LoadHighScore() >= _minScore) EventHappened("NewHighScore");
}

void RateMePanel::OnPlayerOpenedMagicBox() { EventHappened("MagicBox"); }

void RateMePanel::OnPlayerLeveledUp() {
  if (Missions::scoreMultiply >= _minPlayerLevel) EventHappened("LevelUp");
}

void RateMePanel::EventHappened(const std::string& label) {
  // The flag stays up until CheckState consumes or clears it. When two events come before the
  // prompt opens, the later label is the one reported.
  _eventHappened = true;
  _analyticsLabel = label;
}

// ---- the machine -------------------------------------------------------------------------

void RateMePanel::CheckState() {
  const int64_t now = Now();
  // Kept for the test after the switch, which relies on the order of the enumerators: INIT to
  // POSTPONED are the states in which a trigger is dropped.
  const State before = _currentState;
  switch (_currentState) {
    case State::INIT:
      // Completion is tested before postponement because both flags can be set: a player who
      // postponed once and rated at a later showing must not be asked again.
      if (_completed) _currentState = State::COMPLETED;
      else if (_postponed) _currentState = State::POSTPONED;
      else if (SecondsBetween(_firstPlayDate, now) < kSecondsPerDay) _currentState = State::FIRSTDAY;
      else _currentState = State::RESTDAYS;
      _eventHappened = false;
      break;
    case State::FIRSTDAY:
      if (SecondsBetween(_firstPlayDate, now) >= kSecondsPerDay) {
        _currentState = State::RESTDAYS;
        // A change of state skips the clearing after the switch, so a trigger from the first day
        // has to be dropped here.
        _eventHappened = false;
      } else if (_currentNumSessionsFirstDay >= _numSessionsFirstDay &&
                 SecondsBetween(startTicks_, now) >= _numSecondsFirstDay) {
        _currentState = State::PREPARESHOWING;
      }
      break;
    case State::RESTDAYS:
      if (SecondsBetween(_firstPlayDateEnd, now) >= _secondsAfterFirstDay) _currentState = State::PREPARESHOWING;
      break;
    case State::POSTPONED:
      if (SecondsBetween(_popUpLastShown, now) >= _secondsfterFirstDayPopUpShown) _currentState = State::PREPARESHOWING;
      break;
    case State::PREPARESHOWING:
      // CalmConditions comes first so that its timer runs on every frame of this state. Behind
      // _eventHappened it would be skipped until a trigger came, and an interruption in between
      // would go unnoticed.
      if (CalmConditions() && _eventHappened) _currentState = State::SHOWING;
      break;
    case State::SHOWING:
      // Tested before the panel's activity, so that a button's answer is consumed here and cannot
      // linger into the next showing.
      if (_userAnswer) {
        _userAnswer = false;
        _currentState = State::SHOWINGCOMPLETED;
      } else if (!_isOpen) {
        // Counted and saved before the panel opens: the answer's report then includes this showing
        // (the first one reads 1), and the count survives if the game is closed with the prompt
        // up.
        ++_numberTimesPopUpShown;
        Save();
        OpenMainPanel();
      } else if (panelRateMe && !panelRateMe->activeSelf()) {
        // Another screen closed the prompt under the player: an answer without rating.
        _currentState = State::SHOWINGCOMPLETED;
      }
      break;
    case State::SHOWINGCOMPLETED:
      // Forces a fresh calm period next time; the old start time would otherwise pass the delay at
      // once.
      _calmConditionsStart = false;
      if (_completed) {
        _currentState = State::COMPLETED;
      } else {
        _postponed = true;
        // The wait runs from the answer, not from the opening. With 172800 s, an answer on Monday
        // at 10:00 makes the prompt due on Wednesday at 10:00.
        _popUpLastShown = now;
        Save();
        _currentState = State::POSTPONED;
      }
      _isOpen = false;
      _eventHappened = false;
      // _isOpen is already false, but the object stays active until the routine ends, which lets
      // the closing tweens be seen.
      StartRoutine("HidePanelLater", HidePanelLater());
      break;
    case State::COMPLETED:
      break;
  }
  // A trigger counts only while the machine waits for a calm moment.
  if (before == _currentState && before <= State::POSTPONED) _eventHappened = false;
}

bool RateMePanel::CalmConditions() {
  GUIController* gui = GUIController::instance;
  // A dialog up is no calm moment either: the prompt never stacks over one.
  const bool calm = gui && (gui->IsPanelIni() || gui->IsPanelScore()) && !gui->IsPanelNews() && !gui->IsPanelReward() &&
                    !gui->IsPanelDialog();
  if (!calm) {
    _calmConditionsStart = false;
    return false;
  }
  // The timer starts at the first calm frame and any disturbed frame resets it. Calm from 10.0 s
  // on with a delay of 0.3 gives true on the first frame later than 10.3 s.
  if (!_calmConditionsStart) {
    _calmConditionsStart = true;
    _calmConditionsStartedTime = engine::Time::time;
  }
  return engine::Time::time - _calmConditionsStartedTime > _calmConditionsDelay;
}

engine::Routine RateMePanel::HidePanelLater() {
  co_await engine::Seconds(kHideDelay);
  if (panelRateMe) panelRateMe->SetActive(false);
}

// ---- panels ------------------------------------------------------------------------------

void RateMePanel::PlayPanel(const engine::Ref<engine::GameObject>& panel, bool forward) {
  if (!panel) return;
  if (forward) panel->SetActive(true);
  for (engine::Tween* t : panel->GetComponents<engine::Tween>()) {
    if (forward) t->ResetToBeginning();
    // A panel played backwards goes away once it has shrunk, so its buttons take no clicks.
    t->onFinished = [](engine::Tween* done) {
      // The same handler serves both directions. An opening tween finishes at a factor above 0 and
      // leaves the panel active.
      if (done->factor() <= 0.0f) done->gameObject()->SetActive(false);
    };
    t->Play(forward);
  }
}

void RateMePanel::OpenMainPanel() {
  if (panelRateMe) panelRateMe->SetActive(true);
  // An earlier showing may have ended with one of these still active, since Rate and Feedback do
  // not close their panel.
  for (const auto* sub : {&FeedbackPanel, &RatingPanel})
    if (*sub) (*sub)->SetActive(false);
  PlayPanel(MainPanel, true);
  _isOpen = true;
}

// Opening a follow-up panel is not an answer: _userAnswer stays down and the machine remains in
// SHOWING.
void RateMePanel::OpenRatingPanel() { PlayPanel(RatingPanel, true); }
void RateMePanel::OpenFeedbackPanel() { PlayPanel(FeedbackPanel, true); }
void RateMePanel::CloseMainPanel() { PlayPanel(MainPanel, false); }

void RateMePanel::Rate() {
  RateUs::OpenShop();
  // Must be set before Save and before the machine leaves SHOWING; SHOWINGCOMPLETED reads it to
  // choose between the end and a postponement.
  _completed = true;
  Save();
  _userAnswer = true;
  Report("Yes_Yes");
}

void RateMePanel::CloseRatingPanel() {
  PlayPanel(RatingPanel, false);
  _userAnswer = true;
  Report("Yes_No");
}

void RateMePanel::Feedback() {
  GUICallbacks::Instance()->OnClickMail();
  _userAnswer = true;
  Report("No_Yes");
}

void RateMePanel::CloseFeedbackPanel() {
  PlayPanel(FeedbackPanel, false);
  _userAnswer = true;
  Report("No_No");
}

void RateMePanel::RateFromSettings() {
  Vellox::Bridge::logEventGoogleAnalytics("RatingButton", std::to_string(Missions::scoreMultiply), "No");
}

std::string RateMePanel::AnalyticsLabel() const {
  const int64_t sinceInstall = Now() - _firstPlayDate;
  // The whole days are removed first, so this is 0 to 23 and not the total. 50 hours after the
  // first play date it is 2, and a first prompt after a high score gives "NewHighScore_1_2".
  const int64_t hours = (sinceInstall % Clock::TicksPerDay) / Clock::TicksPerHour;
  return _analyticsLabel + "_" + std::to_string(_numberTimesPopUpShown) + "_" + std::to_string(hours);
}

// In `action` the first word names the branch (Yes for the rating panel, No for the feedback
// panel) and the second tells whether the player went through with it.
void RateMePanel::Report(const char* action) {
  Vellox::Bridge::logEventGoogleAnalytics("PopUpRating", action, AnalyticsLabel());
}

}  // namespace game
