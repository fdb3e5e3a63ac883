/*
 * Drives objects that fall from a fixed height to the road, where y is 0. Enable compares the race
 * time with limits kept in the GameController, and either hides this placement or stamps the time
 * there and starts a routine. The routine waits for play, lifts the object and sets
 * verticalMovingItem, after which Update lowers it frame by frame until it lands. Because the
 * stamp lives in the GameController, all objects of one class share a single gap between drops,
 * while obstacles and coins keep separate stamps.
 */
#include "game/track/vertical_obstacle.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/sound_manager.h"
#include "game/track/character_particles_controller.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::Time;

namespace {

GameAttribute* Attr() { return GameAttribute::Instance(); }
GameController* Director() { return GameController::instace; }
float RaceTime() { return Director() ? Director()->raceTime : 0.0f; }

bool Playing() { return Attr() && Attr()->isPlaying; }
// The engine clock runs on through the game's pause, so the falls check the flag themselves.
bool Paused() { return Attr() && Attr()->pause; }

// Units the object lies ahead of the player's car along the street (huge without a car).
float AheadOfPlayer(const engine::Transform* t) {
  // The huge fallback exceeds both kStartAhead values, so nothing begins to fall while there is no
  // player.
  Controller* player = Director() ? Director()->player : nullptr;
  return player ? t->position().z - player->transform()->position().z : 1e9f;
}

// The race speed is added to the object's own, so falls quicken with the race: extra 10 at speed
// 20 covers the 50 units in about 1.7 seconds.
float FallSpeed(float extra) { return extra + (Attr() ? Attr()->speed : 0.0f); }

void ShowDirectChildRenderers(engine::GameObject* root, bool shown) {
  for (engine::Transform* child : root->transform()->children())
    if (auto* r = child->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(shown);
}

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}

void LiftTo(engine::Transform* t, float y) {
  const glm::vec3 p = t->position();
  t->SetPosition({p.x, y, p.z});
}

}  // namespace

// ---- VerticalObstacle ----------------------------------------------------------------------

bool VerticalObstacle::IsShownAt(const GameController& gc, float t) {
  // With start 30, minimum gap 10, "more" time 120 and the last drop at 50, a placement at 58 is
  // refused (gap 8) and one at 61 is shown. Past 120 any positive gap will do, but a second
  // placement at the very same race time has gap 0 and is still refused.
  if (t < gc.verticalObstacleIniTime) return false;
  if (t <= gc.verticalObstacleMoreTime) return t - gc.verticalObstacleTime > gc.verticalObstacleMinTime;
  return t - gc.verticalObstacleTime > 0;
}

void VerticalObstacle::Start() {
  ObstacleSetUp();
  // The list may already be filled, because EnableFallingParticles also builds it on demand.
  if (particlesVerticalFalling && fallingParticles.empty()) InitFallingParticles();
}

void VerticalObstacle::InitFallingParticles() {
  fallingParticles.clear();
  if (!particlesVerticalFalling) return;
  auto* own = particlesVerticalFalling->GetComponent<engine::ParticleSystem>();
  for (engine::ParticleSystem* p : particlesVerticalFalling->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // The trail's own system is held back here and appended after the loop, which keeps it last
    // and avoids listing it twice.
    if (p == own) continue;
    p->emission.enabled = false;
    fallingParticles.push_back(p);
  }
  if (own) fallingParticles.push_back(own);
}

void VerticalObstacle::Enable() {
  GameController* gc = Director();
  const float t = RaceTime();
  const bool shown = gc && IsShownAt(*gc, t);
  // Hidden before the decision, so a reused object does not show the mark of its previous landing,
  // whether or not this placement is shown.
  SetActive(textureVerticalCrashing, false);
  if (!shown) {
    // The qualified call bypasses this class's own Disable, so a refused placement neither touches
    // the active obstacle list nor stops the falling sound.
    Item::Disable();
    ShowDirectChildRenderers(gameObject(), false);
    return;
  }
  ObstacleType::Enable();
  // These follow the base Enable so that the trail and impact effect start hidden whatever it
  // switched on; the routine brings the trail back.
  SetActive(particlesVerticalFalling, false);
  SetActive(particlesVerticalCrashing, false);
  ShowDirectChildRenderers(gameObject(), true);
  if (PatternSystem::instance) PatternSystem::instance->AddActiveObstacle(gameObject());
  StartRoutine("UseVerticalMovingItem", UseVerticalMovingItem());
  // Only a shown placement moves the stamp; refused ones leave the gap counting from the last real
  // drop.
  gc->verticalObstacleTime = t;
}

