/*
 * Moves the street's bend and runs the day and night cycle from one timer in Update, writing the
 * results to the materials, skybox, fog and clouds. Start keeps the initial values and calls
 * InitCurve, which reseeds the engine's generator and writes the starting look; after that
 * ChangeCurveStep shifts the bend and hands over to UpdateNight. The cycle waits on two deadlines,
 * nightTime and dayTime, with one at -1 while the other is armed. Brightness is the shared state:
 * IsNight compares it with its minimum, and the fades, the weather and the tunnel handling follow
 * from that.
 */
#include "game/track/setting_material.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "game/core/sound_manager.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/shop/shop_character.h"
#include "game/track/pattern_system.h"

namespace game {

SettingMaterial* SettingMaterial::instance = nullptr;
std::optional<uint64_t> SettingMaterial::givenSeed;

namespace {

float Now() { return engine::Time::time; }

glm::vec4 Clamped(const glm::vec4& c) { return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)); }

// Skips the call when the object already has the wanted state, so callers can repeat it at each
// step; null is ignored.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

GameController* Director() { return GameController::Instance(); }

bool PanelIni() { return GUIController::instance && GUIController::instance->IsPanelIni(); }
bool PanelPlay() { return GUIController::instance && GUIController::instance->IsPanelPlay(); }

}  // namespace

void SettingMaterial::Awake() {
  temporalMaterials.clear();
  temporalMaterials.reserve(5);
  instance = this;
}

void SettingMaterial::OnDestroy() {
  // Clears the pointer only if it is still this component, so destroying an older one leaves a
  // newer registration in place.
  if (instance == this) instance = nullptr;
}

void SettingMaterial::Start() {
  // Taken before the first step changes them: InitNight, ResetCurve and OnApplicationQuit go back
  // to these values.
  offsetIni = offset;
  brightnessIni = brightness;
  if (GameController* gc = Director(); gc && gc->cloudParticles) {
    clouds = gc->cloudParticles->GetComponent<engine::ParticleSystem>();
    // ApplyClouds overwrites the whole start colour, so the original alpha has to be kept here.
    if (clouds) cloudsAlpha = clouds->startColor.a;
  }
  InitCurve();
  nextStep_ = Now();
}

// The bend and day-night step every 0.1 s of engine time (a timer, not a routine: steady play
// allocates nothing for it).
void SettingMaterial::Update() {
  if (Now() < nextStep_) return;
  // Adding 0.1 keeps the pace even when frames fall late: due at 5.0 and run at 5.03, the next
  // step is due at 5.1. After a long stall the second term limits the backlog to 0.1 s, so a pause
  // of several seconds is not replayed step by step.
  nextStep_ = std::max(nextStep_ + 0.1f, Now() - 0.1f);
  ChangeCurveStep();
}

void SettingMaterial::OnApplicationQuit() {
  for (const auto& m : materials) {
    if (!m) continue;
    m->SetVector("_QOffset", offsetIni);
    m->SetFloat("_Brightness", brightnessIni);
  }
}

// ---- curve and night set-up ------------------------------------------------------------

void SettingMaterial::InitCurve() {
  // Must come before the writes below, which send out the brightness and sky blend it resets.
  InitNight();
  // Every later draw of the game follows this seed: the clock's, unless the run was given one.
  uint64_t seed = givenSeed ? *givenSeed
                            : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  engine::Random::InitState(seed);
  for (const auto& m : materials) WriteAll(m);
  for (const auto& t : temporalMaterials) WriteAll(t.Material);
  WriteSkyBlend();
}

// Returns to full day and arms only nightTime. With dayDuration 60 and a clock at 12, dusk begins
// after 72.
void SettingMaterial::InitNight() {
  skyboxBlend = 0;
  brightness = brightnessIni;
  fogDim = 0;
  cloudDim = 0;
  ApplyFog();
  ApplyClouds();
  dayTime = -1;
  nightMode = Weather::Rain;
  nightTime = Now() + dayDuration;
  if (GameController* gc = Director()) {
    Show(gc->rainParticles, false);
    Show(gc->snowParticles, false);
    Show(gc->lightningParticles, false);
  }
}

