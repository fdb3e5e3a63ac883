// Pattern choice with a scripted random source: difficulty windows, the allowed-pattern rules,
// the fallback, empty floors, tunnels, sequences, the tutorial script, themes and resets.
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_root.h"
#include "game/track/item_pattern_display.h"
#include "track_fixture.h"

namespace game::testing {
namespace {

using B = TunnelType::BuildingType;

class PatternChoiceTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    ps = IdleGenerator();
    ps->nItemPatterns = 10;  // past the empty floors after a rebuild
    ps->difficultyIniDuration = 35;
    ps->difficultyIniReappear = 110;
  }
  void Patterns(int count) { ps->patternItem.assign(static_cast<size_t>(count), SetItem()); }
  void Script(std::initializer_list<int> draws) { random->ints.assign(draws.begin(), draws.end()); }
  void MakeTunnelTables(int levels) {
    ps->tunnelPatternIndexesByTunnelType[&TunnelType::ThreeLanesEntrance] = {1};
    ps->tunnelPatternIndexesByTunnelType[&TunnelType::ThreeLanesCorridor] = {2};
    ps->tunnelPatternIndexesByTunnelType[&TunnelType::ThreeLanesExit] = {3};
    for (const TunnelType* type : TunnelType::AllTypes) {
      std::vector<bool> flags(static_cast<size_t>(levels), false);
      if (!ps->tunnelPatternIndexesByTunnelType[type].empty()) flags[1] = true;
      ps->tunnelTypesAvailableForEachDifficulty[type] = flags;
    }
  }

  PatternSystem* ps = nullptr;
};

// ---- difficulty --------------------------------------------------------------------------

TEST_F(PatternChoiceTest, DifficultyRisesWithinItsWindows) {
  struct Case {
    int level;
    float raceTime;
    std::vector<int> script;
    int expected;
    int draws;  // integer draws made by the difficulty check (the pattern draw adds one)
  };
  const Case cases[] = {
      {0, 20, {}, 0, 0},    // before the window: no draw
      {0, 31, {24}, 1, 1},  // inside: 25 % (a roll of 0..24)
      {0, 31, {25}, 0, 1},
      {0, 36, {99}, 1, 1},  // level 0 also ends with the initial window (35)
      {0, 41, {}, 1, 0},    // past the window's end: no draw
      {1, 61, {24}, 2, 1},
      {1, 61, {60}, 1, 1},
      {2, 9999, {}, 2, 0},  // the top level stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " at " << c.raceTime);
    Patterns(1);
    ps->itemPatternDifficulty = {0};
    ps->difficultyIniReappear = 0;  // so the one pattern always fits
    ps->difficultyTimeMin = {30, 60};
    ps->difficultyTimeMax = {40, 80};
    ps->difficulty = c.level;
    director->raceTime = c.raceTime;
    random->ints.assign(c.script.begin(), c.script.end());
    random->intDraws = 0;
    EXPECT_EQ(ps->getItemPattern(false), 0);
    EXPECT_EQ(ps->difficulty, c.expected);
    EXPECT_EQ(random->intDraws, c.draws + 1);
  }
}

// ---- allowed patterns and the fallback ---------------------------------------------------

