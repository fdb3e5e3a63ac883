// Small helpers shared by the track's model builders: child objects, cached merged meshes,
// colliders, the two shared materials. Content-only; nothing outside game/content uses it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace game::trackkit {

using glm::vec3;
using glm::vec4;
using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshPtr;

inline vec4 Rgb(float r, float g, float b) { return {r, g, b, 1}; }
inline vec4 Shade(const vec4& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
inline glm::quat Euler(float x, float y, float z) { return engine::EulerToQuat({x, y, z}); }

// Lit street material, white: the meshes carry their colours per vertex.
inline const engine::MaterialPtr& Lit() {
  static engine::MaterialPtr m = [] {
    auto mat = engine::Material::Create("Street", vec4(1.0f));
    mat->name = "track_lit";
    return mat;
  }();
  return m;
}

// Emissive parts: lamps, signs, lit windows.
inline const engine::MaterialPtr& Glow() {
  static engine::MaterialPtr m = [] {
    auto mat = engine::Material::Create("Unlit", vec4(1.0f));
    mat->name = "track_glow";
    return mat;
  }();
  return m;
}

// One mesh per key for the process: every pooled copy of a template shares its meshes.
inline MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make) {
  static std::map<std::string, MeshPtr> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MeshPtr mesh = make();
  cache.emplace(key, mesh);
  return mesh;
}

inline GameObject* Child(GameObject* parent, const std::string& name, const vec3& localPos = vec3(0.0f),
                         const glm::quat& localRot = glm::quat(1, 0, 0, 0)) {
  GameObject* o = GameObject::Create(name, parent->transform());
  o->SetLayer(parent->layer());
  o->transform()->SetLocalPosition(localPos);
  o->transform()->SetLocalRotation(localRot);
  return o;
}

inline GameObject* MeshChild(GameObject* parent, const std::string& name, const MeshPtr& mesh,
                             const engine::MaterialPtr& material = Lit(), const vec3& localPos = vec3(0.0f),
                             const glm::quat& localRot = glm::quat(1, 0, 0, 0)) {
  GameObject* o = Child(parent, name, localPos, localRot);
  o->AddComponent<engine::MeshRenderer>(mesh, material);
  return o;
}

inline engine::BoxCollider* Box(GameObject* o, const vec3& size, const vec3& center, bool trigger) {
  auto* box = o->AddComponent<engine::BoxCollider>(size, center);
  box->SetIsTrigger(trigger);
  return box;
}


// A sphere emitter: a loop at `rate` per second, or one burst of `burst` particles.
inline engine::ParticleSystem* Emitter(GameObject* o, const vec4& color, engine::ParticleRange life, engine::ParticleRange speed,
                                       engine::ParticleRange size, float radius, float rate, int burst) {
  auto* fx = o->AddComponent<engine::ParticleSystem>();
  fx->duration = burst > 0 ? 0.6f : 1.0f;
  fx->loop = burst == 0;
  fx->startLifetime = life;
  fx->startSpeed = speed;
  fx->startSize = size;
  fx->startColor = color;
  fx->simulationSpace = engine::SimulationSpace::World;
  fx->emission.rateOverTime = rate;
  if (burst > 0) fx->emission.bursts = {{0.0f, burst}};
  fx->shape.type = engine::ParticleShape::Sphere;
  fx->shape.radius = radius;
  return fx;
}

}  // namespace game::trackkit
