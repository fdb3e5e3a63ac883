/*
 * Steps a pool of particles on the CPU. Simulate ages and moves the living, erases the expired,
 * then advances the cycle clock and emits by rate and by burst through EmitOne, so newborns are
 * first moved in the next step. Play resets the clock, the fractional carry and the burst flags
 * together; after Stop only the ageing half still runs.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/time.h"
#include "engine/render/detail/scene_lists.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;  // units/s^2 at gravityModifier 1
constexpr int kHardMaxParticles = 20000;

uint32_t NextSeed() {
  static uint32_t counter = 0x1234567u;
  counter = counter * 1664525u + 1013904223u;
  // Odd, hence nonzero: the xorshift in EmitOne could never leave a zero state.
  return counter | 1u;
}

}  // namespace

bool ParticleSystem::isEmitting() const {
  return playing_ && !paused_ && emission.enabled && (loop || time_ < duration);
}

void ParticleSystem::OnEnable() {
  detail::LiveParticleSystems().Add(this);
  // The field's initial value doubles as the unseeded mark, so a re-enabled system normally goes
  // on with its own sequence.
  if (rng_ == 0x9e3779b9u) rng_ = NextSeed();
  if (playOnAwake) {
    Clear();
    // Play() returns early while playing_ is set, so it is dropped first to force a restart.
    playing_ = false;
    Play();
  }
}

void ParticleSystem::OnDisable() { detail::LiveParticleSystems().Remove(this); }

void ParticleSystem::Play() {
  if (paused_) {
    paused_ = false;
    if (playing_) return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  burstDone_.assign(emission.bursts.size(), false);
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
  emitCarry_ = 0.0f;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0.0f) return;
  // Age and move what is alive.
  glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  if (simulationSpace == SimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  float before = time_;
  time_ += dt;
  float cycleEnd = std::max(duration, 1e-3f);
  if (isEmitting()) {
    float span = std::min(time_, cycleEnd) - before;
    emitCarry_ += std::max(emission.rateOverTime, 0.0f) * std::max(span, 0.0f);
    // Whole particles leave the carry and the fraction stays: at rate 10 and dt 0.016 each step
    // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (burstDone_.size() != emission.bursts.size()) burstDone_.assign(emission.bursts.size(), false);
  for (size_t i = 0; i < emission.bursts.size(); ++i)
    if (!burstDone_[i] && emission.bursts[i].time <= time_ && emission.bursts[i].time <= cycleEnd) {
      // Marked even with emission off, so a burst missed that way does not fire late in the cycle.
      burstDone_[i] = true;
      if (emission.enabled) Emit(emission.bursts[i].count);
    }
  if (time_ >= cycleEnd) {
    if (loop) {
      time_ = std::fmod(time_, cycleEnd);
      burstDone_.assign(emission.bursts.size(), false);
    } else if (particles_.empty()) {
      playing_ = false;  // a finished one-shot
    }
  }
}

void ParticleSystem::EmitOne() {
  int cap = std::clamp(maxParticles, 0, kHardMaxParticles);
  if (static_cast<int>(particles_.size()) >= cap) return;
  auto rnd = [this] {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
  };
  auto pick = [&](const ParticleRange& r) { return r.min + (r.max - r.min) * rnd(); };

  glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
  switch (shape.type) {
    case ParticleShape::Sphere: {
      float z = rnd() * 2.0f - 1.0f, phi = rnd() * glm::two_pi<float>();
      float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {s * std::cos(phi), s * std::sin(phi), z};
      // The cube root spreads points evenly through the volume: a draw of 0.125 lands at half the
      // radius.
      pos = dir * shape.radius * std::cbrt(rnd());
      break;
    }
    case ParticleShape::Cone: {
      float f = std::sqrt(rnd()), phi = rnd() * glm::two_pi<float>();
      // Tilt reuses f, so particles at the rim lean outward most; a zero radius has no rim and
      // draws its own value.
      float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * (shape.radius > 0.0f ? f : std::sqrt(rnd()));
      pos = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * shape.radius * f;
      dir = {std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt)};
      break;
    }
    case ParticleShape::Box:
      pos = (glm::vec3(rnd(), rnd(), rnd()) - 0.5f) * shape.boxSize;
      break;
  }
  Particle p;
  p.velocity = dir * pick(startSpeed);
  p.position = pos;
  // World particles are converted once at birth, so later moves of the object leave them behind.
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform()->TransformPoint(pos);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  p.color = startColor;
  p.size = pick(startSize);
  p.age = 0.0f;
  // Keeps age / lifetime finite when the renderer computes the fade.
  p.lifetime = std::max(pick(startLifetime), 1e-3f);
  particles_.push_back(p);
}

}  // namespace engine
