// The world's look in the play scene: the day and night cycle over every curved-world material,
// a sky per district (day and night faces, fog colour), and the night's rain, snow and lightning
// as effects that ride with the camera.
#include "game/content/world_look.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "game/race/camera_follow.h"
#include "game/race/game_controller.h"
#include "game/track/setting_material.h"
#include "game/track/sky_selector_by_theme.h"

namespace game {

using glm::vec3;
using glm::vec4;

namespace {

// The skybox blend of full night: the cycle raises it by 0.004 over 128 steps.
constexpr float kFullNightBlend = 128 * 0.004f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A cheap repeatable hash in [0, 1) for texture detail.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777216.0f;
}

struct SkyLook {
  vec4 zenith, horizon, fog;               // day
  vec4 nightZenith, nightHorizon, glow;    // night (glow: the city's light low on the horizon)
  float clouds;                            // 0..1 cover by day
};

// One face image for every side: zenith at the top row, horizon haze toward the middle, a
// darker ground band below (seen only at the screen's bottom edge, behind the fog).
std::shared_ptr<engine::Texture> SkyFace(const SkyLook& s, bool night, int seed) {
  const int w = 128, h = 128;
  std::vector<uint8_t> px(w * h * 4);
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / (h - 1);  // 0 bottom, 1 top
    for (int x = 0; x < w; ++x) {
      vec4 c;
      if (v < 0.5f) {
        c = night ? s.nightHorizon * 0.6f : s.horizon * 0.85f;
      } else {
        float t = std::pow((v - 0.5f) * 2.0f, 0.7f);
        c = glm::mix(night ? s.nightHorizon : s.horizon, night ? s.nightZenith : s.zenith, t);
        if (night) {
          c += s.glow * std::exp(-(v - 0.5f) * 14.0f);
          if (Hash(x, y, seed) > 0.992f && v > 0.58f) c = glm::mix(c, vec4(0.9f, 0.92f, 1.0f, 1), 0.85f);
        } else if (s.clouds > 0) {
          // Soft banks of cloud: low-frequency bumps stretched sideways.
          float n = 0.5f + 0.5f * std::sin(x * 0.21f + seed) * std::sin(y * 0.45f + x * 0.05f) +
                    0.25f * std::sin(x * 0.57f + y * 0.9f + seed * 3.0f);
          float cover = std::clamp((n - (1.0f - s.clouds)) * 2.5f, 0.0f, 1.0f) * std::clamp((0.95f - v) * 4.0f, 0.0f, 1.0f);
          c = glm::mix(c, vec4(0.97f, 0.97f, 0.99f, 1), cover * 0.8f);
        }
      }
      uint8_t* p = &px[(y * w + x) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = 255;
    }
  }
  auto tex = engine::Texture::Create(w, h, px);
  tex->SetWrap(engine::TextureWrap::Clamp);
  tex->SetFilter(engine::TextureFilter::Bilinear);
  return tex;
}

// 0 downtown (clear blue), 1 old town (warm haze), 2 docks (grey sea air).
const SkyLook kSkies[] = {
    {{0.30f, 0.52f, 0.90f, 1}, {0.74f, 0.84f, 0.96f, 1}, {0.74f, 0.82f, 0.93f, 1},
     {0.02f, 0.03f, 0.09f, 1}, {0.10f, 0.13f, 0.26f, 1}, {0.10f, 0.08f, 0.12f, 0}, 0.35f},
    {{0.36f, 0.50f, 0.82f, 1}, {0.98f, 0.80f, 0.62f, 1}, {0.93f, 0.81f, 0.68f, 1},
     {0.03f, 0.02f, 0.07f, 1}, {0.22f, 0.11f, 0.12f, 1}, {0.25f, 0.12f, 0.05f, 0}, 0.25f},
    {{0.44f, 0.56f, 0.68f, 1}, {0.80f, 0.84f, 0.85f, 1}, {0.76f, 0.80f, 0.82f, 1},
     {0.01f, 0.03f, 0.05f, 1}, {0.06f, 0.14f, 0.18f, 1}, {0.05f, 0.10f, 0.08f, 0}, 0.6f},
};

std::shared_ptr<engine::Texture> StreakTexture() {
  const int n = 32;
  std::vector<uint8_t> px(n * n * 4, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = std::fabs(x - 15.5f) / 1.2f;
      float a = std::clamp(1.0f - dx, 0.0f, 1.0f) * std::sin(3.14159f * y / (n - 1));
      uint8_t* p = &px[(y * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = Byte(a);
    }
  return engine::Texture::Create(n, n, px);
}

engine::GameObject* Effect(const char* name, engine::Transform* parent, const vec3& pos, const vec3& euler) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(pos);
  o->transform()->SetLocalRotation(engine::EulerToQuat(euler));
  return o;
}

void BuildWeather(GameController* director, engine::Transform* cam) {
  // Rain: streaks falling toward the camera as well as down, so that they slant at speed.
  engine::GameObject* rain = Effect("Rain", cam, {0, 6, 9}, {70, 0, 0});
  auto* r = rain->AddComponent<engine::ParticleSystem>();
  r->shape.type = engine::ParticleShape::Box;
  r->shape.boxSize = {16, 10, 0.5f};
  r->startLifetime = {0.45f, 0.6f};
  r->startSpeed = {26, 30};
  r->startSize = {0.8f, 1.1f};
  r->startColor = {0.78f, 0.85f, 0.97f, 0.7f};
  r->endColor = {1, 1, 1, 0.7f};
  r->emission.rateOverTime = 700;
  r->maxParticles = 450;
  r->material = engine::Material::Create("Particle", vec4(1.0f));
  r->material->SetMainTexture(StreakTexture());
  director->rainParticles = rain;

  // Snow: big soft flakes drifting at the camera from ahead (z 15 in a run, 10 on the menus).
  engine::GameObject* snow = Effect("Snow", cam, {0, 5, 10}, {160, 0, 0});
  auto* s = snow->AddComponent<engine::ParticleSystem>();
  s->shape.type = engine::ParticleShape::Box;
  s->shape.boxSize = {18, 12, 1};
  s->startLifetime = {1.6f, 2.2f};
  s->startSpeed = {5, 8};
  s->startSize = {0.12f, 0.24f};
  s->startColor = {1, 1, 1, 0.95f};
  s->endColor = {1, 1, 1, 0.5f};
  s->gravityModifier = 0.05f;
  s->emission.rateOverTime = 140;
  s->maxParticles = 320;
  director->snowParticles = snow;

  engine::GameObject* lightning = Effect("Lightning", cam, {0, 0, 0}, {0, 0, 0});
  lightning->AddComponent<SkyFlash>();
  director->lightningParticles = lightning;
  for (engine::GameObject* o : {rain, snow, lightning}) o->SetActive(false);
}

// Every street-shaded material of the scene and its templates: those the cycle dims and bends.
// Unlit ones (lamps, lit windows, head lights) keep their glow at night.
std::vector<engine::MaterialPtr> CurvedWorldMaterials() {
  std::vector<engine::MaterialPtr> out;
  std::set<const engine::Material*> seen;
  for (const auto& o : engine::World::Get().objects()) {
    for (engine::MeshRenderer* r : o->GetComponents<engine::MeshRenderer>())
      for (const auto& m : r->sharedMaterials())
        if (m && m->shader()->kind() == engine::ShaderKind::Street && seen.insert(m.get()).second) out.push_back(m);
  }
  return out;
}

}  // namespace

void SkyFlash::OnEnable() { time_ = 0; }

void SkyFlash::OnDisable() { Set(0); }

// Strikes in step with the thunder: 1, 11, 20 and 22 s into each 30 s cycle, each a double flicker.
void SkyFlash::Update() {
  time_ += engine::Time::deltaTime;
  if (time_ >= 30) time_ -= 30;
  float flash = 0;
  for (float at : {1.0f, 11.0f, 20.0f, 22.0f}) {
    float t = time_ - (at - 0.35f);
    if (t >= 0 && t < 0.35f) flash = std::max(flash, t < 0.08f ? 0.9f : (t > 0.16f && t < 0.26f ? 0.6f : 0.0f));
  }
  Set(flash);
}

void SkyFlash::Set(float v) {
  if (v == last_) return;
  last_ = v;
  if (engine::RenderSettings::skybox) engine::RenderSettings::skybox->SetFloat("_Flash", v);
}

void BuildWorldLook(GameController* director, engine::Transform* camera) {
  auto sky = std::make_shared<engine::Material>("Skybox");
  sky->name = "sky";
  sky->SetFloat("_BlendFull", kFullNightBlend);
  engine::RenderSettings::skybox = sky;

  if (camera) BuildWeather(director, camera);

  engine::GameObject* world = engine::GameObject::Create("SettingMaterial");
  auto* setting = world->AddComponent<SettingMaterial>();
  setting->materials = CurvedWorldMaterials();
  // The street sinks ahead and swings up to 16 units sideways at 100 ahead. No more: items far
  // ahead that the bend pushes out of view are taken back to their pools after 2 s unseen.
  setting->offset = {0, -3, 0, 0};
  setting->maxOffsetX = 8;
  setting->distance = 100;

  auto* selector = world->AddComponent<SkySelectorByTheme>();
  selector->skyboxMaterial = sky;
  selector->fogColorChangeTimeInSeconds = 2;
  for (int t = 0; t < 3; ++t) {
    const SkyLook& s = kSkies[t];
    selector->skySettingsByTheme.push_back({s.fog, SkyFace(s, false, t + 1), SkyFace(s, true, t + 11)});
  }
  selector->defaultSkySettings = selector->skySettingsByTheme[0];
  setting->SetSkyColor(selector->defaultSkySettings.skyColor);
}

}  // namespace game
