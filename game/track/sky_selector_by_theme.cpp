/*
 * Follows the district with the fog colour and the skybox textures. Start subscribes to the track
 * and the game controller for the component's life, while the car's events are taken up at each
 * play or revive and dropped at its death. Entering a tunnel leads to changeSkySettingsIfNeeded,
 * which compares the district's settings with currentSkySettings, fades the fog and swaps the
 * faces. Fog goes through SettingMaterial when there is one, so its night dimming stays on top.
 */
#include "game/track/sky_selector_by_theme.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"
#include "game/track/pattern_system.h"
#include "game/track/setting_material.h"

namespace game {

namespace {

void SetFog(const glm::vec4& c) {
  // Through the day and night cycle when there is one: it dims the sky's colour at night.
  if (SettingMaterial* sm = SettingMaterial::Instance())
    sm->SetSkyColor(c);
  else
    engine::RenderSettings::SetFogColor(glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)));
}

// Returns the undimmed colour, because the fade feeds its result back through SetSkyColor;
// starting from the visible fog would darken it twice at night.
glm::vec4 FogNow() {
  if (SettingMaterial* sm = SettingMaterial::Instance()) return sm->SkyColor();
  return engine::RenderSettings::fogColor();
}

}  // namespace

// A theme below 0 or past the end of the list gets the default settings.
const SkySelectorByTheme::SkySettings& SkySelectorByTheme::SettingsOf(int theme) const {
  if (theme >= 0 && theme < static_cast<int>(skySettingsByTheme.size())) return skySettingsByTheme[theme];
  return defaultSkySettings;
}

void SkySelectorByTheme::Start() {
  // Once for the component's life: a run start must not add these again.
  if (PatternSystem* track = PatternSystem::Instance()) {
    track->OnLoadingComplete.Add(this, &SkySelectorByTheme::initSkySettings);
    // Remembered so that OnDestroy unsubscribes from the very object used here, if it still
    // exists.
    track_ = track;
  }
  if (GameController* gc = GameController::Instance()) {
    gc->OnGameFinished.Add(this, &SkySelectorByTheme::initSkySettings);
    gc->OnPlayerUsedSaveMe.Add(this, &SkySelectorByTheme::OnPlayerUsedSaveMe);
    gc->OnPlay.Add(this, &SkySelectorByTheme::OnPlay);
    director_ = gc;
  }
  initSkySettings();
}

void SkySelectorByTheme::OnDestroy() {
  if (track_) static_cast<PatternSystem*>(track_.get())->OnLoadingComplete.RemoveAll(this);
  if (director_) {
    auto* gc = static_cast<GameController*>(director_.get());
    gc->OnGameFinished.RemoveAll(this);
    gc->OnPlayerUsedSaveMe.RemoveAll(this);
    gc->OnPlay.RemoveAll(this);
  }
  Unsubscribe();
}

void SkySelectorByTheme::initSkySettings() {
  // Goes straight to theme 0, with no fade, whatever district the track is in.
  currentSkySettings = SettingsOf(0);
  SetFog(currentSkySettings.skyColor);
  SetFaces(currentSkySettings);
}

void SkySelectorByTheme::OnPlay() { Subscribe(); }

void SkySelectorByTheme::OnPlayerUsedSaveMe() {
  // The car's death has dropped its events, so they are taken up again; the next call catches up
  // with a district changed meanwhile.
  Subscribe();
  changeSkySettingsIfNeeded();
}

// The car's events, each subscribed at most once (a revive or a new run re-subscribes).
void SkySelectorByTheme::Subscribe() {
  GameController* gc = GameController::Instance();
  Controller* car = gc ? gc->GetPlayerController() : nullptr;
  // A different car, or none, first releases the old one's events.
  if (car_.get() != car) Unsubscribe();
  if (!car) return;
  car_ = car;
  car->OnEnterTunnel.Remove(this, &SkySelectorByTheme::changeSkySettingsIfNeeded);
  car->OnEnterTunnel.Add(this, &SkySelectorByTheme::changeSkySettingsIfNeeded);
  car->OnPlayerDead.Remove(this, &SkySelectorByTheme::Unsubscribe);
  car->OnPlayerDead.Add(this, &SkySelectorByTheme::Unsubscribe);
}

void SkySelectorByTheme::Unsubscribe() {
  if (!car_) return;
  car_->OnEnterTunnel.Remove(this, &SkySelectorByTheme::changeSkySettingsIfNeeded);
  car_->OnPlayerDead.Remove(this, &SkySelectorByTheme::Unsubscribe);
  car_.reset();
}

void SkySelectorByTheme::changeSkySettingsIfNeeded() {
  PatternSystem* track = PatternSystem::Instance();
  const SkySettings& next = SettingsOf(track ? track->theme : 0);
  glm::vec4 d = next.skyColor - currentSkySettings.skyColor;
  // Compares the squared distance, so colours less than 0.00001 apart count as equal and start no
  // fade.
  if (glm::dot(d, d) >= 1e-10f) {
    // Two fades running together would both write the fog.
    StopRoutine("ChangeFog");
    StartRoutine("ChangeFog", ChangeFog(FogNow(), next.skyColor));
  }
  // Checking the front is enough, since SetFaces gives all six faces one texture.
  if (skyboxMaterial && skyboxMaterial->GetTexture("_FrontTex") != next.skyboxTexture) SetFaces(next);
  currentSkySettings = next;
}

void SkySelectorByTheme::SetFaces(const SkySettings& s) {
  if (!skyboxMaterial) return;
  for (const char* face : {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"})
    skyboxMaterial->SetTexture(face, s.skyboxTexture);
  skyboxMaterial->SetTexture("_NightTex", s.nightTexture);
}

engine::Routine SkySelectorByTheme::ChangeFog(glm::vec4 from, glm::vec4 to) {
  float left = fogColorChangeTimeInSeconds;
  while (left > 0) {
    left -= engine::Time::deltaTime;
    float f = fogColorChangeTimeInSeconds > 0 ? std::clamp(left / fogColorChangeTimeInSeconds, 0.0f, 1.0f) : 0.0f;
    // The share of the fade already done: with 2 s in total and 1.5 s left, f is 0.75 and p 0.25.
    // The last pass has left at or below 0, so p is 1 and the colour arrives at its target.
    float p = std::clamp(1.0f - f, 0.0f, 1.0f);
    SetFog(from + p * (to - from));
    co_await engine::NextFrame();
  }
}

}  // namespace game
