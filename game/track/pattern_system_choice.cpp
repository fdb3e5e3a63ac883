// PatternSystem: the choice of each floor's building and item patterns. Difficulty rises with
// race time; draws retry a bounded number of times and fall back to fixed answers; sequences
// span floors; tunnels run entrance, corridors, exit; themes change through a tunnel; the
// tutorial follows its script. Every draw goes through engine::Random (integer draws exclude
// their upper bound), so tests can script them.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::Random;
using B = TunnelType::BuildingType;

namespace {

// The last of these draws goes untested, so 99 are checked and the 100th is taken as it falls. The
// lane type and tunnel piece loops follow the same scheme; the item loops test every one of their
// draws.
constexpr int kBuildingDraws = 100;
constexpr int kLaneTypeDraws = 100;
constexpr int kItemDraws = 199;
constexpr int kTunnelPieceDraws = 20;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Without a GameAttribute instance the count is 0, so getItemPattern uses nEmptyPatterns rather
// than nEmptyPatternsSaveMe.
int SaveMeCount() {
  GameAttribute* attributes = GameAttribute::Instance();
  return attributes ? attributes->saveMeCount : 0;
}

}  // namespace

// Race time reads as 0 while there is no controller, which the range checks below treat as the
// very start of a race.
float PatternSystem::RaceTime() const { return GameController::instace ? GameController::instace->raceTime : 0.0f; }

bool PatternSystem::Tutorial() const { return GameController::instace && GameController::instace->tutorial; }

// ---- building patterns -------------------------------------------------------------------

int PatternSystem::selectNextBuildingPattern(bool isInitialFloor) {
  // A tunnel in progress keeps its floors free of buildings and also blocks another theme change
  // until its exit clears makeTunnel.
  if (makeTunnel) return -1;
  // timeToChangeThemeReached stands first and may use up a random draw even when the next test
  // refuses the change. Reordering these conditions would shift the sequence of scripted draws.
  if (timeToChangeThemeReached() && itemPatternSystemAllowThemeChange(isInitialFloor) && GetNumThemes() > 1) {
    changeTheme();
    return -1;  // the floor of the new theme's tunnel entrance carries no buildings
  }
  const int pattern = getBuildingPatternIndex(isInitialFloor);
  // Noted when the floor is laid, not when the car reaches the crossroads;
  // minTimeBetweenCrossesReached measures from here.
  if (Contains(patternCrossIndex, pattern)) crossTime = RaceTime();
  return pattern;
}

bool PatternSystem::timeToChangeThemeReached() {
  const float t = RaceTime() - themeTime;
  // A draw is made only between the two limits. With limits of 60 and 90, t = 50 refuses without
  // drawing, t = 70 gives a one in four chance per floor, and t = 95 accepts without drawing.
  return t > static_cast<float>(themeMinTime) && (t > static_cast<float>(themeMaxTime) || Random::value() < 0.25f);
}

bool PatternSystem::itemPatternSystemAllowThemeChange(bool isInitialFloor) const {
  // Only a third of the tunnel-free gap asked by tunnelPatternIsAllowed is needed here. After a
  // ramp or inside a sequence, getItemPattern would not lay the entrance on this same floor, so
  // the change waits.
  return RaceTime() - noTunnelTime > static_cast<float>(noTunnelTimeMin / 3) && !previousRamp && !isInitialFloor &&
         mpInd == -1 && !Tutorial() && shouldInstantiateItems;
}

