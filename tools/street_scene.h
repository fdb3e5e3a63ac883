// A test street for the renderer's demo and benchmark: four 32-unit floors of road, buildings on
// both sides, road items, a few box-model cars with lights, smoke, sky, fog and the bend.
// Depends on engine/ only (no game code).
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace tools {

struct StreetSceneDef {
  int floors = 4;          // 32 units each
  int buildings = 60;      // split over both sides
  int roadItems = 150;     // coins, cones, barriers, ramps
  int trafficCars = 3;     // besides the player and the police car
  bool particles = true;
  glm::vec4 bend{14.0f, -7.0f, 0.0f, 0.0f};  // _QOffset
  float bendDistance = 60.0f;              // _Dist
};

struct StreetScene {
  engine::Camera* camera = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* police = nullptr;
  std::vector<engine::GameObject*> traffic;
  std::vector<engine::Transform*> coins;
  std::vector<engine::LensFlare*> sirenFlares;  // blue, red
  std::vector<std::shared_ptr<engine::Material>> curvedMaterials;
};

// Builds the scene into the current world (call after Renderer::Install).
StreetScene BuildStreetScene(const StreetSceneDef& def = StreetSceneDef());
// Moves cars forward, spins coins, flashes the siren: `t` in seconds.
void AnimateStreetScene(StreetScene& scene, float t);

}  // namespace tools
