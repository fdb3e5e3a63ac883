/*
 * Turns named game values into entries of one shared preference store and back. The setters pick a
 * key and use a typed writer or the store's text setter; the getters use the matching reader,
 * which supplies a default when the key is absent or its content is unusable. SaveRace builds on
 * these pairs to book a finished run, and the first-time-use queries share one marker key whose
 * mere presence matters. No stored value is cached here, so a getter sees what the last setter
 * wrote.
 */
#include "game/core/game_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/prefs/preference_store.h"
#include "game/core/saturating.h"
#include "game/race/game_attribute.h"
#include "game/services/bridge.h"

namespace game {

using engine::Log;
using engine::Str;

bool GameData::showingLeaderboard = false;
engine::Event<> GameData::OnNewHighScoreAchieved;
std::string GameData::leaderboardId = "getaway_run_highscore";
std::function<float(const std::string&)> GameData::missionProgressSource;

namespace {

// ---- keys --------------------------------------------------------------------------------

constexpr const char* kTutorial = "Tutorial";
constexpr const char* kFirstPlay = "FirstPlay";
constexpr const char* kCoin = "Coin";
constexpr const char* kBill = "Bill";
constexpr const char* kHighscore = "Highscore";
// Absence of this key is a state of its own: IsFirstLoad and IsFirstLaunch test whether it exists,
// not what it holds, so any write to it ends the first load.
constexpr const char* kFirstTimeUse = "IsFirstTimeUse";
// SaveMissionsAttributes takes the first five by position, so USE_MAGIC_BOX has to stay last. The
// texts are the store keys themselves and must match the literals in the mission getters and
// setters below.
constexpr const char* kMultiRaceKeys[] = {"TOTAL_DISTANCE", "TOTAL_POLICE_HIT", "USE_FULLMULTIPLY",
                                          "USE_IMPULSE",    "USE_SHIELD",       "USE_MAGIC_BOX"};

// Builds the key of one item: "Nitro_" with 2 gives "Nitro_2". The index is not checked; -1 would
// simply make the separate key "Nitro_-1".
std::string Indexed(const char* prefix, int i) { return prefix + std::to_string(i); }

// ---- reading and writing -----------------------------------------------------------------

engine::PreferenceStore& Store() { return engine::PreferenceStore::Main(); }

// Asking the store for a string under a key that holds an integer gives the default; this
// one never occurs as a stored text, so it tells the two apart.
const std::string kNotText = std::string("\x1f") + "<not text>";

// The first argument of the warning holds both the name and the content, so a bad value read every
// frame is logged once, while a different bad value under the same name gets its own warning.
void BadValue(const std::string& key, const std::string& text, const char* kind) {
  Log::WarningOnce(Str("gamedata:", key, "=", text),
                   Str("game data: stored ", kind, " \"", key, "\" = \"", text, "\" does not parse; using the default"));
}

// Accepts a text only if all of it is one decimal number that fits T. "-12" passes; "12a" stops
// short of the end; "+5" and " 5" fail because from_chars takes neither a plus sign nor leading
// spaces. After a false result *out may still have changed (to 12 for "12a"), so callers must
// return their fallback instead.
template <typename T>
bool ParseDecimal(const std::string& text, T* out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

// An absent key gives the default silently. An integer under a flag key is not converted: even a
// stored 1 is logged and reads as the default, as does a text other than true or false.
bool ReadFlag(const std::string& key, bool fallback) {
  if (!Store().HasKey(key)) return fallback;
  std::string text = Store().GetString(key, kNotText);
  if (text == kNotText) {
    BadValue(key, std::to_string(Store().GetInt(key)), "flag");
    return fallback;
  }
  std::string lower = text;
  // The unsigned char parameter is needed: tolower is undefined for negative values other than
  // EOF, which a plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  BadValue(key, text, "flag");
  return fallback;
}

void WriteFlag(const std::string& key, bool value) { Store().SetString(key, GameData::FlagText(value)); }

// The HasKey test keeps a missing key apart from a bad one: the first is normal and stays silent,
// the second is logged. Both give the fallback.
int ReadInt(const std::string& key, int fallback) {
  if (!Store().HasKey(key)) return fallback;
  std::string text = Store().GetString(key, kNotText);
  if (text == kNotText) return Store().GetInt(key, fallback);
  // A text under an integer key: a plain decimal that fits is still the number.
  int value = 0;
  if (ParseDecimal(text, &value)) return value;
  BadValue(key, text, "integer");
  return fallback;
}

void WriteInt(const std::string& key, int value) { Store().SetInt(key, value); }

// Present-day tick times do not fit 32 bits, so they are stored as text; an integer entry is still
// accepted and widened. An empty text counts as unset and gives the fallback without a warning.
int64_t ReadTicks(const std::string& key, int64_t fallback) {
  if (!Store().HasKey(key)) return fallback;
  std::string text = Store().GetString(key, kNotText);
  if (text == kNotText) return Store().GetInt(key, 0);
  if (text.empty()) return fallback;
  int64_t value = 0;
  if (ParseDecimal(text, &value)) return value;
  BadValue(key, text, "tick time");
  return fallback;
}

void WriteTicks(const std::string& key, int64_t ticks) { Store().SetString(key, GameData::TicksText(ticks)); }

// A stored empty text is returned as it is; the fallback stands in only for a missing key or an
// integer entry. A caller that cannot use an empty text must test for it, as UserId does.
std::string ReadText(const std::string& key, const std::string& fallback) {
  if (!Store().HasKey(key)) return fallback;
  std::string text = Store().GetString(key, kNotText);
  if (text != kNotText) return text;
  BadValue(key, std::to_string(Store().GetInt(key)), "text");
  return fallback;
}

// ---- arithmetic --------------------------------------------------------------------------

// Truncates toward zero after clamping into the integer range; NaN gives 0.
int TruncateToInt(double value, const char* what) {
  if (std::isnan(value)) {
    Log::WarningOnce(Str("gamedata:nan:", what), Str("game data: ", what, " is not a number; stored as 0"));
    return 0;
  }
  // This test has to come before the cast, because casting a double outside the int range is
  // undefined behaviour. Infinities end here too. The two limits themselves also take this branch,
  // which logs a warning but returns the same number.
  if (value >= static_cast<double>(INT_MAX) || value <= static_cast<double>(INT_MIN)) {
    Log::WarningOnce(Str("gamedata:range:", what),
                     Str("game data: ", what, " = ", value, " is outside the integer range; clamped"));
    return value > 0 ? INT_MAX : INT_MIN;
  }
  // Drops the fraction: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(value);
}

// The clock is mixed into the seed because random_device may be deterministic on some platforms;
// the seed then still varies with the time of the call.
std::string NewGuid() {
  std::random_device device;
  std::mt19937_64 gen((static_cast<uint64_t>(device()) << 32) ^ device() ^
                      static_cast<uint64_t>(engine::Clock::UtcNowTicks()));
  uint64_t hi = gen(), lo = gen();
  // The mask clears the top four of the low 16 bits, which print as the third group: abcd becomes
  // 4bcd.
  hi = (hi & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
  // The top two bits become 10, so the fourth group starts with 8, 9, a or b; ffff becomes bfff.
  lo = (lo & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // variant 1
  // Room for 32 hex digits, 4 dashes and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xffff), static_cast<unsigned>(hi & 0xffff),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xffffffffffffULL));
  return text;
}

}  // namespace

// ---- flushing and the end of a run ---------------------------------------------------------

void GameData::SaveToDisk() { Store().Save(); }

// Call it once per run: the run's coins and bills are not reset here, so a second call would add
// them to the balances again.
void GameData::SaveRace() {
  GameAttribute* run = GameAttribute::Instance();
  if (!run) {
    Log::Warning("game data: a run ended with no run attributes; nothing saved");
    return;
  }
  const int coins = LoadCoin();
  const int bills = LoadBill();
  // The sum goes through SaturatingAdd because overflow of a plain int addition is undefined
  // behaviour.
  const int newCoins = SaturatingAdd(coins, run->coin);
  SaveCoin(newCoins);
  // Reports the gain and the new balance, and only when there was a gain. A balance of 120 and a
  // run with 30 coins send "Gameplay+30" and "150".
  if (run->coin > 0)
    Vellox::Bridge::logEventGoogleAnalytics("CoinsBalanceChange", "Gameplay+" + std::to_string(run->coin),
                                            std::to_string(newCoins));
  SaveBill(SaturatingAdd(bills, run->bill));
  SaveMissionsAttributes();

  // A NaN score compares false and is never a record.
  if (static_cast<double>(run->distance) > static_cast<double>(LoadHighScore())) {
    // The store is written first, so reportScore gets the truncated and clamped number read back
    // from it, and handlers of the event already find the new record there.
    SaveHighScore(TruncateToInt(run->distance, "run score"));
    if (LoadPlayerConnected()) Vellox::Bridge::reportScore(LoadHighScore(), leaderboardId);
    OnNewHighScoreAchieved.Raise();
  }
}

// Each total is overwritten, not added to, so the source must deliver full totals rather than the
// gain of one run. The check is needed because calling an empty std::function throws.
void GameData::SaveMissionsAttributes() {
  if (!missionProgressSource) return;
  // USE_MAGIC_BOX is stored by the safe opening, not here.
  for (int i = 0; i < 5; ++i) {
    const char* key = kMultiRaceKeys[i];
    WriteInt(key, TruncateToInt(missionProgressSource(key), key));
  }
}

// ---- first-time use -------------------------------------------------------------------------

bool GameData::IsFirstLoad() { return !Store().HasKey(kFirstTimeUse) && LoadTutorial(); }

// Creates the marker on the first call, after which IsFirstLoad and IsFirstLaunch both answer
// false. Code that needs those answers has to ask before calling this.
bool GameData::IsFirstTimeUse() {
  if (!Store().HasKey(kFirstTimeUse)) {
    WriteInt(kFirstTimeUse, 1);
    SaveToDisk();
    return true;
  }
  // Stays true on later calls and sessions until the marker becomes 0. A marker that does not
  // parse reads as -1 and also counts as first use.
  int value = ReadInt(kFirstTimeUse, -1);
  return value == -1 || value == 1;
}

// Can be true once at most, since the call itself creates the marker. The marker is written even
// when the tutorial is already done and the answer is false. IsFirstTimeUse still answers true
// afterwards, because the marker holds 1.
bool GameData::IsFirstLaunch() {
  if (Store().HasKey(kFirstTimeUse)) return false;
  WriteInt(kFirstTimeUse, 1);
  SaveToDisk();
  return LoadTutorial();
}

// Moves the marker from 1 to 0 once the tutorial flag is off. An absent marker reads as 0 here and
// is not created, so a pending first load is left alone.
void GameData::DisableFirstTimeUseBehaviourIfNecessary() {
  if (ReadInt(kFirstTimeUse, 0) == 1 && !LoadTutorial()) {
    WriteInt(kFirstTimeUse, 0);
    SaveToDisk();
  }
}

// ---- tutorial and first play -----------------------------------------------------------------

void GameData::SaveTutorial(bool isEnabled) { WriteFlag(kTutorial, isEnabled); }
// With nothing stored the tutorial counts as pending; this default is what lets a new installation
// pass the LoadTutorial tests in IsFirstLoad and IsFirstLaunch.
bool GameData::LoadTutorial() { return ReadFlag(kTutorial, true); }
void GameData::SaveFirstPlay(bool isFirstTime) { WriteFlag(kFirstPlay, isFirstTime); }
bool GameData::LoadFirstPlay() { return ReadFlag(kFirstPlay, true); }

// ---- balances and score ----------------------------------------------------------------------

void GameData::SaveCoin(int coins) { WriteInt(kCoin, coins); }
int GameData::LoadCoin() { return ReadInt(kCoin, 0); }
void GameData::SaveBill(int bills) { WriteInt(kBill, bills); }
int GameData::LoadBill() { return ReadInt(kBill, 0); }
void GameData::SaveHighScore(int score) { WriteInt(kHighscore, score); }
int GameData::LoadHighScore() { return ReadInt(kHighscore, 0); }

// ---- upgrade levels ------------------------------------------------------------------------

void GameData::SaveNitroLevel(int level, int nplayer) { WriteInt(Indexed("Nitro_", nplayer), level); }
int GameData::LoadNitroLevel(int nplayer) { return ReadInt(Indexed("Nitro_", nplayer), 0); }
void GameData::SaveShieldLevel(int level, int nplayer) { WriteInt(Indexed("Shield_", nplayer), level); }
int GameData::LoadShieldLevel(int nplayer) { return ReadInt(Indexed("Shield_", nplayer), 0); }
void GameData::SaveMultScoreLevel(int level, int nplayer) { WriteInt(Indexed("MultScore_", nplayer), level); }
int GameData::LoadMultScoreLevel(int nplayer) { return ReadInt(Indexed("MultScore_", nplayer), 0); }

// ---- consumables ---------------------------------------------------------------------------

void GameData::SaveShields(int owned) { WriteInt("Shield", owned); }
int GameData::LoadShields() { return ReadInt("Shield", 0); }
void GameData::SaveImpulses(int owned) { WriteInt("Impulse", owned); }
int GameData::LoadImpulses() { return ReadInt("Impulse", 0); }
void GameData::SaveFullMultiplys(int owned) { WriteInt("FullMultiply", owned); }
int GameData::LoadFullMultiplys() { return ReadInt("FullMultiply", 0); }

// ---- settings and selections -------------------------------------------------------------

void GameData::SaveSound(bool isEnabled) { WriteFlag("Sound", isEnabled); }
bool GameData::LoadSound() { return ReadFlag("Sound", true); }
void GameData::SaveSelectPlayer(int ind) { WriteInt("SelectPlayer", ind); }
int GameData::LoadSelectPlayer() { return ReadInt("SelectPlayer", 0); }
void GameData::SaveSelectSkin(int ind) { WriteInt("SelectSkin", ind); }
int GameData::LoadSelectSkin() { return ReadInt("SelectSkin", 0); }

// ---- unlocks -------------------------------------------------------------------------------

void GameData::SaveUnlockCar(bool isEnabled, int i) { WriteFlag(Indexed("Player_", i), isEnabled); }
bool GameData::LoadUnlockCar(int i) { return ReadFlag(Indexed("Player_", i), false); }
void GameData::SaveUnlockSkin(bool isEnabled, int i) { WriteFlag(Indexed("Skin_", i), isEnabled); }
bool GameData::LoadUnlockSkin(int i) { return ReadFlag(Indexed("Skin_", i), false); }
// The box flags have keys of their own: "PlayerBox_3" and "Player_3" are independent, and setting
// one does not change the other.
void GameData::SaveUnlockCarBox(bool isEnabled, int i) { WriteFlag(Indexed("PlayerBox_", i), isEnabled); }
bool GameData::LoadUnlockCarBox(int i) { return ReadFlag(Indexed("PlayerBox_", i), false); }
void GameData::SaveUnlockSkinBox(bool isEnabled, int i) { WriteFlag(Indexed("SkinBox_", i), isEnabled); }
bool GameData::LoadUnlockSkinBox(int i) { return ReadFlag(Indexed("SkinBox_", i), false); }

// ---- revive and game service -----------------------------------------------------------------

void GameData::SaveUsedSaveMe(bool used) { WriteFlag("UsedSaveMe", used); }
bool GameData::LoadUsedSaveMe() { return ReadFlag("UsedSaveMe", false); }
void GameData::SavePlayerConnected(bool connected) { WriteFlag("PlayerConnected", connected); }
bool GameData::LoadPlayerConnected() { return ReadFlag("PlayerConnected", false); }
void GameData::SavePlayerConnectionAttemps(int attempts) { WriteInt("PlayerConnectionAttemps", attempts); }
int GameData::LoadPlayerConnectionAttemps() { return ReadInt("PlayerConnectionAttemps", 0); }
void GameData::SavePlayerAchievements(int achievements) { WriteInt("PlayerAchievements", achievements); }
int GameData::LoadPlayerAchievements() {
  static const std::string key = "PlayerAchievements";  // read every frame of a run: no string each time
  return ReadInt(key, 0);
}

// ---- missions ------------------------------------------------------------------------------

void GameData::SaveMissionDone(int numMission, bool done) { WriteInt(Indexed("Mission", numMission), done ? 1 : 0); }
bool GameData::LoadMissionDone(int numMission) { return ReadInt(Indexed("Mission", numMission), 0) == 1; }
// While a mission source is set, SaveMissionsAttributes overwrites this total and the next four at
// the end of a run. A value saved here lasts beyond that only if the source carries it too.
void GameData::SaveTotalDistance(int total) { WriteInt("TOTAL_DISTANCE", total); }
int GameData::LoadTotalDistance() { return ReadInt("TOTAL_DISTANCE", 0); }
void GameData::SaveTotalPoliceHits(int total) { WriteInt("TOTAL_POLICE_HIT", total); }
int GameData::LoadTotalPoliceHits() { return ReadInt("TOTAL_POLICE_HIT", 0); }
void GameData::SaveTotalFullMultiplys(int total) { WriteInt("USE_FULLMULTIPLY", total); }
int GameData::LoadTotalFullMultiplys() { return ReadInt("USE_FULLMULTIPLY", 0); }
void GameData::SaveTotalImpulses(int total) { WriteInt("USE_IMPULSE", total); }
int GameData::LoadTotalImpulses() { return ReadInt("USE_IMPULSE", 0); }
void GameData::SaveTotalShields(int total) { WriteInt("USE_SHIELD", total); }
int GameData::LoadTotalShields() { return ReadInt("USE_SHIELD", 0); }
void GameData::SaveTotalMagicBoxes(int total) { WriteInt("USE_MAGIC_BOX", total); }
int GameData::LoadTotalMagicBoxes() { return ReadInt("USE_MAGIC_BOX", 0); }

// The key must match one of the list exactly, including case. The progress replaces the stored
// total.
void GameData::SaveMultipleRacesMissionProgress(const std::string& missionKey, int progress) {
  for (const char* key : kMultiRaceKeys) {
    if (missionKey == key) {
      WriteInt(missionKey, progress);
      return;
    }
  }
  // Any other key could overwrite a balance or a flag.
  Log::Error(Str("game data: \"", missionKey, "\" is not a multi-race mission total; not stored"));
}

// ---- application version -----------------------------------------------------------------

void GameData::SaveBundleVersion(const std::string& version) { Store().SetString("BundleVersion", version); }
std::string GameData::LoadBundleVersion() { return ReadText("BundleVersion", ""); }

// ---- daily mission -------------------------------------------------------------------------

void GameData::SaveTimeDailyMission(int64_t time) { WriteTicks("DailyMissionTime", time); }
int64_t GameData::LoadTimeDailyMission() { return ReadTicks("DailyMissionTime", -1); }
void GameData::SaveDailyMissionReward(int i) { WriteInt("DailyMissionReward", i); }
int GameData::LoadDailyMissionReward() { return ReadInt("DailyMissionReward", 0); }
void GameData::SaveDailyMissionRewardDone(bool isDone) { WriteFlag("DailyMissionRewardDone", isDone); }
bool GameData::LoadDailyMissionRewardDone() { return ReadFlag("DailyMissionRewardDone", false); }

void GameData::SaveDailyMissionSymbol1(const std::string& symbol) { Store().SetString("DailyMissionSymbol1", symbol); }
void GameData::SaveDailyMissionSymbol2(const std::string& symbol) { Store().SetString("DailyMissionSymbol2", symbol); }
void GameData::SaveDailyMissionSymbol3(const std::string& symbol) { Store().SetString("DailyMissionSymbol3", symbol); }
void GameData::SaveDailyMissionSymbol4(const std::string& symbol) { Store().SetString("DailyMissionSymbol4", symbol); }
// An unset symbol reads as the text "0", not as an empty text; a symbol saved as empty comes back
// empty.
std::string GameData::LoadDailyMissionSymbol1() { return ReadText("DailyMissionSymbol1", "0"); }
std::string GameData::LoadDailyMissionSymbol2() { return ReadText("DailyMissionSymbol2", "0"); }
std::string GameData::LoadDailyMissionSymbol3() { return ReadText("DailyMissionSymbol3", "0"); }
std::string GameData::LoadDailyMissionSymbol4() { return ReadText("DailyMissionSymbol4", "0"); }

void GameData::SaveDailyMissionSymbolDone1(bool isDone) { WriteFlag("DailyMissionSymbolDone1", isDone); }
void GameData::SaveDailyMissionSymbolDone2(bool isDone) { WriteFlag("DailyMissionSymbolDone2", isDone); }
void GameData::SaveDailyMissionSymbolDone3(bool isDone) { WriteFlag("DailyMissionSymbolDone3", isDone); }
void GameData::SaveDailyMissionSymbolDone4(bool isDone) { WriteFlag("DailyMissionSymbolDone4", isDone); }
bool GameData::LoadDailyMissionSymbolDone1() { return ReadFlag("DailyMissionSymbolDone1", false); }
bool GameData::LoadDailyMissionSymbolDone2() { return ReadFlag("DailyMissionSymbolDone2", false); }
bool GameData::LoadDailyMissionSymbolDone3() { return ReadFlag("DailyMissionSymbolDone3", false); }
bool GameData::LoadDailyMissionSymbolDone4() { return ReadFlag("DailyMissionSymbolDone4", false); }

// ---- weekly collect mission ------------------------------------------------------------------

void GameData::SaveCollectMission(int i) { WriteInt("CollectMission", i); }
int GameData::LoadCollectMission() { return ReadInt("CollectMission", 0); }

void GameData::SaveCollectAmount(int i) {
  WriteInt("CollectAmount", i);
  // Save takes no key, so this flush also covers changes that other setters left pending.
  SaveToDisk();
}

int GameData::LoadCollectAmount() { return ReadInt("CollectAmount", 0); }
void GameData::SaveTimeCollectMission(int64_t time) { WriteTicks("CollectMissionTime", time); }
int64_t GameData::LoadTimeCollectMission() { return ReadTicks("CollectMissionTime", -1); }
void GameData::SaveCollectMissionRewardDone(bool isDone) { WriteFlag("CollectMissionRewardDone", isDone); }
bool GameData::LoadCollectMissionRewardDone() { return ReadFlag("CollectMissionRewardDone", false); }

// The index counts from 0 and the key from 1: index 0 is stored as "CollectMission1Succeed". The
// getter repeats the same formula, so both have to change together.
void GameData::SaveCollectMissionSucceed(int missionIndex, bool isDone) {
  WriteFlag("CollectMission" + std::to_string(missionIndex + 1) + "Succeed", isDone);
}

bool GameData::LoadCollectMissionSucceed(int missionIndex) {
  return ReadFlag("CollectMission" + std::to_string(missionIndex + 1) + "Succeed", false);
}

// ---- social rewards ------------------------------------------------------------------------

void GameData::SocialNetworkRewardClaimed(const std::string& socialNetworkName, bool enabled) {
  WriteFlag(socialNetworkName + "Button", enabled);
}

bool GameData::IsSocialNetworkRewardClaimed(const std::string& socialNetworkName) {
  return ReadFlag(socialNetworkName + "Button", false);
}

// ---- free mystery safe ---------------------------------------------------------------------

void GameData::SaveFreeBoxCount(int i) { WriteInt("FreeBoxCount", i); }
int GameData::LoadFreeBoxCount() { return ReadInt("FreeBoxCount", 0); }
void GameData::SaveFreeBoxUsedTime() { WriteTicks("FreeBoxUsedTime", engine::Clock::UtcNowTicks()); }
// The default 0 is the very start of the tick scale, so the time elapsed since an unset stamp
// comes out enormous rather than negative. The getters that default to -1 need an explicit test
// for unset instead.
int64_t GameData::LoadFreeBoxUsedTime() { return ReadTicks("FreeBoxUsedTime", 0); }
void GameData::SaveFreeBoxResetTime() { WriteTicks("FreeBoxResetTime", engine::Clock::UtcNowTicks()); }
int64_t GameData::LoadFreeBoxResetTime() { return ReadTicks("FreeBoxResetTime", 0); }

// ---- records and spares --------------------------------------------------------------------

void GameData::OnRecordAchieved() {
  WriteInt("Records", SaturatingAdd(RecordsDone(), 1));
  SaveToDisk();
}

int GameData::RecordsDone() { return ReadInt("Records", 0); }

// An absent key, an empty text and an integer entry all lead to a new id, which replaces what was
// there. Later calls return the stored one, so the id stays the same as long as the store keeps
// it.
std::string GameData::UserId() {
  std::string id = ReadText("UserId", "");
  if (id.empty()) {
    id = NewGuid();
    Store().SetString("UserId", id);
  }
  return id;
}

void GameData::SaveNumReward(int nreward) { WriteInt("NumReward", nreward); }
int GameData::LoadNumReward() { return ReadInt("NumReward", 0); }
// Takes no time from the caller and stores the moment of the call, so it belongs right where the
// reward is given.
void GameData::SaveTimeDailyReward() { WriteTicks("DailyRewardTime", engine::Clock::UtcNowTicks()); }
int64_t GameData::LoadTimeDailyReward() { return ReadTicks("DailyRewardTime", -1); }
void GameData::SaveTimeCrossPromotion() { WriteTicks("LastCrossPromotionTime", engine::Clock::UtcNowTicks()); }
int64_t GameData::LoadTimeCrossPromotion() { return ReadTicks("LastCrossPromotionTime", -1); }

}  // namespace game
