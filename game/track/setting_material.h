// The world's shader values over time: the street's bend drifts left and right during a run,
// day turns to night and back (brightness, skybox blend, fog and cloud colours), and nights bring
// rain or snow with lightning and thunder, held off inside tunnels. One per scene (`instance`).
// Other classes ask IsNight() to switch their lights.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace game {

class Controller;

class SettingMaterial : public engine::Component {
 public:
  enum class Weather { Rain = 0, Snow = 1 };
  struct TemporalMaterial {
    std::string ResourcesPath;
    engine::MaterialPtr Material;
  };

  float changeOffsetXOdds = 5;
  float maxOffsetX = 100;
  bool dayNight = true;
  glm::vec4 offset{0.0f};
  float brightness = 2.78f;
  float brightnessMin = 1.5f;
  float nightDuration = 30;
  float dayDuration = 60;
  float distance = 100;
  Weather nightMode = Weather::Rain;
  std::vector<engine::MaterialPtr> materials;
  std::vector<TemporalMaterial> temporalMaterials;
  float brightnessIni = 2.78f;
  glm::vec4 offsetIni{0.0f};
  float inc = 0.5f;
  float dir = 0;
  float updateTime = 0;
  float nightTime = -1, dayTime = -1;
  float skyboxBlend = 0;
  float skyboxBlendInc = 0.004f;
  float brightnessInc = 0.01f;
  float fogInc = 0.004f;
  float partFactor = 0.5f;
  engine::Ref<engine::ParticleSystem> clouds;
  float cloudsAlpha = 1;
  float cloudInc = 0.007f;
  bool doingTunnel = false;
  float lightningTime = 0, lastTime = 0, lastLightningTime = 0;

  // The night's darkening of fog and clouds, kept apart from the sky's own colour so that a
  // theme change at night neither undoes it nor makes the next day break overshoot.
  float fogDim = 0, cloudDim = 0;

  static SettingMaterial* instance;
  static SettingMaterial* Instance() { return instance; }
  // The seed of a run started with one: the curve's reseed uses it in place of the clock so
  // that such runs repeat.
  static std::optional<uint64_t> givenSeed;

  bool IsNight() const { return brightness <= brightnessMin; }
  Weather GetNightMode() const { return nightMode; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  void InitCurve();
  void InitNight();
  void ResetCurve();
  // One step of the bend and day-night routine (every 0.1 s).
  void ChangeCurveStep();
  void UpdateNight();
  void ThunderSound();

  // The sky's fog colour (set by the sky of the district); the night's dimming applies on top.
  void SetSkyColor(const glm::vec4& color);
  glm::vec4 SkyColor() const { return skyColor_; }

  void EnableWeather();
  void DisableWeather();
  engine::Routine SmoothStartWeather();
  void StartWeather() { StartRoutine("SmoothStartWeather", SmoothStartWeather()); }
  void SnowMoving();
  void SnowNormal();

  void LoadTemporalMaterial(const std::string& resourcesPath);
  void UnloadTemporalMaterials() { temporalMaterials.clear(); }
  void UnloadTemporalMaterial(const std::string& resourcesPath);

 private:
  void WriteAll(const engine::MaterialPtr& m) const;
  void WriteOffset();
  void WriteBrightness();
  void WriteSkyBlend() const;
  void ApplyFog() const;
  void ApplyClouds() const;
  void WeatherOn();
  void WeatherOff();
  static void SetEffect(const char* which, bool on);
  static Controller* PlayerCar();

  glm::vec4 skyColor_{0.6f, 0.7f, 0.85f, 1.0f};
  float nextStep_ = 0;
};

}  // namespace game