TEST_F(PatternChoiceTest, OnlyAllowedPatternsAreDrawn) {
  Patterns(12);
  // 0 tutorial, 1 later sequence step, 2 first sequence step, 3 no level, 4 level 2,
  // 5 level 0, 6 tunnel piece, 7 plain level 1.
  ps->tutorialPattern = {{0}};
  ps->multiplePatterns = {{{2, 1}}};
  ps->itemPatternDifficulty = {1, 1, 1};
  ps->itemPatternDifficulty.resize(12, 1);
  ps->itemPatternDifficulty[3] = -1;
  ps->itemPatternDifficulty[4] = 2;
  ps->itemPatternDifficulty[5] = 0;
  ps->tunnelPatternIndexesByTunnelType[&TunnelType::ThreeLanesCorridor] = {6};
  ps->difficulty = 1;
  director->raceTime = 60;  // between the initial window (35) and the reappearance (110)
  struct Case {
    int candidate;
    bool initialFloor;
    bool allowed;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {2, true, false},
                        {3, false, false}, {4, false, false}, {5, false, false}, {6, true, false},
                        {7, false, true},  {7, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pattern " << c.candidate << (c.initialFloor ? " on an initial floor" : ""));
    ps->mpInd = ps->pInd = -1;
    Script({c.candidate, 7});
    EXPECT_EQ(ps->getItemPattern(c.initialFloor), c.allowed ? c.candidate : 7);
  }
  // Level 2 fits from difficulty 2; level 0 again from the reappearance on.
  ps->difficulty = 2;
  Script({4});
  EXPECT_EQ(ps->getItemPattern(false), 4);
  director->raceTime = 110;
  Script({5});
  EXPECT_EQ(ps->getItemPattern(false), 5);
}

TEST_F(PatternChoiceTest, NoAllowedPatternIn199DrawsGivesPattern11AfterOneMoreDraw) {
  Patterns(12);  // no pattern has a level, so none is allowed
  EXPECT_EQ(ps->getItemPattern(false), PatternSystem::fallbackItemPattern);
  EXPECT_EQ(random->intDraws, 200);
}

// ---- floors without items ----------------------------------------------------------------

TEST_F(PatternChoiceTest, EmptyFloors) {
  Patterns(2);
  ps->itemPatternDifficulty = {1, 1};
  ps->difficultyTimeMin = {10};
  ps->difficultyTimeMax = {20};
  ps->difficulty = 1;
  ps->patternCrossIndex = {3};
  director->raceTime = 50;

  // After a rebuild: one empty request, two after a revive.
  ps->nItemPatterns = 0;
  EXPECT_EQ(ps->getItemPattern(true), -1);
  EXPECT_EQ(ps->getItemPattern(true), 0);
  attributes->saveMeCount = 1;
  ps->nItemPatterns = 0;
  EXPECT_EQ(ps->getItemPattern(true), -1);
  EXPECT_EQ(ps->getItemPattern(true), -1);
  EXPECT_EQ(ps->getItemPattern(true), 0);

  // A crossroad floor: no items and no difficulty update.
  ps->difficulty = 0;
  ps->randomBuilding = 3;
  EXPECT_EQ(ps->getItemPattern(false), -1);
  EXPECT_EQ(ps->difficulty, 0);

  // Items off (a boss on the road): the empty pattern, whatever else holds.
  ps->ShouldInstantiateItems(false);
  EXPECT_EQ(ps->getItemPattern(false), PatternSystem::emptyPatternIndex);
}

// ---- tunnels -----------------------------------------------------------------------------

TEST_F(PatternChoiceTest, TunnelRunsEntranceCorridorsExit) {
  Patterns(4);
  ps->itemPatternDifficulty = {1, 1, 1, 1};
  ps->difficulty = 1;
  MakeTunnelTables(2);
  ps->makeTunnel = ps->makeTunnelEntrance = true;
  ps->tunnelTime = 0;

  EXPECT_EQ(ps->getItemPattern(false), 1);  // the entrance
  EXPECT_FALSE(ps->makeTunnelEntrance);
  director->raceTime = 1;  // no exit while t <= 1, and no roll for one
  random->intDraws = 0;
  EXPECT_EQ(ps->getItemPattern(false), 2);
  EXPECT_EQ(random->intDraws, 1);  // only the corridor draw
  director->raceTime = 5;
  Script({25, 0});  // a roll of 25 keeps the tunnel going
  EXPECT_EQ(ps->getItemPattern(false), 2);
  Script({24, 0});  // 24 or less ends it
  EXPECT_EQ(ps->getItemPattern(false), 3);
  EXPECT_FALSE(ps->makeTunnel);
  EXPECT_FLOAT_EQ(ps->noTunnelTime, 5);

  ps->makeTunnel = true;
  ps->tunnelTime = 0;
  director->raceTime = 10.5f;  // past 10 s the exit comes without a roll
  random->intDraws = 0;
  EXPECT_EQ(ps->getItemPattern(false), 3);
  EXPECT_EQ(random->intDraws, 1);
  EXPECT_FALSE(ps->makeTunnel);
}

TEST_F(PatternChoiceTest, ThemedTunnelExitMakesTheNextFloorChangeTheme) {
  Patterns(4);
  ps->itemPatternDifficulty = {1, 1, 1, 1};
  ps->difficulty = 1;
  MakeTunnelTables(2);
  ps->tunnelWithTheme = true;
  ps->makeTunnel = true;
  director->raceTime = 30;
  EXPECT_EQ(ps->getItemPattern(false), 3);
  EXPECT_FLOAT_EQ(ps->themeTime, 30.0f - static_cast<float>(ps->themeMaxTime));
}

TEST_F(PatternChoiceTest, RandomTunnelPieceStartsATunnelAtItsEntrance) {
  Patterns(4);
  ps->itemPatternDifficulty = {1, 1, 1, 1};
  ps->difficulty = 1;
  MakeTunnelTables(2);
  director->raceTime = 40;  // more than 30 s without a tunnel
  Script({2, 0});           // a corridor piece is drawn at random
  EXPECT_EQ(ps->getItemPattern(false), 1);
  EXPECT_TRUE(ps->makeTunnel);
  EXPECT_FLOAT_EQ(ps->tunnelTime, 40);

  // Too soon after the last tunnel: a pattern without tunnel pieces instead.
  ps->makeTunnel = false;
  ps->noTunnelTime = 20;
  Script({2, 3, 0});
  EXPECT_EQ(ps->getItemPattern(false), 0);
  EXPECT_FALSE(ps->makeTunnel);
}

TEST_F(PatternChoiceTest, EmptyTunnelListEndsTheTunnelWithAnEmptyFloor) {
  Patterns(2);
  ps->itemPatternDifficulty = {1, 1};
  MakeTunnelTables(2);
  ps->tunnelPatternIndexesByTunnelType[&TunnelType::ThreeLanesEntrance].clear();
  ps->tunnelPatternIndexesByTunnelType[&TunnelType::ThreeLanesCorridor].clear();
  ps->makeTunnel = ps->makeTunnelEntrance = true;
  engine::Log::SetStderrMuted(true);
  EXPECT_EQ(ps->getItemPattern(false), -1);
  engine::Log::SetStderrMuted(false);
  EXPECT_FALSE(ps->makeTunnel);
  EXPECT_FALSE(ps->makeTunnelEntrance);
}

// ---- sequences and the tutorial ----------------------------------------------------------

TEST_F(PatternChoiceTest, SequenceStepsFollowOnConsecutiveFloors) {
  Patterns(5);
  ps->itemPatternDifficulty = {1, 1, 1, 1, 1};
  ps->difficulty = 1;
  ps->multiplePatterns = {{{2, 3, 4}}};
  Script({2});
  EXPECT_EQ(ps->getItemPattern(false), 2);
  EXPECT_TRUE(ps->IsMakingComplexPattern());
  EXPECT_EQ(ps->getItemPattern(false), 3);
  EXPECT_EQ(ps->getItemPattern(false), 4);
  EXPECT_FALSE(ps->DoingMultipleItemPattern());
  Script({3, 0});  // a later step is never drawn on its own
  EXPECT_EQ(ps->getItemPattern(false), 0);
}

TEST_F(PatternChoiceTest, TutorialScriptRepeatsUntilEachStepIsPassed) {
  Patterns(20);
  director->tutorial = true;
  ps->tutorialPattern = {{10}, {11}, {12}, {13}, {14}, {15}, {16}, {17}, {18}};
  ps->tutorialRepeatPattern = {{0, 0}, {2, 1}};
  struct Step {
    int tutorialStep;
    int expected;
    bool faster;
  };
  const Step steps[] = {
      {0, 10, false}, {0, 10, false},  // repeats while step 0 is not passed
      {1, 11, true},                   // passed: the step after the repeat point, on the near floor
      {1, 12, false}, {2, 13, true},   // second repeat point
      {2, 14, false}, {2, 15, false},
      {2, 16, true},  {2, 17, true},   // script steps 6 and 7 go on the near floor
      {2, 18, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "expecting " << s.expected);
    director->tutorialStep = s.tutorialStep;
    ps->showItemPatternFaster = false;
    EXPECT_EQ(ps->getItemPattern(false), s.expected);
    EXPECT_EQ(ps->showItemPatternFaster, s.faster);
    if (s.faster) {
      EXPECT_EQ(ps->showItemPatternFasterFloor, 1);
    }
  }
  EXPECT_EQ(ps->tutorialPatternStep, 9);
}

// ---- themes ------------------------------------------------------------------------------

TEST_F(PatternChoiceTest, ThemeChangeDrawsAmongTheThemesThatMayFollow) {
  struct Case {
    int themes;
    std::vector<int> tunnelThemes;
    bool tunnelWithTheme;
    int from;
    int draw;
    int expected;
  };
  const Case cases[] = {
      {3, {}, false, 0, 1, 2},       // 1 and 2 may follow; the second is drawn
      {3, {1}, true, 1, 0, 0},       // leaving a tunnel theme: only plain themes follow
      {2, {0, 1}, true, 0, 0, 0},    // none may follow: the theme stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from theme " << c.from);
    ps->numThemes = c.themes;
    ps->tunnelTheme = c.tunnelThemes;
    ps->tunnelWithTheme = c.tunnelWithTheme;
    ps->theme = c.from;
    ps->makeTunnel = ps->makeTunnelEntrance = false;
    ps->themeTime = 0;
    ps->noTunnelTime = 0;
    director->raceTime = 80;  // past themeMaxTime: due without a roll
    int raised = 0;
    engine::EventToken token = ps->OnThemeChanged.Add([&] { ++raised; });
    Script({c.draw});
    engine::Log::SetStderrMuted(true);
    EXPECT_EQ(ps->selectNextBuildingPattern(false), -1);
    engine::Log::SetStderrMuted(false);
    ps->OnThemeChanged.Remove(token);
    EXPECT_EQ(ps->theme, c.expected);
    EXPECT_EQ(ps->lastTheme, c.from);
    EXPECT_TRUE(ps->makeTunnel);
    EXPECT_TRUE(ps->makeTunnelEntrance);
    EXPECT_FLOAT_EQ(ps->themeTime, 80);
    EXPECT_EQ(raised, 1);
  }
}

TEST_F(PatternChoiceTest, BuildingDrawKeepsTheThemeAndSpacesCrossroads) {
  ps->patternBuilding.assign(3, SetBuilding());
  ps->buildingPatternTheme = {0, 1};  // pattern 2 lies past the end: it fits every theme
  ps->patternCrossIndex = {2};
  ps->theme = 1;
  director->raceTime = 10;  // crossroads only after 15 s
  Script({0, 2, 1});
  EXPECT_EQ(ps->selectNextBuildingPattern(false), 1);
  director->raceTime = 20;
  ps->crossTime = 0;
  Script({0, 2});
  EXPECT_EQ(ps->selectNextBuildingPattern(false), 2);
  EXPECT_FLOAT_EQ(ps->crossTime, 20);
  director->raceTime = 24;  // only 4 s after the last one
  Script({2, 1});
  EXPECT_EQ(ps->selectNextBuildingPattern(false), 1);
  Script({2, 1});
  EXPECT_EQ(ps->selectNextBuildingPattern(true), 1);  // never on an initial floor
  // After 99 refused draws the 100th is taken as drawn.
  random->ints.assign(100, 0);
  EXPECT_EQ(ps->selectNextBuildingPattern(false), 0);
}

// ---- resets ------------------------------------------------------------------------------

TEST_F(PatternChoiceTest, Resets) {
  ps->difficultyIniMinDuration = 35;
  ps->difficultyIniMaxDuration = 45;
  ps->makeTunnel = true;
  ps->theme = 2;
  ps->lastTheme = 1;
  ps->difficulty = 3;
  ps->mpInd = 0;
  random->intRanges.clear();
  ps->ResetCounters();
  EXPECT_EQ(ps->theme, 0);
  EXPECT_EQ(ps->difficulty, 0);
  EXPECT_EQ(ps->mpInd, -1);
  EXPECT_FALSE(ps->makeTunnel);
  // Whole seconds with the upper bounds excluded.
  EXPECT_EQ(random->intRanges, (std::vector<std::pair<int, int>>{{35, 45}, {110, 120}}));

  // A revive inside a tunnel returns to the theme before it.
  ps->makeTunnel = true;
  ps->theme = 2;
  ps->lastTheme = 1;
  director->raceTime = 50;
  ps->ResetCountersSaveMe();
  EXPECT_EQ(ps->theme, 1);
  EXPECT_FALSE(ps->makeTunnel);
  EXPECT_FLOAT_EQ(ps->tunnelTime, 50);
  EXPECT_FLOAT_EQ(ps->crossTime, 50);

  // The end of the tutorial restarts the difficulty clock.
  ps->difficultyTimeMin = {30, 60};
  ps->difficultyTimeMax = {40, 80};
  ps->difficultyIniDuration = 35;
  ps->difficulty = 2;
  director->raceTime = 12.7f;
  ps->TutorialDone();
  EXPECT_EQ(ps->difficulty, 0);
  EXPECT_EQ(ps->difficultyIniDuration, 47);
  EXPECT_EQ(ps->difficultyTimeMin, std::vector<int>({42, 72}));
  EXPECT_EQ(ps->difficultyTimeMax, std::vector<int>({52, 92}));
}

// ---- the diagnostic overlay --------------------------------------------------------------

TEST(ItemPatternDisplayTest, KeepsTheLastDistinctPatterns) {
  ItemPatternDisplay display;
  for (int current : {5, 5, 7, 7, 9, 3}) display.Record(current);
  EXPECT_EQ(display.patternIndexes, (std::array<int, 4>{5, 7, 9, 3}));
  display.Record(3);
  display.Record(8);
  EXPECT_EQ(display.patternIndexes, (std::array<int, 4>{7, 9, 3, 8}));
  EXPECT_EQ(display.Label(), "Current Pattern: 7\nNextPattern: 9");
  EXPECT_EQ(ItemPatternDisplay::LabelRect(1000, 700), glm::ivec4(0, 672, 1000, 14));
}

TEST(ItemPatternDisplayTest, DrawsItsLabelOnlyWhileSwitchedOn) {
  engine::World::Get().Reset();
  engine::InstallInputSystem();
  engine::Input::Reset();
  engine::UIRoot* root = engine::UIRoot::Create();
  auto* display = engine::GameObject::Create("Overlay")->AddComponent<ItemPatternDisplay>();
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60);
  };
  auto drawn = [&] {
    root->BuildDrawList();
    return display->label() && !root->drawList().CommandsOf(display->label()).empty();
  };
  frames(2);
  EXPECT_FALSE(drawn());  // off until asked for
  for (bool expectShown : {true, false}) {
    engine::Input::FeedKey(ItemPatternDisplay::toggleKey, true);
    frames(1);
    engine::Input::FeedKey(ItemPatternDisplay::toggleKey, false);
    frames(1);
    EXPECT_EQ(drawn(), expectShown);
  }
  display->shown = true;
  display->patternIndexes = {12, 30, -2, -2};
  frames(1);
  EXPECT_EQ(display->label()->text, "Current Pattern: 12\nNextPattern: 30");
  // The rectangle sits near the bottom of the screen, a fiftieth of its height tall.
  EXPECT_NEAR(display->label()->height(), root->activeHeight() / 50, 2.0f);
  engine::World::Get().Reset();
}

}  // namespace
}  // namespace game::testing
