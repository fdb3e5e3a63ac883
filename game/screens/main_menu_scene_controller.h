// The home screen's 3D set: the selected car alone in front of the bank, the chase camera
// swinging slowly towards and away from it, the car's headlights blinking, ambient particles
// that follow the camera, and the set's part of the run intro (bank doors, police figures,
// the camera's "Ini" clip, the chasing police car). The intro's timing is the race director's.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Animation;
}

namespace game {

class Controller;
class PurchasesManager;

class MainMenuSceneController : public engine::Component {
 public:
  // ---- set by the scene builder (the editor's values)
  float vehicleInitialPositionZ = 0;   // units: where the selected car stands (x 0)
  float vehicleRideHeight = 0;         // units: the car root's height over the street
  glm::vec3 cameraRotation{0.0f};      // degrees: the chase camera's Euler angles in the menu
  float cameraInitialZ = 0;            // units along world +z added to the camera point
  float cameraInitialDistanceToVehicles = 0;
  float cameraMaxDistanceToVehicles = 0, cameraMinDistanceToVehicles = 0;  // units: ends of the swing
  float cameraHeight = 0;              // units: height of the point the distance is measured from
  float devicePixelSize = 1;           // the screen profile's pixel size; the swing step is 0.0005 / it
  engine::AnimationClipPtr vehicleMainMenuAnimation, vehicleRaceAnimation;
  engine::Ref<engine::GameObject> sidewalksBehind, buildingsBehind, skinMainMenu;  // not used by any operation
  std::vector<engine::Animation*> bankDoors, bankPolices;

  // ---- state; InitMainMenuScene restores the menu part each time the home screen opens
  bool anim = false;       // the intro animation runs
  bool enemyAnim = false;  // the chasing police car's intro runs
  float cameraCurrentDistanceToVehicle = 0;
  float cameraCurrentZ = 0;
  bool cameraIsGettingCloser = false;
  float cameraUpdateTime = 0;  // engine seconds of the last swing step
  bool cameraSpring = true;
  bool lightsMainMenu = true;
  bool headLightsOn = false;
  float headLightsTime = 0;  // engine seconds of the last blink change
  PurchasesManager* purchasesManager = nullptr;
  glm::vec3 playerInitialPosition{0.0f};

  static MainMenuSceneController* instance;
  // Null while no play scene holds one (race and screen tests).
  static MainMenuSceneController* Instance() { return instance; }

  // ---- component hooks
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- the set
  void InitVehicle(int index);
  void InitMainMenuScene();
  void TurnSelectedVehicleLightsOn();
  void EnablePilot();
  void DisablePilot();
  // The camera's position for a forward direction `f` (unit), from the selected car's place.
  glm::vec3 CameraPoint(const glm::vec3& f) const;

  // ---- the run intro, in the order the race director calls them
  void StartAnimation();
  void StartEnemyAnimation();
  void DisableSkinDommy() {}
  void AnimationRace(int carIndex);
  void EndEnemyAnimation() { enemyAnim = false; }
  void EndAnimation();

  // ---- queries
  bool IsAnimation() const { return anim; }
  bool IsEnemyAnimation() const { return enemyAnim; }
  const engine::AnimationClipPtr& VehicleRaceAnimation() const { return vehicleRaceAnimation; }
  const engine::AnimationClipPtr& VehicleMainMenuAnimation() const { return vehicleMainMenuAnimation; }
  void InitSkinDommy() {}
  glm::quat GetIniPlayerRot() const { return glm::quat(1, 0, 0, 0); }

 private:
  engine::Routine ShowParticles();
  engine::GameObject* SelectedCar() const;
  Controller* SelectedController() const;
  void SwingCamera();
  void BlinkHeadLights();
  void FollowCameraWithParticles();
  static void ShowFirstFrame(engine::Animation* a);
};

}  // namespace game
