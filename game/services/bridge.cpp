/*
 * Passes the game's calls on to the sdk services and turns their results into the Bridge events. A
 * result reaches the game only while addEventListener has a forwarding lambda on the matching sdk
 * event; Subscriptions keeps the token for each one so that it can be undone. The analytics hooks
 * take a separate path through Record and end in a bounded log in memory. The shared static state
 * has no lock, so calls must not overlap across threads.
 */
#include "game/services/bridge.h"

#include <map>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "sdk/game_service.h"
#include "sdk/native_dialogs.h"
#include "sdk/system_services.h"

namespace game::Vellox {

using engine::Log;
using engine::Str;

engine::Event<bool> Bridge::OnGameCenterAuth;
engine::Event<bool, int> Bridge::OnScoreLoaded;
engine::Event<> Bridge::OnPlayerDisconnected;
engine::Event<std::string, bool> Bridge::OnPackageInstalled;
engine::Event<std::vector<AchievementInfo>> Bridge::OnAchievementsLoaded;
engine::Event<> Bridge::OnApplicationDidBecomeActive;
engine::Event<> Bridge::OnApplicationDidEnterBackground;
engine::Event<> Bridge::OnApplicationWillResignActive;
engine::Event<> Bridge::OnProductViewDismissed;
engine::Event<int> Bridge::OnLocalNotificationReceived;
engine::Event<std::vector<uint8_t>, std::string> Bridge::OnTokenReceived;

namespace {

// The service's scores are 64-bit; the game's callback takes the low 32 bits as they are.
int LowBits(int64_t score) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(score))); }

// One token per subscription, newest last, so removal undoes the latest one.
std::map<std::string, std::vector<engine::EventToken>>& Subscriptions() {
  // A function-local static is built on first use, so a listener added during another file's
  // static initialisation still finds a valid map.
  static std::map<std::string, std::vector<engine::EventToken>> subscriptions;
  return subscriptions;
}

std::deque<AnalyticsRecord>& Records() {
  static std::deque<AnalyticsRecord> records;
  return records;
}
int64_t g_recordCount = 0;

// The count goes on growing after the log is full. The 4097th record pushes out the first, leaving
// 4096 in the log and a count of 4097.
void Record(AnalyticsRecord record) {
  auto& records = Records();
  if (records.size() >= Bridge::kAnalyticsLogSize) records.pop_front();
  records.push_back(std::move(record));
  ++g_recordCount;
}

// A token belongs to the event that issued it, so the id must select the same sdk event here as in
// addEventListener. An id handled there but not here would lose its token on removal while its
// lambda stayed subscribed.
void Unsubscribe(const std::string& id, engine::EventToken token) {
  if (id == Bridge::GAME_CENTER_PLAYER_AUTHENTICATED) sdk::GameService::OnSignInResult.Remove(token);
  if (id == Bridge::GAME_CENTER_LEADERBOARD_SCORE_LOADED) sdk::GameService::OnScoresLoaded.Remove(token);
  if (id == Bridge::PLAYER_DISCONNECTED) sdk::GameService::OnPlayerDisconnected.Remove(token);
  if (id == Bridge::PACKAGE_INSTALLED) sdk::GameService::OnPackageChecked.Remove(token);
}

}  // namespace

// ---- listeners -----------------------------------------------------------------------------

void Bridge::addEventListener(const std::string& id) {
  engine::EventToken token = 0;
  if (id == GAME_CENTER_PLAYER_AUTHENTICATED) {
    token = sdk::GameService::OnSignInResult.Add([](bool ok) { OnGameCenterAuth.Raise(ok); });
  } else if (id == GAME_CENTER_LEADERBOARD_SCORE_LOADED) {
    token = sdk::GameService::OnScoresLoaded.Add([](sdk::LeaderboardScores result) {
      // A missing board, or a board without the player's score, raises nothing.
      if (!result.hasLeaderboard || !result.playerScore) return;
      // LowBits wraps scores beyond the int range: 4294967301 (2^32 + 5) arrives as 5, and
      // 3000000000 as -1294967296. A failed result that still carries a score is raised too, with
      // false.
      OnScoreLoaded.Raise(result.succeeded, LowBits(*result.playerScore));
    });
  } else if (id == PLAYER_DISCONNECTED) {
    token = sdk::GameService::OnPlayerDisconnected.Add([] { OnPlayerDisconnected.Raise(); });
  } else if (id == PACKAGE_INSTALLED) {
    token = sdk::GameService::OnPackageChecked.Add(
        [](std::string package, bool installed) { OnPackageInstalled.Raise(package, installed); });
  } else {
    return;  // LOCAL_NOTIFICATION_RECEIVED and unknown ids subscribe nothing
  }
  Subscriptions()[id].push_back(token);
}

void Bridge::removeEventListener(const std::string& eventID) {
  auto it = Subscriptions().find(eventID);
  // Removing more often than adding does nothing. The entry stays in the map with an empty list
  // after its last removal, hence the second test, without which back() would be undefined.
  if (it == Subscriptions().end() || it->second.empty()) return;
  Unsubscribe(eventID, it->second.back());
  it->second.pop_back();
}

// ---- game service --------------------------------------------------------------------------

void Bridge::initGameCenterManager() {
  sdk::GameService::SignIn();
  Log::Info("Bridge.InitGameCenter");
}

void Bridge::loadCurrentPlayerScore(const std::string& leaderboardId) {
  // The score is not returned here. It comes through OnScoresLoaded and becomes OnScoreLoaded only
  // if the GAME_CENTER_LEADERBOARD_SCORE_LOADED listener was added beforehand.
  sdk::GameService::LoadPlayerCenteredScores(leaderboardId, sdk::LeaderboardTimeScope::AllTime,
                                             sdk::LeaderboardCollection::Global, 1);
}

