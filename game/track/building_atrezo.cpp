// The building's props (poses drawn at every placement; moving, blinking and pulsing ones run
// as routines until the building is recycled) and its night lamps.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "game/track/scenery_random.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/setting_material.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/building.h"
#include "game/track/wheel_rotation.h"

namespace game {

namespace {

// Least engine time between two lamp checks of one building, so a change to night or day may show
// about a second late.
constexpr float kLampCheckSeconds = 1.0f;

// Without a GameAttribute the game counts as running.
bool Paused() { return GameAttribute::Instance() && GameAttribute::Instance()->pause; }

// A draw from [0, 1): the engine's value() may return 1, which would show a prop hidden at 100 %.
float DrawUnit() { return std::min(SceneryRandom::value(), 0.99999994f); }

}  // namespace

void Building::Update() { UpdateLights(); }

// ---- lamps -------------------------------------------------------------------------------

bool Building::IsNight() const {
  // Without a SettingMaterial it counts as day, so the lamps stay off.
  const SettingMaterial* setting = SettingMaterial::Instance();
  return setting && setting->IsNight();
}

void Building::UpdateLights() {
  if (lights.empty() || engine::Time::time - updateLightT <= kLampCheckSeconds) return;
  updateLightT = engine::Time::time;
  if (IsNight())
    LightsOn();
  else
    LightsOff();
}

void Building::LightsOn() {
  for (engine::GameObject* l : lights) l->SetActive(true);
}

void Building::LightsOff() {
  for (engine::GameObject* l : lights) l->SetActive(false);
}

// ---- props -------------------------------------------------------------------------------

void Building::InitAllAtrezo() {
  // Props may be added after creation (content built on an active object): size once here.
  if (randAttr.size() != atrezo.size()) randAttr.assign(atrezo.size(), 0);
  // The scan covers direct children only and is repeated only when the number of props changes.
  // MovingAtrezo keeps a reference into this table, so it must not be resized while such a routine
  // runs.
  if (propWheels_.size() != atrezo.size()) {  // found once: a moving prop's wheels
    propWheels_.assign(atrezo.size(), {});
    for (size_t i = 0; i < atrezo.size(); ++i) {
      engine::Transform* obj = atrezo[i].obj;
      for (int c = 0; obj && c < obj->childCount(); ++c)
        if (auto* w = obj->GetChild(c)->gameObject()->GetComponent<WheelRotation>()) propWheels_[i].push_back(w);
    }
  }
  for (size_t i = 0; i < atrezo.size(); ++i) {
    if (!atrezo[i].obj) continue;
    if (atrezo[i].iosOnly)
      atrezo[i].obj->gameObject()->SetActive(false);
    else
      IniAtrezo(static_cast<int>(i));
  }
}

void Building::IniAtrezo(int n) {
  Atrezo& atz = atrezo[static_cast<size_t>(n)];
  engine::GameObject* prop = atz.obj->gameObject();
  // The draw lies in [0, 100), so 0 never hides the prop, 100 hides it every time, and 30 hides it
  // for draws below 30. Returning here also means that a hidden prop starts no routine.
  if (atz.hideProbability > DrawUnit() * 100.0f) {
    prop->SetActive(false);
    return;
  }
  prop->SetActive(true);
  if (hasAttributes(atz)) {
    const int pose = SceneryRandom::Range(0, static_cast<int>(atz.attr.size()));
    // MovingAtrezo looks the pose up again through randAttr each frame, so it has to be stored
    // before the routine starts.
    randAttr[static_cast<size_t>(n)] = pose;
    const AtrezoAttrs& attr = atz.attr[static_cast<size_t>(pose)];
    // Sets the pose absolutely, which also undoes the distance a moving prop covered during its
    // last placement.
    InitAtrezoPosRot(atz.obj, attr);
    if (IsMovingAtrezo(attr)) {
      // A range of 1 can only draw 0, so the prop moves at every placement; 4 gives one chance in
      // four. Night is sampled here once: nightfall during the stay does not set a resting prop
      // going.
      const bool moves = SceneryRandom::Range(0, atz.movingOdsRangeMax) == 0 || (atz.moveAlwaysAtNight && IsNight());
      if (moves)
        StartRoutine("MovingAtrezo", MovingAtrezo(n));
      else if (atz.hideWhenNotMoving)
        prop->SetActive(false);
    }
  }
  if (atz.addFlashEffect.enable) StartRoutine("FlashingAtrezo", FlashingAtrezo(n));
  if (atz.scaleEffect.enable) StartRoutine("ScalingAtrezo", ScalingAtrezo(n));
  // Identical props (pigeons, flags) start their loop at different points.
  if (auto* animator = prop->GetComponent<engine::Animator>())
    animator->Play("Idle", -1, static_cast<float>(SceneryRandom::Range(0, 10)) / 10.0f);
}

// Without this a recycled building would start a second set of routines at its next placement, and
// its props would move and pulse at twice the pace.
void Building::ResetAtrezo() {
  // Stopping by name ends the routine of that name for every prop of the building.
  StopRoutine("MovingAtrezo");
  StopRoutine("FlashingAtrezo");
  StopRoutine("ScalingAtrezo");
}

Building::Atrezo* Building::GetAtrezo(int n) {
  return n >= 0 && n < static_cast<int>(atrezo.size()) ? &atrezo[static_cast<size_t>(n)] : nullptr;
}

// Null for a bad index and also for a prop without poses: its stored pose is 0, but its list has
// no element 0.
const Building::AtrezoAttrs* Building::GetAtrezoAttr(int n) const {
  if (n < 0 || n >= static_cast<int>(atrezo.size()) || n >= static_cast<int>(randAttr.size())) return nullptr;
  const Atrezo& atz = atrezo[static_cast<size_t>(n)];
  const int pose = randAttr[static_cast<size_t>(n)];
  return pose >= 0 && pose < static_cast<int>(atz.attr.size()) ? &atz.attr[static_cast<size_t>(pose)] : nullptr;
}

void Building::InitAtrezoPosRot(engine::Transform* obj, const AtrezoAttrs& attr) {
  obj->SetLocalPosition(attr.pos);
  obj->SetLocalEulerAngles(attr.rot);
}

// Compares the squared length, so the threshold is a movement of 0.00001 units a frame. Rotation
// is not considered: a pose with addRot alone counts as still and gets no routine.
bool Building::IsMovingAtrezo(const AtrezoAttrs& attr) { return glm::dot(attr.addPos, attr.addPos) >= 1e-10f; }

// Runs once a frame until stopped by name. The prop advances only while the building, not the prop
// itself, is ahead of the player and within movingDistPlayer: with the building at z 130, the
// player at 100 and a limit of 40, it moves; once the player draws level, it halts.
engine::Routine Building::MovingAtrezo(int n) {
  engine::Transform* obj = atrezo[static_cast<size_t>(n)].obj;
  const std::vector<WheelRotation*>& wheels = propWheels_[static_cast<size_t>(n)];
  bool moving = false;
  for (;;) {
    // Looked up anew after every wait, so that edits to the prop's data between frames take
    // effect.
    const Atrezo& atz = atrezo[static_cast<size_t>(n)];
    const AtrezoAttrs& attr = atz.attr[static_cast<size_t>(randAttr[static_cast<size_t>(n)])];
    GameController* director = GameController::Instance();
    GameAttribute* attributes = GameAttribute::Instance();
    Controller* player = director ? director->player : nullptr;
    bool go = false;
    if (player && attributes && !attributes->pause && (attributes->life > 0 || atz.movingAfterDeath)) {
      const float ahead = transform()->position().z - player->transform()->position().z;
      go = ahead > 0 && ahead < atz.movingDistPlayer;
    }
    if (go) {
      glm::vec3 step = attr.addPos;
      // The climb grows with height: at a local y of 5 the prop gains an extra 0.05 this frame, at
      // 0 nothing extra.
      if (atz.addFlyEffect) step.y += obj->localPosition().y / 100.0f;
      obj->Translate(step, engine::Space::Self);
      obj->Rotate(attr.addRot, engine::Space::Self);
      // The wheels are switched only when movement begins or ends, not on every frame.
      if (!moving)
        for (WheelRotation* w : wheels) w->EnableRotation(-1);
      moving = true;
    } else if (moving) {
      for (WheelRotation* w : wheels) w->DisableRotation();
      moving = false;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine Building::FlashingAtrezo(int n) {
  engine::Transform* obj = atrezo[static_cast<size_t>(n)].obj;
  auto* renderer = obj->gameObject()->GetComponent<engine::MeshRenderer>();
  // The floor keeps the period above zero, since fmod by zero would give no usable time.
  const float half = std::max(atrezo[static_cast<size_t>(n)].addFlashEffect.flashSpeed, 0.01f);
  float t = 0;  // unpaused seconds since the start: a pause holds the blink where it is
  // The last routine may have been stopped in its hidden half, so the prop is made visible first.
  if (renderer) renderer->SetEnabled(true);
  for (;;) {
    // The wait comes before the pause test; otherwise the continue would loop without ever
    // yielding.
    co_await engine::NextFrame();
    if (Paused()) continue;
    // With a flashSpeed of 0.5 the clock wraps at 1.0: the prop is shown while t is below 0.5 and
    // hidden for the rest.
    t = std::fmod(t + engine::Time::deltaTime, 2 * half);
    if (renderer) renderer->SetEnabled(t < half);
  }
}

// Swings the scale between min and max, one increment per physics step. The direction flips when
// the length of the scale vector reaches that of the limit, so the axes are not tested one by one.
engine::Routine Building::ScalingAtrezo(int n) {
  engine::Transform* obj = atrezo[static_cast<size_t>(n)].obj;
  bool growing = true;
  for (;;) {
    co_await engine::FixedStep();
    if (Paused()) continue;
    const ScaleEffectAttrs& fx = atrezo[static_cast<size_t>(n)].scaleEffect;
    const glm::vec3 s = obj->localScale();
    const float len2 = glm::dot(s, s);
    if (growing) {
      if (len2 >= glm::dot(fx.max, fx.max)) {
        // Snapping to the limit removes any overshoot and restores its proportions, because the
        // same increment was added to every axis. From 1.0 towards 1.2 by 0.15 the scale goes
        // 1.15, 1.3, then back to 1.2, and shrinking starts with the next step.
        obj->SetLocalScale(fx.max);
        growing = false;
      } else {
        obj->SetLocalScale(s + glm::vec3(fx.inc));
      }
    } else if (len2 <= glm::dot(fx.min, fx.min)) {
      obj->SetLocalScale(fx.min);
      growing = true;
    } else {
      obj->SetLocalScale(s - glm::vec3(fx.inc));
    }
  }
}

}  // namespace game
