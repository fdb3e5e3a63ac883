// The chasing police car: joins behind the player at the run start and after every side hit
// or revive, closes in to the follow distance, replays each of the player's lane changes at
// the z where the player made it, drops back on nitro or when the side-hit window ends (and
// then gives the player's side-hit health back), skids and tumbles when the player is wrecked.
#pragma once

#include <vector>

#include "game/race/controller.h"

namespace game {

class ControllerEnemyFollow : public Controller {
 public:
  bool running = false;
  bool stoping = false;  // dropping back until out of sight
  bool reachingPlayer = false;
  float speedAdd = 0.2f;  // per 60 Hz frame: braking while dropping back (2 x the ramp step)
  float speedInc = 2;     // units/s faster than the player while closing in
  float deltaTime = 0;    // seconds spent easing off near the player
  bool slowingDown = false;
  bool firstRun = true;  // the next Run is the first since Enable: the car stays where it is
  float angleSkid = 0;
  std::vector<DirectionInput> input;  // queued lane changes to replay, oldest first
  std::vector<float> inputPos;        // the player's z at each of them

  // ---- component hooks
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // ---- life cycle
  void Enable();
  engine::Routine Run();
  void Stop();
  void EndStop();
  void Disable();
  void ReStart();

  // ---- the player's lane changes
  void PushInput(DirectionInput dir);
  void PopInput();
  void ResetInputs();
  bool IsRunning() const { return running; }

  // ---- virtual operations, in slot order
  void GetItem(Item* it) override;
  void EnableUpdateAction() override { updateAction = true; }
  void UpdateAction() override;
  void UpdateSpeed() override;
  void EnemyHit(engine::GameObject*) override {}
  void UpdateHeadLights() override;

  engine::Routine DeadChase();

 private:
  void IAInput();
  bool subscribed_ = false;
};

}  // namespace game
