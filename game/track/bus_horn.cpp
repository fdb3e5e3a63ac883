/*
 * Sounds a claxon and flashes lights when a car closes in from behind in the same lane. Update
 * drives it each frame: it falls back to the rest state while the item is inactive or no run is
 * playing, and otherwise asks IsNear whether to call Init. The pair flashing and numFlashes
 * carries the state from frame to frame.
 */
#include "game/track/bus_horn.h"

#include <glm/geometric.hpp>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "game/race/controller.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/item.h"
#include "game/track/setting_material.h"

namespace game {

void BusHorn::Start() {
  claxon = GetComponent<engine::AudioSource>();
  lightsAnimation = GetComponent<engine::Animation>();
  item = GetComponentInParent<Item>();
  Reset();
}

namespace {
constexpr float kFlareRefreshSeconds = 0.1f;
}  // namespace

void BusHorn::Update() {
  if (!item || !item->itemActive) {
    Reset();
    return;
  }
  // The flare material bends with the street: hand it the world's bend ten times a second.
  if (const SettingMaterial* setting = SettingMaterial::Instance();
      setting && engine::Time::time - shaderTime > kFlareRefreshSeconds) {
    shaderTime = engine::Time::time;
    engine::Shader::SetGlobalFloat("_Dist_Flare", setting->distance);
    engine::Shader::SetGlobalVector("_QOffset_Flare", setting->offset);
  }
  GameAttribute* attributes = GameAttribute::Instance();
  if (!attributes || !attributes->isPlaying) {
    Reset();
    return;
  }
  if (IsNear()) {
    // flashing stays true after Init, so a car that stays near gets one honk. With maxFlashes 2
    // that honk leaves numFlashes at 1, so the car moving off does not reach the Reset below and
    // its return stays silent; with maxFlashes 1 the same departure resets and re-arms the horn.
    if (!flashing && numFlashes < maxFlashes) Init();
  } else if (!flashing || numFlashes >= maxFlashes) {
    Reset();
  }
}

void BusHorn::Init() {
  if (claxon) claxon->Play();
  if (lightsAnimation) {
    lightsAnimation->Rewind();
    lightsAnimation->Play();
  }
  flashing = true;
  ++numFlashes;
}

void BusHorn::Reset() {
  numFlashes = 0;
  if (lightsAnimation) {
    lightsAnimation->Stop();
    lightsAnimation->Rewind();
    lightsAnimation->Sample();
  }
  flashing = false;
}

bool BusHorn::IsNear() {
  GameController* director = GameController::Instance();
  if (!director) return false;
  if (IsNearCar(director->player)) return true;
  for (const ControllerEnemyRandom* police : director->enemyRandom)
    if (IsNearCar(police)) return true;
  return IsNearCar(director->enemyRandomXL);
}

bool BusHorn::IsNearCar(const Controller* car) const {
  if (!car || !car->gameObject()->activeInHierarchy()) return false;
  if (glm::distance(car->transform()->position(), transform()->position()) > distOn) return false;
  if (!(item->GetBoxMin().z > car->GetBoxMax().z)) return false;  // the car is behind the vehicle
  return SameLane(car);
}

// Tests both edges and the centre, so a car wider than the vehicle still counts: with the vehicle
// from -1 to 1, a car from -1.2 to 1.2 has only its centre inside.
bool BusHorn::SameLane(const Controller* car) const {
  const float x0 = item->GetBoxMin().x, x1 = item->GetBoxMax().x;
  auto inside = [&](float x) { return x > x0 && x < x1; };
  return inside(car->GetBoxMax().x) || inside(car->GetBoxMin().x) || inside(car->transform()->position().x);
}

}  // namespace game