// Straightens the street to its starting bend but keeps the current brightness and sky blend, so a
// reset at night stays dark.
void SettingMaterial::ResetCurve() {
  offset = offsetIni;
  for (const auto& m : materials) {
    if (!m) continue;
    m->SetVector("_QOffset", offset);
    m->SetFloat("_Brightness", brightness);
  }
  for (const auto& t : temporalMaterials) {
    t.Material->SetVector("_QOffset", offset);
    t.Material->SetFloat("_Brightness", brightness);
  }
  WriteSkyBlend();
}

// Every street value a curved-world material needs: a material missing one (the distance
// above all) bends its vertices wrongly.
void SettingMaterial::WriteAll(const engine::MaterialPtr& m) const {
  if (!m) return;
  m->SetVector("_QOffset", offset);
  m->SetFloat("_Brightness", brightness);
  m->SetFloat("_Dist", distance);
  // The shader values repeat the main texture's own tiling and offset, so the two agree.
  glm::vec2 scale = m->GetTextureScale("_MainTex"), off = m->GetTextureOffset("_MainTex");
  m->SetVector("_TexTiling", {scale.x, scale.y, 0, 0});
  m->SetVector("_TexOffset", {off.x, off.y, 0, 0});
}

void SettingMaterial::WriteOffset() {
  for (const auto& m : materials)
    if (m) m->SetVector("_QOffset", offset);
  for (const auto& t : temporalMaterials) t.Material->SetVector("_QOffset", offset);
}

// Only the written value depends on the panel. The brightness field goes on fading behind a menu,
// so IsNight does not change when one opens.
void SettingMaterial::WriteBrightness() {
  // Off the home screen and the run (shop, garage...) the world keeps its day look.
  float b = PanelIni() || PanelPlay() ? brightness : brightnessIni;
  for (const auto& m : materials)
    if (m) m->SetFloat("_Brightness", b);
  for (const auto& t : temporalMaterials) t.Material->SetFloat("_Brightness", b);
}

void SettingMaterial::WriteSkyBlend() const {
  if (engine::RenderSettings::skybox) engine::RenderSettings::skybox->SetFloat("_Blend", skyboxBlend);
}

void SettingMaterial::SetSkyColor(const glm::vec4& color) {
  skyColor_ = color;
  ApplyFog();
}

// Computed afresh from the undimmed sky colour, so repeated calls do not add up: a red of 0.6 with
// fogDim 0.2 gives 0.4 however often this runs. Alpha is forced to 1.
void SettingMaterial::ApplyFog() const {
  glm::vec4 c = skyColor_ - glm::vec4(fogDim, fogDim, fogDim, 0.0f);
  c.a = 1;
  engine::RenderSettings::SetFogColor(Clamped(c));
}

void SettingMaterial::ApplyClouds() const {
  if (!clouds) return;
  // Clouds become a plain grey: cloudDim 0.35 gives 0.65 in red, green and blue.
  float v = std::clamp(1.0f - cloudDim, 0.0f, 1.0f);
  clouds->startColor = {v, v, v, std::clamp(cloudsAlpha, 0.0f, 1.0f)};
}

// ---- the routine ----------------------------------------------------------------------------

void SettingMaterial::ChangeCurveStep() {
  GameAttribute* attr = GameAttribute::Instance();
  if (attr && attr->isPlaying && !attr->pause && attr->life > 0) {
    const float target = maxOffsetX * dir;
    // A new direction is drawn only within 5 units of the current goal, and then with odds of
    // about 5 in 100 per step. The distance test comes first, so no random number is used up while
    // the bend is still travelling; swapping the two would change the draws a given seed yields.
    if (std::fabs(offset.x - target) <= 5.0f && engine::Random::Range(0.0f, 100.0f) < changeOffsetXOdds)
      dir = engine::Random::Range(-1.0f, 2.0f);
    const float goal = maxOffsetX * dir;
    // Moves only while a whole step stays short of the goal, which prevents jitter around it: with
    // goal 100 and inc 0.5 the bend rests at 99.5.
    if (offset.x + inc < goal)
      offset.x += inc;
    else if (offset.x - inc > goal)
      offset.x -= inc;
    if (Now() - updateTime > 0.1f) {
      updateTime = Now();
      WriteOffset();
    }
  }
  // Outside the playing check, so day and night also pass on the home screen.
  if (dayNight) UpdateNight();
}

