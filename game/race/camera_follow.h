// The chase camera: approaches the car during the run intro, then follows it with a fixed
// distance, a downward pitch, a field of view by nitro and a short shake on hits.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float angle = 15;             // degrees of downward pitch
  float distanceDefault = -5.2f;  // units along z behind ordinary cars
  float distanceSmall = -4.4f;    // the same for cars that want the camera nearer
  float distance = -5.2f;
  float height = 2.5f;
  float sprintFOV = 70;
  float speedStart = 0;
  float normalFOV = 60;
  bool start = true;
  float tx = 0, ty = 0;
  glm::vec3 targetPosAnt{0.0f};
  glm::vec3 posCamera{0.0f};
  bool shake = false;
  float countShake = 0;

  static CameraFollow* instace;

  float TargetDistance() const { return distance; }
  void SetTargetDistance(float d) { distance = d; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Init(engine::Transform* player);
  bool IsLookingForward() const;
  void Reset();
  void ActiveShake();

 private:
  void SetFieldOfView(float fov);
};

}  // namespace game
