// ParticleSystem: a CPU particle emitter drawn as camera-facing quads, batched by material.
// Simulates in its Update with engine time; a paused system keeps its particles frozen.
// With playOnAwake it (re)starts whenever its object becomes active.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {

enum class ParticleShape { Sphere, Cone, Box };
enum class SimulationSpace { Local, World };

// A value picked uniformly between min and max for each particle.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  ParticleRange() = default;
  ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

struct Particle {
  glm::vec3 position;  // in the system's simulation space
  glm::vec3 velocity;  // units per second
  glm::vec4 color;
  float size;          // world units
  float age;           // seconds
  float lifetime;      // seconds
};

class ParticleSystem : public Component {
 public:
  // ---- main
  float duration = 5.0f;  // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;
  ParticleRange startLifetime{2.0f};  // seconds
  ParticleRange startSpeed{2.0f};     // units per second along the shape's direction
  ParticleRange startSize{0.3f};      // world units
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // multiplies startColor at the end of life (fades by default)
  float endSize = 1.0f;                        // size multiplier at the end of life
  float gravityModifier = 0.0f;                // times 9.81 units/s^2 downward
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 500;

  // ---- emission
  struct Emission {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
  } emission;

  // ---- shape (local to the object; emits along +z for cone and box)
  struct Shape {
    ParticleShape type = ParticleShape::Cone;
    float radius = 0.5f;                // sphere and cone base, units
    float angle = 25.0f;                // cone half-angle, degrees
    glm::vec3 boxSize{1.0f};            // box, units
  } shape;

  // Drawn with this material (null: a shared soft-dot "Particle" material).
  std::shared_ptr<Material> material;

  // ---- control
  void Play();                    // starts (or resumes) emitting
  void Pause();                   // freezes everything
  void Stop(bool clear = false);  // stops emitting; live particles run out unless cleared
  void Clear();                   // removes every particle
  void Emit(int count);           // emits now, playing or not
  void Simulate(float dtSeconds); // advances by hand (Update does it every frame)

  // ---- queries
  // Playing from Play() until Stop(), or (not looping) until the cycle ended and its particles died.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const;
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  size_t liveSlot = static_cast<size_t>(-1);  // renderer bookkeeping: place in the live list

 private:
  void EmitOne();

  std::vector<Particle> particles_;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<bool> burstDone_;
  uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace engine