void VerticalObstacle::Disable() {
  Item::Disable();
  if (PatternSystem::instance) PatternSystem::instance->RemoveActiveObstacle(gameObject());
  ResetVerticalMovingItem();
  SoundManager::Stop("ObstacleFalling");
}

engine::Routine VerticalObstacle::UseVerticalMovingItem() {
  while (!Playing()) co_await engine::FrameWait();
  // The lift must come before the flag is set: with the flag on and y still 0, VerticalMovingItem
  // would land the obstacle at once.
  LiftTo(transform(), kVerticalDropHeight);
  EnableFallingParticles();
  DisableCrashingParticles();
  verticalMovingItem = true;
  fallingParticlesPause = false;
}

void VerticalObstacle::Update() {
  ThrowingClon();
  UpdateLights();
  VerticalMovingItem();
}

void VerticalObstacle::VerticalMovingItem() {
  if (!verticalMovingItem) return;
  // Ending play or deactivating the item cancels the fall for good, and only a new run of the
  // routine restarts it. A pause, checked next, keeps the flag, so the fall goes on from the same
  // height.
  if (!itemActive || !Playing()) {
    ResetVerticalMovingItem();
    return;
  }
  if (Paused()) return;
  if (fallingParticlesPause) ResumeFallingParticles();
  const float y = transform()->position().y;
  if (y > 0) {
    // Holds the obstacle at its drop height until the player is less than 45 units away.
    if (AheadOfPlayer(transform()) >= kStartAhead) return;
    // The thresholds test the height read before this frame's step, so each acts one frame after
    // it is crossed: a step from 20.4 to 19.9 asks for the sound on the next frame.
    if (y <= 1) EnableCrashingParticles();
    if (y <= 5)
      for (engine::ParticleSystem* p : fallingParticles) p->emission.enabled = false;
    if (y <= 20) SoundManager::Play("ObstacleFalling");
    transform()->Translate({0, -FallSpeed(speedMove) * Time::deltaTime, 0}, engine::Space::World);
  }
  // Reads the position again, so a step that passes the road lands in the same frame, and Land
  // pulls an overshoot such as -0.3 back to 0.
  if (transform()->position().y <= 0) Land();
}

void VerticalObstacle::Land() {
  LiftTo(transform(), 0);
  SoundManager::Play("ObstacleFallingCrash");
  SoundManager::Stop("ObstacleFalling");
  if (textureVerticalCrashing) {
    const glm::vec3 p = transform()->position();
    // Placed slightly above y 0 so that the mark does not coincide with the road plane. It stays
    // visible after the fall until a later Enable hides it.
    textureVerticalCrashing->transform()->SetPosition({p.x, 0.01f, p.z});
    textureVerticalCrashing->SetActive(true);
  }
  ResetVerticalMovingItem();
}

void VerticalObstacle::EnableFallingParticles() {
  if (fallingParticles.empty()) InitFallingParticles();
  ResumeFallingParticles();
  SetActive(particlesVerticalFalling, true);
  for (engine::ParticleSystem* p : fallingParticles) {
    // Emission has to be switched on again for each drop, since the previous fall turned it off in
    // its last 5 units and InitFallingParticles leaves the child systems off.
    p->emission.enabled = true;
    p->Play();
  }
}

void VerticalObstacle::DisableFallingParticles() { SetActive(particlesVerticalFalling, false); }

void VerticalObstacle::PauseFallingParticles() {
  for (engine::ParticleSystem* p : fallingParticles) p->Pause();
  // The flag makes the next unpaused frame of the fall restart the trail.
  fallingParticlesPause = true;
}

void VerticalObstacle::ResumeFallingParticles() {
  for (engine::ParticleSystem* p : fallingParticles) p->Play();
  fallingParticlesPause = false;
}

void VerticalObstacle::EnableCrashingParticles() {
  // Called on every frame of the last unit of the fall; the activeSelf test lets only the first
  // call switch the effect on.
  if (particlesVerticalCrashing && !particlesVerticalCrashing->activeSelf()) particlesVerticalCrashing->SetActive(true);
}

void VerticalObstacle::DisableCrashingParticles() { SetActive(particlesVerticalCrashing, false); }

// ---- VerticalCoins -------------------------------------------------------------------------

