#include "game/content/play_scene.h"

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/content/layers.h"
#include "game/content/screens_scene.h"
#include "game/content/cars.h"
#include "game/content/effects/character_effects.h"
#include "game/content/menu_scene/menu_scene.h"
#include "game/content/bosses/boss_vehicles.h"
#include "game/content/police/police_cars.h"
#include "game/content/track_content.h"
#include "game/content/track_item_kinds.h"
#include "game/content/tutorial_content.h"
#include "game/content/world_look.h"
#include "game/core/blur_controller.h"
#include "game/core/game_data.h"
#include "game/core/game_loader.h"
#include "game/core/purchases_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/timer_manager.h"
#include "game/shop/shop_character.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/progression/missions.h"
#include "game/race/camera_follow.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/item_pattern_display.h"

namespace game {

using engine::GameObject;

namespace {

GameObject* BuildCamera(GameController* director) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->fieldOfView = 60;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 400;
  camera->cullingMask = ~(layers::Mask(layers::UI) | layers::Mask(layers::UI3D));
  cam->transform()->SetPosition({0, 2.5f, -6});
  cam->transform()->SetEulerAngles({15, 0, 0});
  // The street blurs behind the modal panels.
  cam->AddComponent<BlurController>();
  auto* follow = cam->AddComponent<CameraFollow>();
  follow->distanceDefault = -5.2f;
  follow->distanceSmall = -4.4f;
  // Holds the camera's intro clip, made with the menu set: it paces the run intro.
  cam->AddComponent<engine::Animation>()->SetPlayAutomatically(false);
  director->cameraFol = follow;
  return cam;
}

void BuildLight() {
  engine::RenderSettings::sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
  // Low: the day and night cycle multiplies street colours by 2.78 by day (1.5 at night).
  engine::RenderSettings::ambientLight = {0.16f, 0.16f, 0.18f, 1};
  engine::RenderSettings::sunIntensity = 0.29f;
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogStartDistance = 40;
  engine::RenderSettings::fogEndDistance = 170;
}

void BuildPlay() {
  GameObject* singleton = GameObject::Create("GameSingleton");
  singleton->AddComponent<GameAttribute>();
  singleton->AddComponent<Missions>();
  singleton->AddComponent<ShopCharacter>()->LoadTuning();
  singleton->AddComponent<DailyMission>()->LoadTuning();
  singleton->AddComponent<CollectMission>()->LoadTuning();
  GameObject* directorObject = GameObject::Create("GameController");
  auto* director = directorObject->AddComponent<GameController>();
  GameObject::Create("TimerManager")->AddComponent<TimerManager>();
  GameObject* camera = BuildCamera(director);
  SoundManager::Create();
  BuildLight();
  BuildTrack();
  BuildBoosterManager();
  BuildPolice();
  BuildBosses();
  BuildCharacterParticlesPool();
  GameObject::Create("ItemPatternDisplay")->AddComponent<ItemPatternDisplay>();  // debug overlay, F3
  BuildMenuScene(director, camera);
  // The selected car of the catalogue drives (an index outside it falls back to the first
  // car); the menu set puts it in the scene at its first frame.
  ShopCharacter::instance()->carIndex = PurchasesManager::Instance()->ValidVehicleIndex(GameData::LoadSelectPlayer());
  BuildTutorial(director, BuildScreens());
  BuildWorldLook(director, director->cameraFol ? director->cameraFol->transform() : nullptr);
}

}  // namespace

void RegisterPlayScene() { engine::Scenes::Register(GameLoader::kPlayScene, BuildPlay); }

}  // namespace game
