/*
 * Runs one rocket flight per enabling, as a routine spread over many frames. OnEnable puts the
 * rocket back on its launcher, Update makes the single launch decision, and launchFirework moves
 * the rocket, then shows the burst where it ended.
 */
#include "game/track/fire_work.h"

#include "game/track/scenery_random.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/track/player_distance.h"

namespace game {

namespace {
constexpr float kFuseSeconds = 1;  // the rocket keeps climbing this long after its trail stops
}  // namespace

void FireWork::OnEnable() {
  fireworkLaunched = false;
  if (rocket) {
    rocket->transform()->SetLocalPosition(glm::vec3(0.0f));
    rocket->emission.enabled = false;
    rocket->gameObject()->SetActive(false);  // idle on the roof: no particle update until launched
  }
  if (explossion) explossion->gameObject()->SetActive(false);
  if (!colors.empty()) {
    const glm::vec4 c = colors[static_cast<size_t>(SceneryRandom::Range(0, static_cast<int>(colors.size())))];
    if (rocket) rocket->startColor = c;
    if (explossion) explossion->startColor = c;
  }
}

// A flight cut short here leaves the rocket in mid-air; the next OnEnable puts it back.
void FireWork::OnDisable() { StopAllRoutines(); }

void FireWork::Update() {
  if (fireworkLaunched || !PlayerApproaching(transform(), minDistanceToPlayerForLaunching)) return;
  // Set before the odds are drawn, so a failed draw is final and not repeated every frame.
  fireworkLaunched = true;
  if (SceneryRandom::value() < launchingOdds) StartRoutine(launchFirework(SceneryRandom::Range(minHeight, maxHeight)));
}

void FireWork::setRocketEnabledIf(bool condition) {
  if (rocket) rocket->emission.enabled = condition;
}

engine::Routine FireWork::launchFirework(float height) {
  if (!rocket) co_return;
  engine::Transform* r = rocket->transform();
  rocket->gameObject()->SetActive(true);
  setRocketEnabledIf(true);
  rocket->Play();
  while (r->localPosition().y < height) {
    r->Translate({0, rocketSpeed * engine::Time::deltaTime, 0}, engine::Space::Self);
    co_await engine::NextFrame();
  }
  rocket->Stop();
  // With frames of 0.25 s the fuse runs 0.75, 0.5, 0.25, 0: three more steps of 3 units at speed
  // 12, so the burst sits above the drawn height.
  float fuse = kFuseSeconds - engine::Time::deltaTime;
  while (fuse > 0) {
    r->Translate({0, rocketSpeed * engine::Time::deltaTime, 0}, engine::Space::Self);
    co_await engine::NextFrame();
    fuse -= engine::Time::deltaTime;
  }
  setRocketEnabledIf(false);
  if (explossion) {
    explossion->transform()->SetLocalPosition(r->localPosition());
    explossion->gameObject()->SetActive(true);
  }
}

}  // namespace game