// ---- day and night ----------------------------------------------------------------------------

void SettingMaterial::UpdateNight() {
  // Called ahead of the pause check so that its timestamps keep up while the run is paused.
  ThunderSound();
  GameAttribute* attr = GameAttribute::Instance();
  if (attr && attr->pause) return;
  GameController* gc = Director();
  Controller* car = PlayerCar();
  const float now = Now();
  // The deadline stays in the past during the whole fade, so this branch runs at each step until
  // the minimum is reached.
  if (nightTime > 0 && now > nightTime) {
    if (brightness > brightnessMin) {
      // Snapped at the end so that night comes after a whole number of steps.
      brightness -= brightnessInc;
      // From 2.78 to 1.5 in steps of 0.01 takes 128 steps, about 12.8 s. Without the snap,
      // rounding could leave a tiny remainder and cost one more step, darkening fog and clouds
      // further than planned.
      if (brightness - brightnessMin < brightnessInc * 0.5f) brightness = brightnessMin;
      WriteBrightness();
      skyboxBlend += skyboxBlendInc;
      WriteSkyBlend();
      fogDim += fogInc;
      cloudDim += cloudInc;
      ApplyFog();
      ApplyClouds();
    } else {
      // Reached one step after the minimum, so nightDuration counts from full darkness and not
      // from the start of dusk.
      dayTime = now + nightDuration;
      nightTime = -1;
      // Any draw but 0 gives snow.
      nightMode = engine::Random::Range(0, 3) != 0 ? Weather::Snow : Weather::Rain;
      // When night falls inside a tunnel only the flag is set; the tunnel block further down
      // starts the weather once the car is out. The same block takes over if the flag was already
      // set.
      if (car && car->isTunnel)
        doingTunnel = true;
      else if (!doingTunnel)
        WeatherOn();
    }
  } else if (dayTime > 0 && now > dayTime) {
    // Dawn mirrors dusk. IsNight turns false at the first brighter step, long before the fade is
    // over.
    if (brightness < brightnessIni) {
      brightness += brightnessInc;
      if (brightnessIni - brightness < brightnessInc * 0.5f) brightness = brightnessIni;
      WriteBrightness();
      skyboxBlend = std::max(0.0f, skyboxBlend - skyboxBlendInc);
      WriteSkyBlend();
      // Rain or snow lasts into dawn and ends near full light: with 2.78 and 0.5 it stops once
      // brightness passes 2.28.
      if (brightness > brightnessIni - partFactor) WeatherOff();
      fogDim = std::max(0.0f, fogDim - fogInc);
      cloudDim = std::max(0.0f, cloudDim - cloudInc);
      ApplyFog();
      ApplyClouds();
    } else {
      // The dimming ends exactly where it began: the sky's own colours.
      skyboxBlend = fogDim = cloudDim = 0;
      WriteSkyBlend();
      ApplyFog();
      ApplyClouds();
      dayTime = -1;
      nightTime = now + dayDuration;
    }
  }
  if (gc && car) {
    // Entering a tunnel at night hides the weather and records it in doingTunnel. Leaving by night
    // brings the weather back; if day has begun meanwhile, the flag is dropped and nothing
    // restarts.
    if (IsNight() && car->isTunnel && !doingTunnel) {
      WeatherOff();
      doingTunnel = true;
    } else if (doingTunnel) {
      if (!IsNight()) {
        doingTunnel = false;
      } else if (!car->isTunnel) {
        WeatherOn();
        doingTunnel = false;
      }
    }
  }
  if (IsNight() && GUIController::instance && !PanelPlay()) {
    if (PanelIni())
      SoundManager::Play("Rain");
    else
      SoundManager::Stop("Rain");
  }
  // WriteBrightness runs only during fades, so a panel opened between them would keep the old
  // look. Writing here at each step outside the run corrects that, with day brightness for the
  // reward panel too.
  if (GUIController::instance && !PanelPlay()) {
    const bool dayLook = !PanelIni() || GUIController::instance->IsPanelReward();
    for (const auto& m : materials)
      if (m) m->SetFloat("_Brightness", dayLook ? brightnessIni : brightness);
  }
}

