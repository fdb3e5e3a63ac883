/*
 * Runs a car's crash and nitro effects through world frames, with and without effect objects in
 * the slots, and then the settings validator on incomplete scenes. The component reads its slots
 * in its first frame, so a test fills them before stepping and looks at the derived values after.
 */
#include "game/race/particles_system.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/race/boss_manager.h"
#include "game/track/game_settings_validator.h"
#include "game/track/pattern_system.h"

namespace game {
namespace {

// The world is one shared instance, so it is reset on both sides of a test to keep objects from
// carrying over.
class ParticlesSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
  static void Seconds(float s) {
    // The small margin absorbs rounding in the summed steps: 0.6 s is six frames, even if the sum
    // lands just under 0.6.
    for (float t = 0; t < s - 1e-4f; t += 0.1f) engine::World::Get().RunFrame(0.1f);
  }
  // An effect object under the car with a particle system of `duration` seconds.
  engine::GameObject* Effect(engine::GameObject* car, const char* name, float duration) {
    auto* o = engine::GameObject::Create(name, car->transform());
    o->AddComponent<engine::ParticleSystem>()->duration = duration;
    return o;
  }
};

TEST_F(ParticlesSystemTest, EmptySlotsAreSkippedEverywhere) {
  auto* fx = engine::GameObject::Create("Car")->AddComponent<ParticlesSystem>();
  Seconds(0.2f);  // the first frame sets it up
  fx->EnableNitro();
  fx->EnableCrash({1, 0, 0}, false, true, false);
  fx->EnableCoin({0, 0, 0});
  fx->EnableItem({0, 0, 0});
  fx->DisableAll();
  EXPECT_FALSE(fx->IsNitroActive());
  // Further frames let work the calls may have left pending run against the empty slots too.
  Seconds(1);
}

TEST_F(ParticlesSystemTest, ASecondCrashKeepsTheEffectOnForAFullDurationAndNitroSwitchesEmission) {
  auto* car = engine::GameObject::Create("Car");
  auto* fx = car->AddComponent<ParticlesSystem>();
  fx->crash = Effect(car, "Crash", 1.0f);
  fx->nitro = Effect(car, "Nitro", 2.0f);
  Effect(fx->nitro.get(), "Flame", 2.0f);
  Seconds(0.1f);
  EXPECT_FALSE(fx->crash->activeSelf());
  EXPECT_FLOAT_EQ(fx->crashDuration, 1.0f);
  // The list holds the nested flame's system as well as the nitro object's own, which comes last.
  ASSERT_EQ(fx->nitroParticles.size(), 2u);
  EXPECT_EQ(fx->nitroParticles.back().get(), fx->nitro->GetComponent<engine::ParticleSystem>());

  // The crashes start at 0 and 0.6 s and each lasts 1 s. At 1.2 s the first hide would already
  // have struck; at 1.8 s the second, due at 1.6 s, has.
  fx->EnableCrash({-1, 0, 0}, true, false, false);
  Seconds(0.6f);
  fx->EnableCrash({-1, 0, 0}, true, false, false);
  Seconds(0.6f);
  EXPECT_TRUE(fx->crash->activeSelf()) << "the first crash's hide was cancelled";
  Seconds(0.6f);
  EXPECT_FALSE(fx->crash->activeSelf());

  fx->EnableNitro();
  EXPECT_TRUE(fx->IsNitroActive());
  fx->DisableNitro();
  EXPECT_FALSE(fx->IsNitroActive());
  EXPECT_TRUE(fx->nitro->activeSelf()) << "the nitro object stays on";
}

TEST_F(ParticlesSystemTest, SettingsValidatorSkipsWhatIsMissing) {
  GameSettingsValidator::SetGameSettings();  // nothing in the scene: no fault
  auto* bosses = engine::GameObject::Create("GameController")->AddComponent<BossManager>();
  // Covers a half-built scene after the empty one: the boss manager is present while the pattern
  // object lacks its component.
  engine::GameObject::Create("PatternSystemManager");  // no PatternSystem on it
  GameSettingsValidator::SetGameSettings();
  EXPECT_FLOAT_EQ(bosses->bossAppearanceProbability, 100);
}

}  // namespace
}  // namespace game
