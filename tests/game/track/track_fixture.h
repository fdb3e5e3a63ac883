// Shared set-up of the track tests: a scripted random source, stand-in race director and
// attributes (inactive objects, so only their fields matter), small templates built in code,
// and a helper to write item patterns slot by slot.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/layers.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/building.h"
#include "game/track/collider_spawn_check.h"
#include "game/track/item.h"
#include "game/track/obstacle_type.h"
#include "game/track/pattern_system.h"

namespace game::testing {

// Integer draws come from a script (kept inside the asked range); once it runs out they give
// the range's minimum. Float draws likewise from their own script. Counts every draw.
class ScriptedRandom : public engine::RandomSource {
 public:
  std::deque<int> ints;
  std::deque<float> floats;
  int intDraws = 0, floatDraws = 0;
  std::vector<std::pair<int, int>> intRanges;  // the bounds of every integer draw

  int RangeInt(int a, int b) override {
    ++intDraws;
    intRanges.emplace_back(a, b);
    if (b <= a) return a;
    int v = a;
    if (!ints.empty()) {
      v = ints.front();
      ints.pop_front();
    }
    return std::min(std::max(v, a), b - 1);
  }
  float RangeFloat(float a, float b) override {
    ++floatDraws;
    float v = a;
    if (!floats.empty()) {
      v = floats.front();
      floats.pop_front();
    }
    return std::min(std::max(v, a), b);
  }
  void Seed(uint64_t) override {}
};

// Item pattern from (lane index 0..4, slot, template number, height) entries.
struct Slot {
  int lane;
  int slot;
  int templateNumber;
  float height = 0;
};
inline SetItem Pattern(std::initializer_list<Slot> slots) {
  SetItem p;
  for (const Slot& s : slots)
    (*p.GetPatternItemTypesOn(RoadLane::OrderedPositions[static_cast<size_t>(s.lane)]))[static_cast<size_t>(s.slot)] =
        glm::vec2(static_cast<float>(s.templateNumber), s.height);
  return p;
}
inline SetBuilding Buildings(std::vector<int> left, std::vector<int> right) {
  SetBuilding b;
  for (size_t k = 0; k < left.size(); ++k) b.stateBuilding_Left[k] = left[k];
  for (size_t k = 0; k < right.size(); ++k) b.stateBuilding_Right[k] = right[k];
  return b;
}

constexpr int kLeft = 0, kSubLeft = 1, kMiddle = 2, kSubRight = 3, kRight = 4;

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    auto source = std::make_unique<ScriptedRandom>();
    random = source.get();
    engine::Random::SetSource(std::move(source));
    MakeRace();
  }
  // The race director and attributes only lend their fields: their objects stay inactive.
  void MakeRace() {
    engine::GameObject* raceObject = engine::GameObject::Create("Race");
    raceObject->SetActive(false);
    director = raceObject->AddComponent<GameController>();
    attributes = raceObject->AddComponent<GameAttribute>();
    GameController::instace = director;
    GameAttribute::gameAttribute = attributes;
    attributes->saveMeCount = 0;
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Random::SetSource(nullptr);
    GameController::instace = nullptr;
    GameAttribute::gameAttribute = nullptr;
    PatternSystem::instance = nullptr;
    ColliderSpawnCheck::player = nullptr;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60.0f);
  }

  // ---- templates
  static const engine::Template* ItemTemplate(const std::string& name, Item::TypeItem kind, bool ramp = false,
                                              const std::string& tag = "Item") {
    return engine::Templates::Register(name, [=] {
      engine::GameObject* root = engine::GameObject::Create(name);
      root->SetTag(tag);
      if (ramp) {
        engine::GameObject* piece = engine::GameObject::Create("RampIni", root->transform());
        piece->SetLayer(layers::Ramp);
      }
      Item* item = kind == Item::TypeItem::Obstacle ? root->AddComponent<Obstacle>() : root->AddComponent<Item>();
      item->itemType = kind;
      return root;
    });
  }
  // A ramp only on a half-lane position is no ramp pattern; used to build such a case.
  static const engine::Template* BuildingTemplate(const std::string& name, Building::TypeBuilding type) {
    return engine::Templates::Register(name, [=] {
      engine::GameObject* root = engine::GameObject::Create(name);
      root->AddComponent<Building>()->typeBuilding = type;
      return root;
    });
  }
  // Three street pieces tagged "Floor" in hierarchy order (near, middle, far).
  static const engine::Template* FloorTemplate() {
    return engine::Templates::Register("floor", [] {
      engine::GameObject* root = engine::GameObject::Create("floor");
      auto mesh = engine::Mesh::Box({1, 1, 1});
      for (const char* piece : {"Near", "Middle", "Far"}) {
        engine::GameObject* o = engine::GameObject::Create(piece, root->transform());
        o->SetTag("Floor");
        o->AddComponent<engine::MeshRenderer>(mesh);
      }
      return root;
    });
  }
  static const engine::Template* SpawnTemplate() {
    return engine::Templates::Register("spawn", [] {
      engine::GameObject* root = engine::GameObject::Create("spawn");
      engine::GameObject::Create("check", root->transform())->AddComponent<ColliderSpawnCheck>();
      return root;
    });
  }

  // A generator on an active object, its templates and patterns set by `configure`, loaded.
  template <typename Configure>
  PatternSystem* LoadedGenerator(Configure configure, int frames = 4) {
    PatternSystem* ps = engine::GameObject::Create("PatternSystemManager")->AddComponent<PatternSystem>();
    ps->floor_Pref = FloorTemplate();
    ps->spawnObj_Pref = SpawnTemplate();
    configure(*ps);
    Frames(frames);
    return ps;
  }

  // A generator whose choice state is set by hand (never loaded, never awake).
  PatternSystem* IdleGenerator() {
    engine::GameObject* holder = engine::GameObject::Create("Idle");
    holder->SetActive(false);
    PatternSystem* ps = holder->AddComponent<PatternSystem>();
    ps->shouldInstantiateItems = true;
    return ps;
  }

  ScriptedRandom* random = nullptr;
  GameController* director = nullptr;
  GameAttribute* attributes = nullptr;
};

}  // namespace game::testing
