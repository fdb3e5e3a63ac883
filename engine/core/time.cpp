/*
 * Keeps a frame clock and a fixed-step clock and shows one of them at a time through shared static
 * fields. BeginFrame stores the capped, scaled frame values privately; BeginFixedStep then puts
 * the fixed clock in deltaTime and time, and EndFixedStep restores the frame values, so the two
 * must be paired. Real time is read separately, from the steady clock or an installed source.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

namespace engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::smoothDeltaTime = 0.0f;
float Time::time = 0.0f;
float Time::unscaledTime = 0.0f;
float Time::fixedTime = 0.0f;
float Time::fixedDeltaTime = Time::kFixedDeltaTime;
float Time::timeScale = 1.0f;
float Time::timeSinceLevelLoad = 0.0f;
int64_t Time::frameCount = 0;
bool Time::inFixedStep = false;
float Time::frameDeltaTime_ = 0.0f;
float Time::frameTime_ = 0.0f;
float Time::levelLoadTime_ = 0.0f;

namespace {

using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point kProcessStart = SteadyClock::now();

std::function<double()>& RealtimeSource() {
  static std::function<double()> source;
  return source;
}

}  // namespace

double Time::realtimeSinceStartup() {
  // An empty function counts as no source, so installing one returns to the steady clock.
  if (RealtimeSource()) return RealtimeSource()();
  return std::chrono::duration<double>(SteadyClock::now() - kProcessStart).count();
}

void Time::SetRealtimeSource(std::function<double()> source) { RealtimeSource() = std::move(source); }

void Time::BeginFrame(float rawDeltaSeconds) {
  float dt = std::clamp(rawDeltaSeconds, 0.0f, kMaxDeltaTime);
  unscaledDeltaTime = dt;
  frameDeltaTime_ = dt * timeScale;
  deltaTime = frameDeltaTime_;
  // Moves a fifth of the way to the new value: from 0.02, a frame of 0.04 gives 0.024. The first
  // frame has nothing to blend with.
  smoothDeltaTime = frameCount == 0 ? dt : smoothDeltaTime + (dt - smoothDeltaTime) * 0.2f;
  frameTime_ += frameDeltaTime_;
  time = frameTime_;
  unscaledTime += dt;
  timeSinceLevelLoad = frameTime_ - levelLoadTime_;
  ++frameCount;
}

void Time::BeginFixedStep() {
  inFixedStep = true;
  fixedTime += fixedDeltaTime;
  deltaTime = fixedDeltaTime;
  time = fixedTime;
}

void Time::EndFixedStep() {
  inFixedStep = false;
  deltaTime = frameDeltaTime_;
  time = frameTime_;
}

void Time::MarkLevelLoaded() {
  levelLoadTime_ = frameTime_;
  timeSinceLevelLoad = 0.0f;
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
  time = unscaledTime = fixedTime = timeSinceLevelLoad = 0.0f;
  frameDeltaTime_ = frameTime_ = levelLoadTime_ = 0.0f;
  timeScale = 1.0f;
  frameCount = 0;
  inFixedStep = false;
}

}  // namespace engine
