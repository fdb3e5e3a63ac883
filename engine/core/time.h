// Engine clock, sampled once per frame by the frame loop.
// During fixed steps `deltaTime` reads the fixed step and `time` the fixed-step clock, so
// physics-step code may use the same names as frame code.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct Time {
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;  // seconds; longer frames are cut to this
  static constexpr float kFixedDeltaTime = 0.02f;      // seconds per fixed step
  static constexpr int kMaxFixedStepsPerFrame = 8;

  static float deltaTime;           // seconds, capped at kMaxDeltaTime (fixed step inside fixed steps)
  static float unscaledDeltaTime;   // seconds, the same cap, never scaled
  static float smoothDeltaTime;     // seconds, smoothed over recent frames
  static float time;                // engine seconds since start (fixed clock inside fixed steps)
  static float unscaledTime;        // seconds
  static float fixedTime;           // seconds of fixed steps taken
  static float fixedDeltaTime;      // seconds, always kFixedDeltaTime
  static float timeScale;           // readable; the game never changes it, stays 1
  static float timeSinceLevelLoad;  // seconds since the current scene finished loading
  static int64_t frameCount;        // frames begun since start
  static bool inFixedStep;          // true while fixed-step callbacks and physics run

  // Real seconds since start. Windowed runs read the wall clock; headless runs and tests
  // install a source that follows simulated time so runs repeat exactly.
  static double realtimeSinceStartup();
  static void SetRealtimeSource(std::function<double()> source);

  // Frame loop only: begin a frame of `rawDeltaSeconds` (before capping).
  static void BeginFrame(float rawDeltaSeconds);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void MarkLevelLoaded();
  static void Reset();  // back to the start state (tests)

 private:
  static float frameDeltaTime_;
  static float frameTime_;
  static float levelLoadTime_;
};

}  // namespace engine
