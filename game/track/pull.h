// A grow-only pool of copies of one template, so the boss barrels need no new objects during a
// run. A copy is free while its object is inactive; its PullObject reports when it should be
// taken back. Every copy is also freed when a run starts, after a revive and when a run ends.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
struct Template;
}

namespace game {

class GameController;
class PullObject;

class Pull : public engine::Component {
 public:
  // ---- set by the scene builder
  const engine::Template* template_ = nullptr;  // what is copied
  int pullInitialSize = 0;                      // copies made when the pool is set up

  // Every copy made, in order of creation; never shrinks, copies are never destroyed by it.
  std::vector<engine::Ref<PullObject>> pull;

  // The first free copy in order of creation, or a new one when all are in use; it comes
  // inactive, at the template's own place and without pending timers: the caller places and
  // activates it. Works before the pool's first frame (and on an inactive holder). Null only
  // without a template (logged).
  engine::GameObject* GetAvailableObject();
  // The copies' event: deactivates that copy (nothing when already inactive).
  void OnPullObjectBecameInvisible(PullObject* pullObject);
  // Deactivates every copy.
  void disabllePullObjects();

  // ---- component hooks
  void Awake() override;  // makes the initial copies and listens to the race director
  void Start() override;  // listens to a director that came after Awake
  void OnDestroy() override;

 private:
  void MakePool();
  void ListenToRace();
  PullObject* MakeCopy();

  bool made_ = false;
  engine::Ref<GameController> race_;  // the director whose run events we listen to
};

}  // namespace game
