// A minimal play scene for race tests: the director, the attributes, a loaded (empty)
// track generator, a flat ground and the player's car, stepped at a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preference_store.h"
#include "game/content/layers.h"
#include "game/content/cars.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/shop/shop_character.h"
#include "engine/render/camera.h"
#include "game/race/camera_follow.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/pattern_system.h"

namespace game::testing {

class RaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Physics::Install();
    engine::Physics::Reset();
    engine::InstallInputSystem();
    engine::Input::Reset();
    engine::PreferenceStore::Main().DeleteAll();
    GameData::SaveTutorial(false);  // runs here are normal runs; the tutorial has its own tests
    engine::Random::InitState(1);

    engine::GameObject* singleton = engine::GameObject::Create("GameSingleton");
    attr = singleton->AddComponent<GameAttribute>();
    director = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>();
    chase = camObject->AddComponent<CameraFollow>();
    director->cameraFol = chase;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(layers::Ground);
    ground->transform()->SetPosition({0, -0.5f, 500});
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({8, 1, 2000});
    track = engine::GameObject::Create("PatternSystem")->AddComponent<PatternSystem>();
    track->loadingComplete = true;
    RegisterCarTemplates();
    carObject = engine::Instantiate(engine::Templates::Get("Vehicles/Sedan"), {0, 0.1f, 0});
    car = carObject->GetComponent<Controller>();
    car->keyInput = true;
    ShopCharacter::instance()->playerObject = carObject;
    Frames(1);
  }
  void TearDown() override { engine::World::Get().Reset(); }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(dt);
  }
  // Starts a run the way the Play button does and waits until the car acts.
  void StartRun() {
    director->StartPlaying();
    Frames(2);
  }

  GameAttribute* attr = nullptr;
  GameController* director = nullptr;
  CameraFollow* chase = nullptr;
  PatternSystem* track = nullptr;
  engine::GameObject* carObject = nullptr;
  Controller* car = nullptr;
};

}  // namespace game::testing
