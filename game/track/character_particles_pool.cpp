/*
 * Builds the car effects from named templates and keeps hold of them while they are lent out.
 * Awake publishes the instance, creates each effect under the pool's own transform and then picks
 * out the child objects; ResetPool brings back those that have since been hung elsewhere.
 */
#include "game/track/character_particles_pool.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

CharacterParticlesPool* CharacterParticlesPool::instance = nullptr;

// The order must match the names array in Awake, which pairs the two by index: an entry added only
// here would read past the end of names. The pointers lead to this pool's own members, so writing
// through them fills the fields.
std::vector<engine::Ref<engine::GameObject>*> CharacterParticlesPool::Effects() {
  return {&startNitro, &nitro,  &sidecrashObstacle, &sidecrashCar,  &crashNitro,      &coin,           &bill,
          &billFall,   &item,   &fallRamp,          &initialSkid,   &shield,          &coinBag,        &enemyHitCoins,
          &enemyXlHitCoins, &enemyCoin, &brokenShield, &temporaryShield, &magnet, &abracadabra};
}

void CharacterParticlesPool::Awake() {
  instance = this;
  const std::string* names[] = {&startNitroTemplate, &nitroTemplate, &sidecrashObstacleTemplate,
                                &sidecrashCarTemplate, &crashNitroTemplate, &coinTemplate, &billTemplate,
                                &billFallTemplate, &itemTemplate, &fallRampTemplate, &initialSkidTemplate,
                                &shieldTemplate, &coinBagTemplate, &enemyHitCoinsTemplate,
                                &enemyXlHitCoinsTemplate, &enemyCoinTemplate, &brokenShieldTemplate,
                                &temporaryShieldTemplate, &magnetTemplate, &abracadabraTemplate};
  std::vector<engine::Ref<engine::GameObject>*> effects = Effects();
  const glm::vec3 at = transform()->position();
  for (size_t i = 0; i < effects.size(); ++i) {
    const engine::Template* t = names[i]->empty() ? nullptr : engine::Templates::Get(*names[i]);
    if (!t) {
      engine::Log::ErrorOnce("particles pool:" + *names[i],
                             engine::Str("character particles: no effect template \"", *names[i], "\"; that effect stays off"));
      // The reference stays empty, its accessor returns null, and the later steps skip it.
      continue;
    }
    *effects[i] = engine::Instantiate(t, at, t->prototype->transform()->rotation(), transform());
  }
  if (fallRamp && fallRamp->transform()->childCount() > 0)
    fallRampSecond = fallRamp->transform()->GetChild(0)->gameObject();
  if (sidecrashCar && sidecrashCar->transform()->childCount() > 0) {
    engine::GameObject* text = sidecrashCar->FindChildWithTag("ParticleChild");
    sidecrashCarText = text ? text : sidecrashCar->transform()->children().back()->gameObject();
  }
  // Child order matters: SetParticlesForPlayer mirrors the entry at index 1 for cars.
  if (nitro)
    for (engine::Transform* flame : nitro->transform()->children()) nitroFires.push_back(flame->gameObject());
  ResetPool();
}

void CharacterParticlesPool::OnDestroy() {
  // A newer pool may already have taken over instance in its Awake, and must not be cleared by the
  // old one going.
  if (instance == this) instance = nullptr;
}

void CharacterParticlesPool::ResetPool() {
  for (engine::Ref<engine::GameObject>* effect : Effects()) {
    if (!*effect) continue;
    engine::Transform* t = (*effect)->transform();
    if (t->parent() == transform()) continue;
    // Local values are kept as they are, which keeps each effect's local rotation.
    t->SetParent(transform(), false);
    t->SetLocalPosition(glm::vec3(0.0f));
  }
}

}  // namespace game
