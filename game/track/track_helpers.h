// Two scene helpers of the track that do nothing at run time; scenes may carry them.
#pragma once

#include "engine/core/object.h"

namespace game {

class FollowPlayer : public engine::Component {
 public:
  void Start() override {}
  void Update() override {}
};

class ShowCurrentPattern : public engine::Component {
 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace game
