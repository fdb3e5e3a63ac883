/*
 * Turns race events into finished missions and finished groups. The static reports add to two
 * maps, one-run counters and totals, which Awake must have seeded because Add ignores a missing
 * key. Each Update compares the counters with the current group's missions and stores a done flag
 * on reaching the amount; a check that finds the whole group flagged calls GroupCompleted, which
 * advances missionGroup and scoreMultiply. Start imports the mission list, and until then
 * maxMissionGroup is 0 and the check does nothing.
 */
#include "game/progression/missions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/shop/shop_character.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::Log;
using engine::Str;

Missions* Missions::instance = nullptr;

namespace {

// GetKey returns a reference, so its empty result needs an object that outlives the call.
const std::string kEmpty;

// Pairs a total's key with the function that loads its stored value. Awake and
// StartMissionAttributes both walk the table, so a new total needs a row here to be counted.
struct StoredTotal {
  const std::string* key;
  int (*load)();
};
const StoredTotal kStoredTotals[] = {
    {&Missions::totalDistKey, GameData::LoadTotalDistance},
    {&Missions::totalPoliceHitsKey, GameData::LoadTotalPoliceHits},
    {&Missions::totalFullMultiplysKey, GameData::LoadTotalFullMultiplys},
    {&Missions::totalMagicBoxKey, GameData::LoadTotalMagicBoxes},
    {&Missions::totalImpulsesKey, GameData::LoadTotalImpulses},
    {&Missions::totalShieldsKey, GameData::LoadTotalShields},
};
// Awake seeds oneRaceMissionsProgress from this list, and IsOneRaceMission tests for presence in
// that map, so a key listed here makes its missions one-run missions.
const std::string* const kOneRaceKeys[] = {&Missions::distKey,       &Missions::coinsKey,
                                           &Missions::billsKey,      &Missions::policeHitsKey,
                                           &Missions::saveMeKey,     &Missions::rampKey};

// Truncates toward zero, saturating at the int range (a total can outgrow it).
int TruncateCount(double value) {
  // NaN is the one value unequal to itself. It and values outside the int range are caught first
  // because casting them to int is undefined.
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// A whole decimal number, optionally signed and padded with spaces (as "12" or " -3 ").
bool ParseAmount(const std::string& text, int* out) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  if (begin == std::string::npos) return false;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  // from_chars accepts a '-' but no '+', so the plus is stepped over. The test on ptr then refuses
  // trailing characters, as in "12x", and ec refuses a number too big for int.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, *out);
  return ec == std::errc() && ptr == last && first != last;
}

bool InRun() {
  GameController* gc = GameController::instace;
  return gc && gc->gameplay;
}

// Some unlocked car of the catalogue has the upgrade of `key` at `level` or more.
bool AnyUnlockedCarHasLevel(const std::string& key, int level) {
  for (const VehicleData& car : PurchasesManager::Instance()->vehicles) {
    if (!car.IsUnlocked()) continue;
    // A key other than nitroKey and shieldKey is read as the score multiplier, so the caller must
    // have checked the key, as CheckMission does.
    int have = key == Missions::nitroKey    ? car.NitroLevel()
               : key == Missions::shieldKey ? car.ShieldLevel()
                                            : car.ScoreMultiplierLevel();
    if (have >= level) return true;
  }
  return false;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void Missions::Awake() {
  instance = this;
  // The group and multiplier start over because CheckMissions counts them up again from the stored
  // flags; keeping old values would count finished groups twice.
  missionGroup = 0;
  missionGroupRace = 0;
  scoreMultiply = 1;
  missionsProgress.clear();
  for (const StoredTotal& t : kStoredTotals) missionsProgress[*t.key] = t.load();
  oneRaceMissionsProgress.clear();
  for (const std::string* key : kOneRaceKeys) oneRaceMissionsProgress[*key] = 0;
  oneActionMissions = {nitroKey, shieldKey, multScoreKey, useCarKey};
  // The lambda captures nothing and looks up instance at call time, so it follows whichever
  // Missions is current.
  GameData::missionProgressSource = [](const std::string& key) {
    return instance ? instance->GetMultipleRacesMissionProgress(key) : 0.0f;
  };
}

void Missions::Start() {
  GetLanguageSource();
  ImportMissions(source);
  StartMissionAttributes();
}

void Missions::Update() { CheckMissions(); }

void Missions::OnDestroy() {
  // If a newer Missions has already taken over in its Awake, its pointer and progress hook must
  // stay.
  if (instance != this) return;
  instance = nullptr;
  GameData::missionProgressSource = nullptr;
}

// ---- progress reports -------------------------------------------------------------------------

void Missions::Add(std::map<std::string, double>& counters, const std::string& key, double amount) {
  auto it = counters.find(key);
  if (it != counters.end()) it->second += amount;
}

void Missions::AddDistance(float distance) {
  if (!instance) return;
  Add(instance->oneRaceMissionsProgress, distKey, distance);
  Add(instance->missionsProgress, totalDistKey, distance);
}

void Missions::AddCoins(float coins) {
  if (instance) Add(instance->oneRaceMissionsProgress, coinsKey, coins);
}

void Missions::AddBills(float bills) {
  if (instance) Add(instance->oneRaceMissionsProgress, billsKey, bills);
}

void Missions::OnPoliceHit() {
  if (!instance) return;
  Add(instance->oneRaceMissionsProgress, policeHitsKey, 1);
  Add(instance->missionsProgress, totalPoliceHitsKey, 1);
}

void Missions::OnPlayerUsesSaveMe() {
  if (instance) Add(instance->oneRaceMissionsProgress, saveMeKey, 1);
}

void Missions::OnPlayerJumpsRamp() {
  if (instance) Add(instance->oneRaceMissionsProgress, rampKey, 1);
}

void Missions::OnPlayerUsesFullMultiply() {
  if (instance) Add(instance->missionsProgress, totalFullMultiplysKey, 1);
}

void Missions::OnPlayerUsesImpulse() {
  if (instance) Add(instance->missionsProgress, totalImpulsesKey, 1);
}

void Missions::OnPlayerUsesShield() {
  if (instance) Add(instance->missionsProgress, totalShieldsKey, 1);
}

void Missions::OnPlayerGetsMagicBox() {
  if (instance) Add(instance->missionsProgress, totalMagicBoxKey, 1);
}

void Missions::ResetMissionAttributes() {
  if (!instance) return;
  // Values are zeroed and the keys kept: clearing the map would make Add drop later reports and
  // IsOneRaceMission answer false.
  for (auto& [key, value] : instance->oneRaceMissionsProgress) value = 0;
}

// ---- import -----------------------------------------------------------------------------------

void Missions::ImportMissions(const std::shared_ptr<LanguageSource>& languageSource) {
  // A mission's index is its position among the accepted terms, and done flags are stored by that
  // index, so inserting, removing or reordering terms makes saved flags apply to other missions.
  missions.clear();
  if (languageSource) {
    for (const TermData& term : languageSource->mTerms()) {
      const std::string& d = term.Description;
      size_t comma = d.find(',');
      bool inMissionCategory = term.Term.rfind("MISSIONS/", 0) == 0;
      // Most terms carry a plain note for translators; only a comma, or the mission category,
      // marks a term meant as a mission.
      if (comma == std::string::npos && !inMissionCategory) continue;
      // Exactly one comma is required: "COIN,500" passes, "COIN,500,1" does not.
      if (comma == std::string::npos || d.find(',', comma + 1) != std::string::npos) {
        Log::Warning(Str("missions: term \"", term.Term, "\" has description \"", d,
                         "\", not KEY,AMOUNT; it is no mission"));
        continue;
      }
      int amount = 0;
      if (!ParseAmount(d.substr(comma + 1), &amount)) {
        Log::Warning(Str("missions: term \"", term.Term, "\" has amount \"", d.substr(comma + 1),
                         "\", not a whole number; it is no mission"));
        continue;
      }
      missions.push_back({d.substr(0, comma), amount, term.Term});
    }
  }
  // Integer division drops an incomplete last group: 10 missions in threes give 3 groups, and
  // index 9 is not reached.
  maxMissionGroup = nMissionsInGroup > 0 ? static_cast<int>(missions.size()) / nMissionsInGroup : 0;
}

void Missions::StartMissionAttributes() {
  for (const StoredTotal& t : kStoredTotals) missionsProgress[*t.key] = t.load();
  for (auto& [key, value] : oneRaceMissionsProgress) value = 0;
}

void Missions::ResetMissions() {
  missionGroup = 0;
  for (size_t i = 0; i < missions.size(); ++i) GameData::SaveMissionDone(static_cast<int>(i), false);
}

// ---- the per-frame check ------------------------------------------------------------------------

void Missions::CheckMissions() {
  PatternSystem* street = PatternSystem::instance;
  if (!street || !street->loadingComplete) return;
  if (GameData::LoadTutorial()) return;
  // Past the last complete group there is nothing to test, and no open mission will come to end
  // the rebuild, so it ends here.
  if (missionGroup >= maxMissionGroup) {
    rebuilding_ = false;
    return;
  }
  const bool inRun = InRun();
  const int first = GetFirstMissionInGroup();
  const int end = std::min(first + nMissionsInGroup, static_cast<int>(missions.size()));
  bool openSeen = false;
  for (int i = first; i < end; ++i) {
    if (GameData::LoadMissionDone(i)) {
      OnMissionCompleted.Raise(i);
      continue;
    }
    // Set before the test, so a mission completed by CheckMission below still counts as open in
    // this pass and the group closes on the next.
    openSeen = true;
    CheckMission(i, inRun);
  }
  // With missions 0 to 5 flagged from before, the first check moves to group 1, the second to
  // group 2 with a multiplier of 3, and the third meets open mission 6 and ends the rebuild.
  if (openSeen) {
    rebuilding_ = false;
    return;
  }
  GroupCompleted();
}

void Missions::CheckMission(int index, bool inRun) {
  const MissionData& m = missions[static_cast<size_t>(index)];
  // The car test is an equality because its amount is an index; counters, levels and totals pass
  // at the amount or above.
  if (inRun) {
    auto oneRace = oneRaceMissionsProgress.find(m.key);
    if (oneRace != oneRaceMissionsProgress.end() && oneRace->second >= m.amount)
      GameData::SaveMissionDone(index, true);
    else if (m.key == useCarKey && m.amount == ShopCharacter::instance()->carIndex)
      GameData::SaveMissionDone(index, true);
  } else if (m.key == nitroKey || m.key == shieldKey || m.key == multScoreKey) {
    if (AnyUnlockedCarHasLevel(m.key, m.amount)) GameData::SaveMissionDone(index, true);
  }
  auto total = missionsProgress.find(m.key);
  if (total != missionsProgress.end() && total->second >= m.amount) CompleteMultiRaceMission(index, total->second);
}

// `total` refers to the entry in missionsProgress, so zeroing it restarts the count for the next
// mission with this key. The surplus is dropped: 5200 against an amount of 5000 leaves 0. A second
// mission of the group with the same key therefore waits for new progress.
void Missions::CompleteMultiRaceMission(int index, double& total) {
  const MissionData& m = missions[static_cast<size_t>(index)];
  GameData::SaveMissionDone(index, true);
  total = 0;
  GameData::SaveMultipleRacesMissionProgress(m.key, 0);
  GameData::SaveToDisk();
}

void Missions::GroupCompleted() {
  ++missionGroup;
  ++scoreMultiply;
  // Groups finished in an earlier session come back quietly; only a new one is announced.
  if (!rebuilding_) {
    GUIController* gui = GUIController::Instance();
    if (InRun()) {
      gui->UpdateMissions();
      SoundManager::Play("BuyClick");
    } else {
      gui->ChangeMissionGroup();
    }
    gui->ShowRewardHud(false, true, false);
    gui->ShowScoreReward();
  }
  // Runs during a rebuild too. Without it, coins counted for the old group could at once finish a
  // coin mission of the new one.
  for (auto& [key, value] : oneRaceMissionsProgress) value = 0;
  OnMissionGroupCompleted.Raise();
}

// ---- queries ------------------------------------------------------------------------------------

bool Missions::IsMissionKeyActive(const std::string& key) const {
  const int first = GetFirstMissionInGroup();
  const int end = std::min(first + nMissionsInGroup, static_cast<int>(missions.size()));
  // After the last full group, leftover missions can still fall between first and end; this return
  // keeps them inactive.
  if (missionGroup >= maxMissionGroup) return false;
  for (int i = first; i < end; ++i)
    if (missions[static_cast<size_t>(i)].key == key && !GameData::LoadMissionDone(i)) return true;
  return false;
}

int Missions::GetMissionProgress(int missionIndex) const {
  if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) return 0;
  const std::string& key = missions[static_cast<size_t>(missionIndex)].key;
  auto oneRace = oneRaceMissionsProgress.find(key);
  if (oneRace != oneRaceMissionsProgress.end()) return TruncateCount(oneRace->second);
  auto total = missionsProgress.find(key);
  return total != missionsProgress.end() ? TruncateCount(total->second) : 0;
}

int Missions::GetMissionObjective(int missionIndex) const {
  if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) return 0;
  return missions[static_cast<size_t>(missionIndex)].amount;
}

