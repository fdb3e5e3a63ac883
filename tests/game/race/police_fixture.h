// The race fixture with the play scene's police pool, a scripted random source and helpers
// to place road obstacles the police cars look at.
#pragma once

#include <functional>

#include "engine/core/random.h"
#include "game/content/police/police_cars.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/enemy_manager.h"
#include "game/race/enemy_particles_controller.h"
#include "game/track/obstacle_type.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {

// Integers from a script (lower end when none), floats at a fixed fraction of their range.
class ScriptedRandom : public engine::RandomSource {
 public:
  std::function<int(int, int)> ints;
  float fraction = 0;
  int RangeInt(int a, int b) override { return ints ? ints(a, b) : a; }
  float RangeFloat(float a, float b) override { return a + (b - a) * fraction; }
  void Seed(uint64_t) override {}
};

class PoliceFixture : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    pool = BuildPolice();
    Frames(1);
    director->tutorial = false;
  }
  void TearDown() override {
    engine::Random::SetSource(nullptr);
    RaceFixture::TearDown();
  }
  ScriptedRandom* Script() {
    auto source = std::make_unique<ScriptedRandom>();
    ScriptedRandom* raw = source.get();
    engine::Random::SetSource(std::move(source));
    return raw;
  }
  // A standing obstacle of the given box, enabled on the road (it joins the active list).
  Obstacle* PlaceObstacle(glm::vec3 center, glm::vec3 size = {1.0f, 1.0f, 1.0f}) {
    engine::GameObject* o = engine::GameObject::Create("Cones");
    o->SetTag("Item");
    o->AddComponent<engine::BoxCollider>(size, glm::vec3(0.0f))->SetIsTrigger(true);
    o->transform()->SetPosition(center);
    auto* obstacle = o->AddComponent<Obstacle>();
    obstacle->itemType = Item::TypeItem::Obstacle;
    obstacle->Enable();
    return obstacle;
  }
  float PlayerZ() const { return car->transform()->position().z; }

  EnemyManager* pool = nullptr;
};

}  // namespace game::testing
