/*
 * Holds the scene's look as static values that keep their state until written or Reset. The fog
 * colour sits in a file-local variable, so outside writes must pass through SetFogColor. Reset
 * repeats the initial values by hand, so a changed default has to be edited in both places.
 */
#include "engine/render/render_settings.h"

#include "engine/render/material.h"

namespace engine {

namespace {
glm::vec4 g_fogColor{0.62f, 0.72f, 0.85f, 1.0f};
}

bool RenderSettings::fog = true;
FogMode RenderSettings::fogMode = FogMode::Linear;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 30.0f;
float RenderSettings::fogEndDistance = 150.0f;
glm::vec4 RenderSettings::ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
glm::vec3 RenderSettings::sunDirection{-0.35f, -0.8f, 0.45f};
glm::vec4 RenderSettings::sunColor{1.0f};
float RenderSettings::sunIntensity = 0.8f;
std::shared_ptr<Material> RenderSettings::skybox;

glm::vec4 RenderSettings::fogColor() { return g_fogColor; }

// An input of (0.2, 0.3, 0.4, 0.5) is stored as (0.2, 0.3, 0.4, 1).
void RenderSettings::SetFogColor(const glm::vec4& color) { g_fogColor = glm::vec4(glm::vec3(color), 1.0f); }

void RenderSettings::Reset() {
  fog = true;
  fogMode = FogMode::Linear;
  fogDensity = 0.01f;
  fogStartDistance = 30.0f;
  fogEndDistance = 150.0f;
  g_fogColor = {0.62f, 0.72f, 0.85f, 1.0f};
  ambientLight = {0.4f, 0.4f, 0.45f, 1.0f};
  sunDirection = {-0.35f, -0.8f, 0.45f};
  sunColor = glm::vec4(1.0f);
  sunIntensity = 0.8f;
  skybox.reset();
}

}  // namespace engine