bool Missions::IsMissionDone(int missionIndex) const { return GameData::LoadMissionDone(missionIndex); }

bool Missions::IsOneRaceMission(int missionIndex) const {
  if (missions.empty()) return true;
  if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) return false;
  return oneRaceMissionsProgress.count(missions[static_cast<size_t>(missionIndex)].key) > 0;
}

bool Missions::IsOneActionMission(int missionIndex) const {
  if (missions.empty()) return true;
  if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) return false;
  const std::string& key = missions[static_cast<size_t>(missionIndex)].key;
  return std::find(oneActionMissions.begin(), oneActionMissions.end(), key) != oneActionMissions.end();
}

float Missions::GetMultipleRacesMissionProgress(const std::string& missionKey) const {
  auto it = missionsProgress.find(missionKey);
  // A float holds whole numbers exactly up to 2^24 (16777216); larger totals may be rounded here,
  // though the double in the map is not.
  return it != missionsProgress.end() ? static_cast<float>(it->second) : 0.0f;
}

int Missions::PoliceHits() const {
  auto it = missionsProgress.find(totalPoliceHitsKey);
  return it != missionsProgress.end() ? TruncateCount(it->second) : 0;
}

int Missions::TotalMagicBoxesObtained() const {
  auto it = missionsProgress.find(totalMagicBoxKey);
  return it != missionsProgress.end() ? TruncateCount(it->second) : 0;
}

const std::string& Missions::GetKey(int numMission) const {
  // The result is the term id and not the counter key: a term "MISSIONS/M1" described as
  // "COIN,500" gives "MISSIONS/M1".
  if (numMission < 0 || numMission >= static_cast<int>(missions.size())) return kEmpty;
  return missions[static_cast<size_t>(numMission)].term;
}

LanguageSource* Missions::GetLanguageSource() {
  if (!source) {
    Localization::FirstSource();
    source = Localization::Sources().front();
  }
  return source.get();
}

}  // namespace game