void Bridge::reportScore(int64_t score, const std::string& leaderboardId) {
  sdk::GameService::ReportScore(score, leaderboardId);
}

void Bridge::showLeaderboard(const std::string& leaderboardId) { sdk::GameService::ShowLeaderboard(leaderboardId); }
void Bridge::showLeaderboards() { sdk::GameService::ShowLeaderboard(""); }
void Bridge::ShowAchievements() { sdk::GameService::ShowAchievements(); }
void Bridge::UnlockAchievement(const std::string& id) { sdk::GameService::UnlockAchievement(id); }
bool Bridge::IsPlayerConnected() { return sdk::GameService::IsSignedIn(); }

// ---- device and system ---------------------------------------------------------------------

void Bridge::CheckIsPackageInstalled(const std::string& packageId) {
  // The answer comes as OnPackageInstalled, and only with the PACKAGE_INSTALLED listener added
  // first.
  sdk::GameService::CheckPackageInstalled(packageId);
}

void Bridge::showMessage(const std::string& title, const std::string& message) {
  sdk::DialogRequest request;
  request.title = title;
  request.message = message;
  request.buttons = {"Ok"};
  // No callback is given, so the caller does not learn when the message is closed.
  sdk::NativeDialogs::Show(std::move(request), nullptr);
}

bool Bridge::openUrl(const std::string& url) { return sdk::SystemServices::OpenUrl(url); }
// The id goes to OpenUrl unchanged, so the caller must pass a complete address that can be opened.
bool Bridge::viewStoreProduct(const std::string& id) { return sdk::SystemServices::OpenUrl(id); }

bool Bridge::sendMail(const std::string& subject, const std::string& email) {
  // The order changes here: the subject comes first in this method, the recipient first in
  // ComposeMail.
  return sdk::SystemServices::ComposeMail(email, subject, "");
}

void Bridge::startShareIntent(const std::string& caption, const std::string& message) {
  sdk::SystemServices::ShareText(caption, message);
}

void Bridge::EnableImmersiveMode() { sdk::SystemServices::SetImmersiveMode(true); }

// ---- analytics hooks -----------------------------------------------------------------------

void Bridge::logEventGoogleAnalytics(const std::string& eventCategory, const std::string& eventAction,
                                     const std::string& eventLabel, const std::vector<std::string>*) {
  // The unnamed dimension list is left out of the record, here and in the other hooks.
  Record({AnalyticsRecord::Kind::Event, eventCategory, eventAction, eventLabel, false, 0});
}

void Bridge::logEventGoogleAnalytics(const std::string& eventCategory, const std::string& eventAction,
                                     const std::vector<std::string>*) {
  Record({AnalyticsRecord::Kind::Event, eventCategory, eventAction, "", false, 0});
}

void Bridge::logEventGoogleAnalytics(const std::string& eventCategory, const std::string& eventAction,
                                     const std::string& eventLabel, int eventValue,
                                     const std::vector<std::string>*) {
  // hasValue is set even when eventValue is 0, which tells a value of zero from an event logged
  // without one.
  Record({AnalyticsRecord::Kind::Event, eventCategory, eventAction, eventLabel, true, eventValue});
}

void Bridge::logScreenGoogleAnalytics(const std::string& title, const std::vector<std::string>*) {
  Record({AnalyticsRecord::Kind::Screen, title, "", "", false, 0});
}

// This is a reference to the live log, not a snapshot: the next hook call may add to it and drop
// its oldest record.
const std::deque<AnalyticsRecord>& Bridge::AnalyticsLog() { return Records(); }
int64_t Bridge::AnalyticsCount() { return g_recordCount; }

void Bridge::ClearAnalyticsLog() {
  Records().clear();
  g_recordCount = 0;
}

// ---- platform facts ------------------------------------------------------------------------

bool Bridge::isiOSOrAndroid() { return engine::Platform::Kind() != engine::PlatformKind::Desktop; }
bool Bridge::isEditor() { return false; }

double Bridge::secondsFromUnixStartUntillNow() {
  int64_t since = engine::Clock::UtcNowTicks() - engine::Clock::UnixEpochTicks;
  int64_t per = engine::Clock::TicksPerSecond;
  // Integer division rounds toward zero, so a time before 1970 with a remainder needs one less.
  // With 10 ticks to the unit, -15 gives -1 with remainder -5 and becomes -2, while -20 divides
  // evenly and stays -2.
  int64_t whole = since / per - (since % per < 0 ? 1 : 0);  // toward the past
  return static_cast<double>(whole);
}

double Bridge::milisecondsFromUnixStartUntillNow() {
  int64_t since = engine::Clock::UtcNowTicks() - engine::Clock::UnixEpochTicks;
  int64_t per = engine::Clock::TicksPerMillisecond;
  int64_t whole = since / per - (since % per < 0 ? 1 : 0);
  // A double holds whole numbers exactly up to 2^53, far above the milliseconds since 1970, so the
  // cast loses nothing.
  return static_cast<double>(whole);
}

void Bridge::ResetForTests() {
  // The sdk events must let go of the lambdas before the map is cleared, because the tokens needed
  // for removal exist only there. Handlers added to the Bridge's own events are not touched.
  for (auto& [id, tokens] : Subscriptions())
    for (engine::EventToken token : tokens) Unsubscribe(id, token);
  Subscriptions().clear();
  ClearAnalyticsLog();
}

}  // namespace game::Vellox
