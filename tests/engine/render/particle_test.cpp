/*
 * Takes a ten-particle burst through stop, pause and reactivation and checks how many particles
 * live. Each Frame() advances 1/60 s, so the loop counts below are times to hold against the
 * burst's 0.5 s duration and 1 s lifetime.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "render_fixture.h"

using namespace engine;

using ParticleTest = RenderTest;

namespace {
// The settings must be in place before the first Frame(), because the system starts playing there.
// With a rate of zero the burst is the only source, so the count is exactly 10.
ParticleSystem* MakeBurst(GameObject* o) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.5f;
  ps->startLifetime = 1.0f;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, 10}};
  return ps;
}
}  // namespace

TEST_F(ParticleTest, StopLetsLiveParticlesRunOutAndStopClearRemovesThem) {
  GameObject* o = GameObject::Create("fx");
  ParticleSystem* ps = MakeBurst(o);
  Frame();  // playOnAwake
  ASSERT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Frame();
  EXPECT_EQ(ps->particleCount(), 10) << "stopping does not kill what is alive";
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  Frame();
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PauseFreezesAndAOneShotEndsByItself) {
  GameObject* o = GameObject::Create("fx");
  ParticleSystem* ps = MakeBurst(o);
  Frame();
  ps->Pause();
  // Two seconds, twice the lifetime: the particles survive only if their age stands still.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();  // resumes
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying()) << "past its duration with nothing alive";
}

TEST_F(ParticleTest, PlayOnAwakeRestartsOnEachActivation) {
  GameObject* o = GameObject::Create("fx");
  ParticleSystem* ps = MakeBurst(o);
  ps->startColor = {1, 1, 1, 0.5f};
  Frame();
  // Clears the first burst, so the ten particles counted below come from the new activation.
  ps->Stop(true);
  o->SetActive(false);
  o->SetActive(true);
  Frame();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FLOAT_EQ(ps->particles()[0].color.a, 0.5f);
}