void SettingMaterial::ThunderSound() {
  PatternSystem* track = PatternSystem::Instance();
  if (!track || !track->loadingComplete) return;
  GameController* gc = Director();
  const float now = Now();
  // Counts the seconds the lightning has been visible and starts over once 30 is reached or it is
  // hidden.
  if (gc && Shown(gc->lightningParticles) && lightningTime < 30)
    lightningTime += now - lastTime;
  else
    lightningTime = 0;
  const int second = static_cast<int>(lightningTime);
  // Steps of 0.1 s hit the same whole second about ten times; the one-second gap lets a single
  // thunder through for each.
  if ((second == 1 || second == 11 || second == 20 || second == 22) && now - lastLightningTime > 1.0f) {
    lastLightningTime = now;
    if (PanelIni() || PanelPlay()) SoundManager::Play("Thunder");
  }
  // Updated even while no lightning shows, or the first visible step would add the whole dark gap
  // to lightningTime.
  lastTime = now;
}

// ---- weather ------------------------------------------------------------------------------------

void SettingMaterial::WeatherOn() {
  // Picks rain or snow by nightMode; the lightning and the rain sound accompany both.
  EnableWeather();
  if (GameController* gc = Director()) Show(gc->lightningParticles, true);
  SoundManager::Play("Rain");
}

void SettingMaterial::WeatherOff() {
  if (GameController* gc = Director()) {
    Show(gc->rainParticles, false);
    Show(gc->snowParticles, false);
    Show(gc->lightningParticles, false);
  }
  SoundManager::Stop("Rain");
}

void SettingMaterial::EnableWeather() {
  GameController* gc = Director();
  if (!gc || !IsNight()) return;
  const bool snow = nightMode == Weather::Snow;
  Show(gc->rainParticles, !snow);
  Show(gc->snowParticles, snow);
}

// Unlike WeatherOff, leaves the lightning and the rain sound running.
void SettingMaterial::DisableWeather() {
  if (GameController* gc = Director()) {
    Show(gc->rainParticles, false);
    Show(gc->snowParticles, false);
  }
}

// Hides rain and snow for 0.2 s of engine time, then shows what the night calls for. EnableWeather
// checks IsNight again, so nothing appears by day.
engine::Routine SettingMaterial::SmoothStartWeather() {
  DisableWeather();
  const float until = Now() + 0.2f;
  while (Now() < until) co_await engine::NextFrame();
  EnableWeather();
}

// Sets only the local z, to 15 here and 10 in SnowNormal; x and y are kept.
void SettingMaterial::SnowMoving() {
  GameController* gc = Director();
  if (!gc || !gc->snowParticles) return;
  glm::vec3 p = gc->snowParticles->transform()->localPosition();
  gc->snowParticles->transform()->SetLocalPosition({p.x, p.y, 15});
}

void SettingMaterial::SnowNormal() {
  GameController* gc = Director();
  if (!gc || !gc->snowParticles) return;
  glm::vec3 p = gc->snowParticles->transform()->localPosition();
  gc->snowParticles->transform()->SetLocalPosition({p.x, p.y, 10});
}

Controller* SettingMaterial::PlayerCar() {
  GameController* gc = Director();
  return gc ? gc->GetPlayerController() : nullptr;
}

// ---- materials loaded while the game runs ---------------------------------------------------------

void SettingMaterial::LoadTemporalMaterial(const std::string& resourcesPath) {
  // A path already in the list is not loaded or added again, so one unload is enough to remove it.
  for (const auto& t : temporalMaterials)
    if (t.ResourcesPath == resourcesPath) return;
  engine::MaterialPtr m = engine::Materials::Load(resourcesPath);
  // All five street values, not only the bend and brightness: a material loaded after the
  // first frame would otherwise draw with no bend distance.
  WriteAll(m);
  temporalMaterials.push_back({resourcesPath, m});
}

void SettingMaterial::UnloadTemporalMaterial(const std::string& resourcesPath) {
  auto it = std::find_if(temporalMaterials.begin(), temporalMaterials.end(),
                         [&](const TemporalMaterial& t) { return t.ResourcesPath == resourcesPath; });
  if (it != temporalMaterials.end()) temporalMaterials.erase(it);
}

}  // namespace game