bool VerticalCoins::IsShownAt(const GameController& gc, float t) {
  // Unlike the obstacle, the minimum gap applies for the whole race. With start 20, gap 15 and the
  // last bag at 40, a placement at 55 is refused and one at 56 is shown.
  return t >= gc.verticalCoinsIniTime && t - gc.verticalCoinsTime > gc.verticalCoinsMinTime;
}

void VerticalCoins::Enable() {
  GameController* gc = Director();
  const float t = RaceTime();
  if (!gc || !IsShownAt(*gc, t)) {
    Item::Disable();
    ShowDirectChildRenderers(gameObject(), false);
    return;
  }
  ObstacleType::Enable();
  ShowDust(false);  // the placement switched every effect on; the dust waits for the landing
  ShowDirectChildRenderers(gameObject(), true);
  StartRoutine("UseVerticalMovingItem", UseVerticalMovingItem());
  gc->verticalCoinsTime = t;
}

void VerticalCoins::Disable() {
  itemActive = false;
  ResetVerticalMovingItem();
  SoundManager::Stop("CoinsFalling");
  gameObject()->SetActive(false);
}

engine::Routine VerticalCoins::UseVerticalMovingItem() {
  while (!Playing()) co_await engine::FrameWait();
  LiftTo(transform(), kVerticalDropHeight);
  verticalMovingItem = true;
  // Rearmed here so that each drop plays its landing sound once.
  verticalCrashSound = false;
}

void VerticalCoins::Update() {
  ThrowingClon();
  UpdateLights();
  VerticalMovingItem();
}

void VerticalCoins::ShowDust(bool shown) {
  for (engine::ParticleSystem* p : particles) {
    if (!p) continue;
    if (shown) {
      // Runs on every frame of the low fall, forcing the dust back to road height however far the
      // bag has moved.
      const glm::vec3 q = p->transform()->position();
      p->transform()->SetPosition({q.x, 0, q.z});
    }
    p->gameObject()->SetActive(shown);
  }
}

void VerticalCoins::VerticalMovingItem() {
  if (!verticalMovingItem) return;
  if (!itemActive || !Playing()) {
    ResetVerticalMovingItem();
    return;
  }
  if (Paused()) return;
  const float y = transform()->position().y;
  if (y > 0) {
    if (AheadOfPlayer(transform()) >= kStartAhead) return;
    if (y <= kDustHeight) {
      ShowDust(true);
      SoundManager::Play("CoinsFalling");
    } else {
      ShowDust(false);
    }
    const glm::vec3 down(0, -1, 0);
    glm::vec3 step = down * (FallSpeed(speedMove) * Time::deltaTime);
    // The blend weight grows from 0 at height 5 to 1 at the road. At y 2.5 a normal step of 0.6
    // becomes 0.5 * 0.6 + 0.5 * 0.1 = 0.35. As the step tends to 0.1 and not to 0, the bag does
    // reach the road. Any other itemType falls at full speed without the landing sound.
    if (itemType == TypeItem::Vertical_Coins && y <= kSlowHeight) {
      // A tenth of a unit per frame at the ground, whatever the frame time.
      step = glm::mix(step, down * 0.1f, std::clamp((kSlowHeight - y) / kSlowHeight, 0.0f, 1.0f));
      if (!verticalCrashSound) {
        SoundManager::Play("CoinsFallingCrash");
        verticalCrashSound = true;
      }
    }
    transform()->Translate(step, engine::Space::World);
  }
  if (transform()->position().y <= 0) {
    LiftTo(transform(), 0);
    ResetVerticalMovingItem();
  }
}

void VerticalCoins::ItemGet(Controller* controller) {
  GameController* gc = Director();
  // Only the player's own controller can collect the bag; for others it stays in place.
  if (!controller || !gc || controller != gc->player) return;
  const glm::vec3 at = transform()->position();
  // The amount for the on-screen text: a bag of 50 with coinMultiplyValue 3 shows +300. AddCoins
  // below is handed the plain itemValue.
  const int amount = gc->coinMultiplyValue * 2 * itemValue;
  if (GUIController* gui = GUIController::Instance()) gui->TextAdd("COINS\n+" + std::to_string(amount), true);
  if (controller->particles) controller->particles->EnableCoinBag(at);
  SoundManager::Stop("CoinsFalling");
  SoundManager::Play("GetCoinBag");
  if (GameAttribute* a = Attr()) a->AddCoins(static_cast<float>(itemValue));
  if (controller->particles) controller->particles->EnableCoin(at);
  HideObj();
}

}  // namespace game
