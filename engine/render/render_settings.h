// Scene-wide look: fog, ambient light, the sun and the skybox. Read by every camera each frame;
// kept across scene loads until changed (Reset() for tests).
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  // ---- fog (distance is view depth in world units)
  static bool fog;                 // default true
  static FogMode fogMode;          // default Linear
  static float fogDensity;         // exponential modes, default 0.01 per unit
  static float fogStartDistance;   // linear, default 30
  static float fogEndDistance;     // linear, default 150
  static glm::vec4 fogColor();
  static void SetFogColor(const glm::vec4& color);  // alpha is forced to 1

  // ---- light
  static glm::vec4 ambientLight;     // default (0.4, 0.4, 0.45, 1)
  static glm::vec3 sunDirection;     // the way the sunlight travels (normalized on use)
  static glm::vec4 sunColor;         // default white
  static float sunIntensity;         // default 0.8

  // ---- sky: a "Skybox" material, drawn by cameras that clear with Skybox (null: background colour)
  static std::shared_ptr<Material> skybox;

  static void Reset();
};

}  // namespace engine