int PatternSystem::DrawThemeAmong(const std::vector<int>& candidates) {
  // Returning early also avoids indexing an empty list; no draw is used up in this case.
  if (candidates.empty()) return theme;
  return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

// Draws only among the themes that may follow, so the draw ends even when data allows none
// (the theme then stays).
void PatternSystem::changeTheme() {
  // Kept for two readers: onReset goes back to it when the tunnel is cut short, and
  // SetFloorMaterial uses it to blend the entrance with the street being left.
  lastTheme = theme;
  // Two tunnel themes may not follow each other when tunnelWithTheme is set. With themes 0 to 3,
  // of which 2 and 3 are tunnel themes, leaving 2 allows only 0 and 1.
  const bool leavingTunnelTheme = tunnelWithTheme && IsTunnelTheme(lastTheme);
  std::vector<int> candidates;
  for (int t = 0; t < GetNumThemes(); ++t)
    if (t != lastTheme && !(leavingTunnelTheme && IsTunnelTheme(t))) candidates.push_back(t);
  if (candidates.empty())
    engine::Log::WarningOnce("track.notheme", engine::Str("track: no theme may follow theme ", lastTheme, "; it stays"));
  theme = DrawThemeAmong(candidates);
  themeTime = RaceTime();
  // The lane type has to be settled before any piece is laid, since entrance, corridors and exit
  // all look up their patterns with it.
  selectNextTunnelLaneType();
  makeTunnel = true;
  // Tells the next getTunnelPatternIndex call to lay an entrance instead of a corridor. The tunnel
  // is built even if the theme stayed the same.
  makeTunnelEntrance = true;
  tunnelTime = RaceTime();
  OnThemeChanged.Raise();
}

int PatternSystem::getBuildingPatternIndex(bool isInitialFloor) {
  const int count = static_cast<int>(patternBuilding.size());
  int pattern = 0;
  for (int draw = 0; draw < kBuildingDraws; ++draw) {
    pattern = Random::Range(0, count);
    // Guarantees an end to the loop, at the price that this pattern may belong to another theme or
    // hold a crossroads at a moment when none is wanted.
    if (draw == kBuildingDraws - 1) break;  // the last draw is taken untested
    // Patterns beyond the end of buildingPatternTheme have no theme entry and fit every theme.
    const bool themeFits = pattern >= static_cast<int>(buildingPatternTheme.size()) ||
                           buildingPatternTheme[static_cast<size_t>(pattern)] == theme;
    const bool crossFits = !Contains(patternCrossIndex, pattern) ||
                           (!isInitialFloor && !Tutorial() && shouldInstantiateItems && mpInd == -1 &&
                            RaceTime() > static_cast<float>(crossMinStart) && minTimeBetweenCrossesReached());
    if (themeFits && crossFits) break;
  }
  return pattern;
}

bool PatternSystem::minTimeBetweenCrossesReached() const { return RaceTime() - crossTime >= static_cast<float>(crossMin); }

bool PatternSystem::itemPatternSystemAllowsBuildingWithCross() const { return shouldInstantiateItems && mpInd == -1; }

// ---- tunnels -----------------------------------------------------------------------------

void PatternSystem::selectNextTunnelLaneType() {
  for (int draw = 0; draw < kLaneTypeDraws; ++draw) {
    nextTunnelLaneType = TunnelType::LaneTypes[static_cast<size_t>(Random::Range(0, 3))];
    // The last lane type stands even if no corridor of it exists at this difficulty;
    // tunnelPatternIsAllowed checks the type again before an ordinary tunnel starts.
    if (draw == kLaneTypeDraws - 1) break;
    if (existsTunnelAtCurrentDifficultyOfType(TunnelType::GetTunnel(B::Corridor, nextTunnelLaneType))) break;
  }
}

// Looks for a set flag at any level up to the current one, so pieces of easier levels stay in use.
// Level 0 counts only early and late in the race: with difficultyIniDuration 30 and
// difficultyIniReappear 120, it counts at 20 and 130 but not at 60.
bool PatternSystem::existsTunnelAtCurrentDifficultyOfType(const TunnelType* type) const {
  auto it = tunnelTypesAvailableForEachDifficulty.find(type);
  if (it == tunnelTypesAvailableForEachDifficulty.end()) return false;
  const std::vector<bool>& flags = it->second;
  const float raceTime = RaceTime();
  for (int level = 0; level <= difficulty && level < static_cast<int>(flags.size()); ++level) {
    if (!flags[static_cast<size_t>(level)]) continue;
    if (level >= 1) return true;
    if (raceTime < static_cast<float>(difficultyIniDuration) || raceTime > static_cast<float>(difficultyIniReappear))
      return true;
  }
  return false;
}

// Governs tunnels that start from a random item pattern. When tunnelWithTheme is set this refuses
// them all, leaving tunnels to changeTheme.
bool PatternSystem::tunnelPatternIsAllowed() const {
  return RaceTime() - noTunnelTime > static_cast<float>(noTunnelTimeMin) && !previousRamp &&
         existsTunnelAtCurrentDifficultyOfType(TunnelType::GetTunnel(B::Corridor, nextTunnelLaneType)) && !Tutorial() &&
         !tunnelWithTheme;
}

int PatternSystem::tryGetRandomTunnelPatternOfType(B building, TunnelType::LaneType laneType, bool isInitialFloor) {
  const TunnelType* type = TunnelType::GetTunnel(building, laneType);
  // An entrance or exit that is not available at this difficulty is replaced by a corridor of the
  // same lane type. The caller's tunnel state advances as if the wanted piece had been laid.
  if (!existsTunnelAtCurrentDifficultyOfType(type)) type = TunnelType::GetTunnel(B::Corridor, laneType);
  return getRandomPatternIndexWithTunnelOfType(type, isInitialFloor);
}

int PatternSystem::getRandomPatternIndexWithTunnelOfType(const TunnelType* type, bool isInitialFloor) {
  // The lookup adds an empty list for a type not yet in the map, so an unknown type takes the same
  // path as one without patterns.
  const std::vector<int>& list = tunnelPatternIndexesByTunnelType[type];
  if (list.empty()) {
    // No pattern holds such a piece: the floor gets no items and the tunnel ends here.
    engine::Log::WarningOnce(engine::Str("track.notunnel.", TunnelType::IndexOf(type)),
                             engine::Str("track: no item pattern holds the tunnel piece ", TunnelType::IndexOf(type),
                                         "; the tunnel ends"));
    makeTunnel = false;
    makeTunnelEntrance = false;
    return -1;
  }
  int pattern = -1;
  for (int draw = 0; draw < kTunnelPieceDraws; ++draw) {
    pattern = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
    // After 19 failed tests the 20th piece is accepted, since a running tunnel needs a piece more
    // than it needs one of the right difficulty.
    if (draw == kTunnelPieceDraws - 1) break;
    if (isAllowedPattern(pattern, isInitialFloor)) break;
  }
  return pattern;
}

// Lays one tunnel piece per call: the entrance if it is still due, then corridors until the time
// limits let an exit through. It then notes whether the chosen pattern opens a sequence.
int PatternSystem::getTunnelPatternIndex(bool isInitialFloor) {
  int pattern;
  if (makeTunnelEntrance) {
    pattern = tryGetRandomTunnelPatternOfType(B::Entrance, nextTunnelLaneType, isInitialFloor);
    makeTunnelEntrance = false;
  } else {
    const float t = RaceTime() - tunnelTime;
    // The draw yields 0 to 99, so <= 24 is a 25% chance per floor once tunnelTimeMin has passed;
    // beyond tunnelTimeMax the exit is certain and no draw is made. isInitialFloor is tested last,
    // so an initial floor may still use up a draw.
    if (t > static_cast<float>(tunnelTimeMin) && (t > static_cast<float>(tunnelTimeMax) || Random::Range(0, 100) <= 24) &&
        !isInitialFloor) {
      pattern = tryGetRandomTunnelPatternOfType(B::Exit, nextTunnelLaneType, isInitialFloor);
      makeTunnel = false;
      // Setting the clock back makes the theme look exactly themeMaxTime old: at race time 100
      // with a maximum of 40, themeTime becomes 60. Otherwise the gap before the next ordinary
      // tunnel starts counting here.
      if (tunnelWithTheme)
        themeTime = RaceTime() - static_cast<float>(themeMaxTime);  // the next floor starts a theme change
      else
        noTunnelTime = RaceTime();
    } else {
      pattern = getRandomPatternIndexWithTunnelOfType(TunnelType::GetTunnel(B::Corridor, nextTunnelLaneType), isInitialFloor);
    }
  }
  const MultiplePatternResponse found = getMultipleItemPattern(pattern);
  mpInd = found.multiplePatternsInd;
  pInd = found.patternInd;
  return pattern;
}

// ---- item patterns -----------------------------------------------------------------------

int PatternSystem::getItemPattern(bool isInitialFloor) {
  // Counted before the early returns, so floors left without items use up the empty allowance too.
  // InitFloors sets it back to 0.
  ++nItemPatterns;
  if (!shouldInstantiateItems) return emptyPatternIndex;
  const int saveMe = SaveMeCount();
  // With nEmptyPatterns at 2, calls 1 and 2 return -1 and call 3 may choose a pattern.
  // randomBuilding must already hold this floor's choice, which is why LayBuildings runs before
  // this method. These returns leave difficulty and previousRamp untouched.
  if ((saveMe == 0 && nItemPatterns <= nEmptyPatterns) || (saveMe > 0 && nItemPatterns <= nEmptyPatternsSaveMe) ||
      Contains(patternCrossIndex, randomBuilding))
    return -1;
  CheckDifficulty();
  int pattern;
  // The order of the branches is a priority: the tutorial script, then an unfinished sequence,
  // then ordinary or tunnel patterns. A ramp on the previous floor postpones a due tunnel piece by
  // sending this floor to the ordinary choice.
  if (Tutorial() && tutorialPatternStep < static_cast<int>(tutorialPattern.size()))
    pattern = getTutorialPatternIndex();
  else if (mpInd != -1)
    pattern = getNextStepIndexFromMultiplePattern();
  else if (!makeTunnel || previousRamp)
    pattern = selectAnyItemPattern(isInitialFloor);
  else
    pattern = getTunnelPatternIndex(isInitialFloor);
  // Updated only after the choice, because the choosers above read it as the state of the floor
  // before.
  previousRamp = Contains(patternRampIndex, pattern);
  return pattern;
}

// Raises the difficulty by at most one level per call, so a long gap in race time is caught up
// over several floors.
void PatternSystem::CheckDifficulty() {
  const int levels = static_cast<int>(difficultyTimeMin.size());
  // Once difficulty equals the number of levels it stays there; this also keeps the index into
  // difficultyTimeMin in range.
  if (difficulty >= levels) return;
  const float raceTime = RaceTime();
  const size_t d = static_cast<size_t>(difficulty);
  const bool pastMax = d < difficultyTimeMax.size() && raceTime > static_cast<float>(difficultyTimeMax[d]);
  // With limits of 60 and 90 for the current level, a floor at 70 has a 25% chance to step up and
  // one at 91 steps up without drawing. Level 0 also ends for certain at difficultyIniDuration.
  if (pastMax || (raceTime > static_cast<float>(difficultyTimeMin[d]) && Random::Range(0, 100) <= 24) ||
      (difficulty == 0 && raceTime >= static_cast<float>(difficultyIniDuration)))
    ++difficulty;
}

// Relies on getItemPattern having checked that tutorialPatternStep is within the script.
int PatternSystem::getTutorialPatternIndex() {
  const int s = tutorialPatternStep;
  const int r = tutorialRepeatPatternInd;
  const int steps = static_cast<int>(tutorialPattern.size());
  if (r < static_cast<int>(tutorialRepeatPattern.size()) && s == tutorialRepeatPattern[static_cast<size_t>(r)].patternInd) {
    const int tutorialStep = GameController::instace ? GameController::instace->tutorialStep : 0;
    // Until the player's tutorialStep passes stepInd, the same pattern is handed out floor after
    // floor and the script does not advance.
    if (tutorialStep <= tutorialRepeatPattern[static_cast<size_t>(r)].stepInd)
      return tutorialPattern[static_cast<size_t>(s)].itemPattern;
    // The repeat is over: for s = 3 this call returns step 4 and the next call starts at 5. The
    // faster flag makes SetFloor put the items on queue index 1, nearer the car than the recycled
    // floor.
    ++tutorialRepeatPatternInd;
    showItemPatternFaster = true;
    showItemPatternFasterFloor = 1;
    tutorialPatternStep += 2;
    // The checker refuses a repeat point on the last step; bad data gets an empty floor.
    return s + 1 < steps ? tutorialPattern[static_cast<size_t>(s + 1)].itemPattern : -1;
  }
  if (s == 6 || s == 7) {
    showItemPatternFaster = true;
    showItemPatternFasterFloor = 1;
  }
  ++tutorialPatternStep;
  return tutorialPattern[static_cast<size_t>(s)].itemPattern;
}

int PatternSystem::getNextStepIndexFromMultiplePattern() {
  // Advanced first because the floor that opened the sequence already showed step 0. For {12, 13,
  // 14}, the pattern 12 leaves pInd at 0, and the next two calls return 13 and 14.
  ++pInd;
  if (mpInd >= 0 && mpInd < static_cast<int>(multiplePatterns.size())) {
    const std::vector<int>& steps = multiplePatterns[static_cast<size_t>(mpInd)].patterns;
    if (pInd >= 0 && pInd < static_cast<int>(steps.size())) {
      const int step = steps[static_cast<size_t>(pInd)];
      // Cleared together with the last step, so the following floor goes back to a free choice.
      if (pInd == static_cast<int>(steps.size()) - 1) mpInd = pInd = -1;
      return step;
    }
  }
  // Reached when the position lies outside the data, as after a sequence of a single step; that
  // floor gets no items and the sequence ends.
  mpInd = pInd = -1;
  return -1;
}

int PatternSystem::selectAnyItemPattern(bool isInitialFloor) {
  int pattern = getRandomItemPattern(isInitialFloor);
  if (patternIndexContainsTunnel(pattern)) {
    if (tunnelPatternIsAllowed()) {
      // Set before the piece is drawn, because getRandomPatternIndexWithTunnelOfType clears it
      // again when no pattern fits. In the reverse order a tunnel without an entrance would stay
      // switched on.
      makeTunnel = true;
      tunnelTime = RaceTime();
      // The drawn tunnel pattern only triggers the tunnel; whatever piece it held, an entrance
      // replaces it.
      pattern = tryGetRandomTunnelPatternOfType(B::Entrance, nextTunnelLaneType, isInitialFloor);
    } else {
      pattern = getRandomPatternNoTunnel(isInitialFloor);
    }
  }
  // If the pattern is step 0 of a sequence, this makes the next getItemPattern call continue it.
  const MultiplePatternResponse found = getMultipleItemPattern(pattern);
  mpInd = found.multiplePatternsInd;
  pInd = found.patternInd;
  return pattern;
}

int PatternSystem::getRandomItemPattern(bool isInitialFloor) {
  const int count = static_cast<int>(patternItem.size());
  for (int draw = 0; draw < kItemDraws; ++draw) {
    const int pattern = Random::Range(0, count);
    if (isAllowedPattern(pattern, isInitialFloor)) return pattern;
  }
  Random::Range(0, count);  // one more draw is made and thrown away before the fallback
  // The fallback is returned without passing isAllowedPattern.
  return fallbackItemPattern;
}

int PatternSystem::getRandomPatternNoTunnel(bool isInitialFloor) {
  const int count = static_cast<int>(patternItem.size());
  for (int draw = 0; draw < kItemDraws; ++draw) {
    const int pattern = Random::Range(0, count);
    if (isAllowedPattern(pattern, isInitialFloor) && !patternIndexContainsTunnel(pattern)) return pattern;
  }
  // As in getRandomItemPattern, a full miss uses 200 draws in total, and scripted draws depend on
  // that number.
  Random::Range(0, count);
  return fallbackItemPattern;
}

bool PatternSystem::isAllowedPattern(int pattern, bool isInitialFloor) const {
  return !IsTutorialItemPattern(pattern) && !IsInvalidMultiplePattern(pattern, isInitialFloor) &&
         patternHasAppropiateDifficulty(pattern) && !(isInitialFloor && patternIndexContainsTunnel(pattern));
}

// Later steps of a sequence may appear only through the sequence itself, and an initial floor may
// not even open one. For {12, 13}, 13 is always refused and 12 only on initial floors.
bool PatternSystem::IsInvalidMultiplePattern(int pattern, bool isInitialFloor) const {
  const MultiplePatternResponse found = getMultipleItemPattern(pattern);
  return found.patternInd > 0 || (isInitialFloor && found.patternInd == 0);
}

// Patterns without a difficulty entry, or with a negative one, are never allowed. Level 0 patterns
// leave the race between difficultyIniDuration and difficultyIniReappear, then return beside the
// harder ones.
bool PatternSystem::patternHasAppropiateDifficulty(int pattern) const {
  if (pattern < 0 || pattern >= static_cast<int>(itemPatternDifficulty.size())) return false;
  const int level = itemPatternDifficulty[static_cast<size_t>(pattern)];
  if (level > 0) return difficulty >= level;
  if (level == 0) {
    const float raceTime = RaceTime();
    return raceTime <= static_cast<float>(difficultyIniDuration) || raceTime >= static_cast<float>(difficultyIniReappear);
  }
  return false;
}

// The search does not stop at a hit, so the last match wins. A pattern that is step 0 of sequence
// 0 and step 1 of sequence 2 is reported as step 1 of sequence 2.
PatternSystem::MultiplePatternResponse PatternSystem::getMultipleItemPattern(int pattern) const {
  MultiplePatternResponse found;
  for (size_t m = 0; m < multiplePatterns.size(); ++m) {
    const std::vector<int>& steps = multiplePatterns[m].patterns;
    for (size_t p = 0; p < steps.size(); ++p) {
      if (steps[p] != pattern) continue;
      found.multiplePatternsInd = static_cast<int>(m);
      found.patternInd = static_cast<int>(p);
    }
  }
  return found;
}

// ---- resets ------------------------------------------------------------------------------

void PatternSystem::ResetCounters() {
  makeTunnel = makeTunnelEntrance = showItemPatternFaster = false;
  tunnelTime = crossTime = themeTime = noTunnelTime = 0;
  theme = 0;
  difficulty = 0;
  mpInd = pInd = -1;
  // Drawn anew at each reset, so the length of the easy opening and the return of its patterns
  // vary from run to run.
  difficultyIniDuration = Random::Range(difficultyIniMinDuration, difficultyIniMaxDuration);
  difficultyIniReappear = Random::Range(difficultyIniMinReappear, difficultyIniMaxReappear);
}

void PatternSystem::onReset(float resetTime) {
  // Must come before makeTunnel is cleared. A theme takes hold only once its tunnel is finished,
  // so a tunnel cut short gives the old theme back.
  if (makeTunnel) theme = lastTheme;
  makeTunnel = makeTunnelEntrance = showItemPatternFaster = false;
  mpInd = pInd = -1;
  // Only these two clocks restart; themeTime and noTunnelTime run on.
  tunnelTime = crossTime = resetTime;
}

void PatternSystem::ResetCountersSaveMe() {
  // Comes first because it may put back the earlier theme, and it is that theme which has to be
  // tested below.
  onReset(RaceTime());
  if (tunnelWithTheme && IsTunnelTheme(theme)) {
    if (GetNumThemes() > 1) {
      std::vector<int> candidates;
      for (int t = 0; t < GetNumThemes(); ++t)
        if (!IsTunnelTheme(t)) candidates.push_back(t);
      // If every theme is a tunnel theme the list is empty and the current one stays.
      theme = DrawThemeAmong(candidates);
    }
    themeTime = RaceTime();
  }
}

// Moves the difficulty schedule forward by the time spent in the tutorial, so the race starts at
// its easiest. The shift drops fractions: at race time 25.7, a limit of 60 becomes 85.
void PatternSystem::TutorialDone() {
  difficulty = 0;
  const int shift = static_cast<int>(RaceTime());
  difficultyIniDuration += shift;
  difficultyIniReappear += shift;
  for (int& t : difficultyTimeMin) t += shift;
  for (int& t : difficultyTimeMax) t += shift;
}

// ---- race-time queries -------------------------------------------------------------------

float PatternSystem::timeSinceLastThemeChange() const { return RaceTime() - themeTime; }
float PatternSystem::timeSinceLastCross() const { return RaceTime() - crossTime; }
float PatternSystem::timeSinceTunnelStarted() const { return RaceTime() - tunnelTime; }
float PatternSystem::timeSinceLastTunnelEnded() const { return RaceTime() - noTunnelTime; }

}  // namespace game
