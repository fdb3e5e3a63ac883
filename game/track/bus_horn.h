// A vehicle that honks and flashes its lights once when a car comes up behind it in its lane.
// Only a reset re-arms it: the item leaving play, the run stopping, or a call to Reset.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class Animation;
class AudioSource;
}  // namespace engine

namespace game {

class Controller;
class Item;

class BusHorn : public engine::Component {
 public:
  engine::Animation* lightsAnimation = nullptr;  // the object's own, found at its first frame
  engine::AudioSource* claxon = nullptr;         // the object's own, found at its first frame
  float distOn = 15;                              // units, straight line from the horn
  int numFlashes = 0;
  int maxFlashes = 2;
  Item* item = nullptr;                           // the vehicle item in the parents
  bool flashing = false;
  float shaderTime = 0;

  void Start() override;
  void Update() override;

  void Init();
  void Reset();
  virtual bool IsNear();
  bool SameLane(const Controller* car) const;

 private:
  bool IsNearCar(const Controller* car) const;
};

}  // namespace game
