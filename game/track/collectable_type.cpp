/*
 * Runs the life of a pick-up: set-up, idle animation, showing and hiding, and the basic reward.
 * CollectableSetUp must run first, because it records the backdrop scale that each later scale
 * reset writes back. The Init methods only raise flags and set a start pose; Update then does the
 * moving each frame while the item is active, and the Reset methods lower the flags again. Pick-up
 * kinds build on BasePickUp for the reward and on EnableIf for the choice between shown and
 * hidden.
 */
#include "game/track/collectable_type.h"

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/sound_manager.h"
#include "game/screens/booster_timer_view_controller.h"
#include "game/track/character_particles_controller.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"

namespace game {

using engine::Time;

bool CollectableType::IsPlayer(const Controller* controller) { return engine::IsExactly<Controller>(controller); }

// ---- set-up and per frame ----------------------------------------------------------------

void CollectableType::CollectableSetUp() {
  ItemSetUp();
  if (back) iniScaleBack = back->transform()->localScale();
  SetItemType();
}

void CollectableType::Start() { CollectableSetUp(); }

void CollectableType::Update() {
  ItemRotating();
  ItemBackRotating();
  ItemBackScaling();
}

void CollectableType::ItemRotating() {
  if (rotatingItem && itemActive && model) {
    model->transform()->Rotate(glm::vec3(0, 1, 0), Time::deltaTime * kSpinDegreesPerSecond, engine::Space::Self);
  } else {
    // Reached on each frame without a spin. It also clears rotatingItem, so a spin cut short by
    // the item going inactive starts again only through ItemInitRotate.
    ItemResetRotate();
  }
}

void CollectableType::ItemBackRotating() {
  if (!rotatingBack || !itemActive || !back) return;
  // 0.4 * 60 gives 24 degrees per second, about the item's own forward axis taken in world space.
  back->transform()->Rotate(transform()->forward(), Time::deltaTime * 0.4f * 60.0f, engine::Space::World);
}

void CollectableType::ItemBackScaling() {
  if (!scalingBack || !back) return;
  if (!itemActive) {
    // Restores the full size once: the reset clears scalingBack, so later frames leave at the
    // first test.
    ItemBackResetScale();
    return;
  }
  engine::Transform* tr = back->transform();
  const glm::vec3 scale = tr->localScale();
  if (!scaleUp) {
    // The lower bound is a third of the rest height. From 1.0 the scale is divided by 1.04 for
    // about 29 frames until it is no longer above 0.333, then grows back by the same factor.
    if (scale.y > iniScaleBack.y - iniScaleBack.y / 1.5f)
      tr->SetLocalScale(scale / kBackPulse);
    else
      scaleUp = true;
  } else if (scale.y < iniScaleBack.y) {
    tr->SetLocalScale(scale * kBackPulse);
    // Renewed on each growing step, so the half-second hold at full size counts from the last one.
    scaleUpTime = Time::time;
  } else if (Time::time - scaleUpTime > 0.5f) {
    scaleUp = false;
  }
}

void CollectableType::SetBackScale(const glm::vec3& scale) {
  if (back) back->transform()->SetLocalScale(scale);
}

void CollectableType::ItemInitRotate() {
  rotatingItem = true;
  if (!model) return;
  // A recorded rotation close to the identity is kept. Any other value, the all-zero start
  // included (dot 0), is replaced by the model's present rotation, so call this with the model at
  // rest.
  const float dot = std::abs(glm::dot(iniRot, glm::quat(1, 0, 0, 0)));
  if (dot <= 0.999999f) iniRot = model->transform()->localRotation();
}

void CollectableType::ItemResetRotate() {
  rotatingItem = false;
  // The squared length is about 1 for a recorded rotation and 0 for an unrecorded one; 0.5 tells
  // them apart.
  if (model && glm::dot(iniRot, iniRot) > 0.5f) model->transform()->SetLocalRotation(iniRot);
}

void CollectableType::ItemBackInitRotate() { rotatingBack = true; }
void CollectableType::ItemBackResetRotate() { rotatingBack = false; }

void CollectableType::ItemBackInitScale() {
  scalingBack = true;
  scaleUp = false;
  SetBackScale(iniScaleBack);
}

void CollectableType::ItemBackResetScale() {
  scalingBack = false;
  SetBackScale(iniScaleBack);
}

// ---- placement ---------------------------------------------------------------------------

void CollectableType::SetChildRenderers(bool enabled) {
  for (engine::Transform* child : transform()->children())
    if (auto* r = child->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(enabled);
}

void CollectableType::Enable() {
  Item::Enable();
  SetChildRenderers(true);
}

void CollectableType::Disable() {
  SetItemActive(false);
  if (itemRotate) ItemResetRotate();
  rotatingBack = false;
  if (itemBackScale) ItemBackResetScale();
  SetChildRenderers(false);
}

// The calls name the class to bypass virtual dispatch: subclasses call this from their own Enable,
// and a virtual call would come straight back here without end.
void CollectableType::EnableIf(bool shown) {
  if (shown)
    CollectableType::Enable();
  else
    CollectableType::Disable();
}

// ---- pick-up -----------------------------------------------------------------------------

void CollectableType::BasePickUp(Controller* player) {
  if (player->particles) player->particles->EnableItem(transform()->position());
  BoosterTimerViewController::Instance()->ChangeIcon(itemType);
  SoundManager::Play("GetItem");
  GameAttribute* a = GameAttribute::Instance();
  GameController* gc = GameController::instace;
  if (a && gc) a->ScoreAdd(gc->scoreAddItem, "ITEM\n+");
  // Hiding comes last so that the effect above still gets the place where the item was taken.
  HideObj();
}

void CollectableType::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  BasePickUp(controller);
}

}  // namespace game
