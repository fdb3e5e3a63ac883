/*
 * Animates a prize model and the back behind it. Both components store the authored pose in Awake,
 * start from a small scale and use that pose as the target in Update. Enabling or disabling them
 * rewinds the state, so the animation can replay.
 */
#include "game/screens/item_in_box.h"

#include <cmath>

#include "engine/core/time.h"

namespace game {

using engine::Time;

// ---- prize -------------------------------------------------------------------------------------

float ItemInBox::AngleBetween(const glm::quat& a, const glm::quat& b) {
  // The dot product is the cosine of half the angle; fabs is needed because q and -q are the same
  // rotation. Ten degrees apart gives about 0.996.
  const float dot = std::fabs(glm::dot(a, b));
  if (dot > 0.999999f) return 0;
  return glm::degrees(2.0f * std::acos(std::fmin(dot, 1.0f)));
}

void ItemInBox::Awake() {
  iniRot = transform()->localRotation();
  // Must be read before the shrink below, or the growth would aim at minScale.
  iniScale = transform()->localScale();
  minScale = glm::vec3(0.01f);
  transform()->SetLocalScale(minScale);
  scale = true;
}

void ItemInBox::OnEnable() {
  rotTime = Time::time;
  transform()->SetLocalRotation(iniRot);
  rotate = true;
  transform()->SetLocalScale(minScale);
  scale = true;
}

void ItemInBox::Update() {
  engine::Transform* t = transform();
  if (rotate) {
    const float speed = scale ? kFastDegreesPerSecond : kSlowDegreesPerSecond;
    t->SetLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(speed * Time::deltaTime), glm::vec3(0, 1, 0)));
    // A slow turn takes 6 s, so the stop may come some seconds after rotDuration.
    if (Time::time - rotTime > rotDuration && AngleBetween(t->localRotation(), iniRot) < kStopWithinDegrees)
      rotate = false;
  }
  if (scale) {
    const glm::vec3 now = t->localScale();
    // Only y is tested. For an authored 1, it steps from 0.01 to 0.99 in 49 frames, then snaps to
    // the exact scale.
    if (iniScale.y > now.y + kGrowPerFrame) {
      t->SetLocalScale(now + glm::vec3(kGrowPerFrame));
    } else {
      t->SetLocalScale(iniScale);
      scale = false;
    }
  }
}

// ---- glowing back --------------------------------------------------------------------------------

void ItemBackInBox::Awake() {
  iniRot = transform()->localRotation();
  iniScale = transform()->localScale();
  minScale = glm::vec3(1);
  transform()->SetLocalRotation(iniRot);
  scaleUp = true;
  transform()->SetLocalScale(minScale);
}

void ItemBackInBox::OnEnable() { time = Time::time; }

void ItemBackInBox::OnDisable() {
  transform()->SetLocalRotation(iniRot);
  scaleUp = true;
  transform()->SetLocalScale(minScale);
}

void ItemBackInBox::Update() {
  engine::Transform* t = transform();
  const float degrees = speedRot * Time::deltaTime * 60;
  t->SetLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  if (Time::time - time <= startTime) return;
  glm::vec3 s = t->localScale();
  if (scaleUp) {
    // There is no final snap, so the size can pass the authored one by under a step: 1, 1.8, 2.6,
    // 3.4 for an authored 3.
    if (s.y < iniScale.y) {
      t->SetLocalScale({s.x + scaleSpeed, s.y + scaleSpeed, s.z});
    } else {
      scaleUp = false;
      changeScaleTime = Time::time;
    }
  } else if (Time::time - changeScaleTime > endTime) {
    if (s.y > minScale.y) {
      t->SetLocalScale({s.x - scaleSpeed, s.y - scaleSpeed, s.z});
    } else {
      gameObject()->SetActive(false);
    }
  }
}

}  // namespace game
