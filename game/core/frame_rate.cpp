/*
 * One component counts frames and publishes the rate through a static instance; the display and
 * the hiding switch read it from there and cope with its absence.
 */
#include "game/core/frame_rate.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/ui/label.h"

namespace game {

namespace {
constexpr glm::vec4 kGood{0.2f, 0.9f, 0.3f, 1};
constexpr glm::vec4 kBad{0.95f, 0.2f, 0.2f, 1};
}  // namespace

FrameRateController* FrameRateController::instance = nullptr;

void FrameRateController::Awake() { instance = this; }

void FrameRateController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FrameRateController::Update() { Tick(engine::Time::unscaledDeltaTime); }

// The call that closes a window adds neither its time nor its frame, so both counters cover the
// same frames. With a 0.5 s window and 0.25 s frames, two calls fill it and the third stores 2 /
// 0.5 = 4.
void FrameRateController::Tick(float deltaSeconds) {
  // No window at all: each frame tells its own rate (a window of no time would divide by 0).
  if (m_refreshTime <= 0.0f) {
    if (deltaSeconds > 0.0f) m_lastFramerate = 1.0f / deltaSeconds;
    return;
  }
  if (m_timeCounter < m_refreshTime) {
    m_timeCounter += deltaSeconds;
    ++m_frameCounter;
    return;
  }
  if (m_timeCounter > 0.0f) m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
  m_frameCounter = 0;
  m_timeCounter = 0.0f;
}

std::string FPSDisplay::Text(float framesPerSecond) {
  return engine::Str(static_cast<int>(std::lround(framesPerSecond)), " fps");
}

void FPSDisplay::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f;
  engine::Label* l = label.get();
  FrameRateController* rate = FrameRateController::Instance();
  if (!l || !rate) return;
  const float fps = rate->CurrentFrameRate();
  l->text = Text(fps);
  l->color = IsGood(fps) ? kGood : kBad;
}

void SetFPS::Start() { engine::Platform::SetTargetFrameRate(fpsTarget); }

// Decided only when this component is enabled; later rate changes have no effect until the next
// enable. With no measuring component the objects are shown.
void DisableWhenUnderTargetFps::OnEnable() {
  FrameRateController* rate = FrameRateController::Instance();
  const bool slow = rate && rate->CurrentFrameRate() < targetFps;
  for (const auto& o : gameObjectsThatWillBeDisabled)
    if (o) o->SetActive(!slow);
}

}  // namespace game
