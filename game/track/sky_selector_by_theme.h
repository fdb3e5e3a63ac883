// The sky of the district: its fog colour and its skybox faces, switched when the car enters
// a tunnel (the district changes far ahead, out of sight, while the street is laid).
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace game {

class Controller;

class SkySelectorByTheme : public engine::Component {
 public:
  struct SkySettings {
    glm::vec4 skyColor{0.6f, 0.7f, 0.85f, 1.0f};  // the fog colour of that sky
    std::shared_ptr<engine::Texture> skyboxTexture;  // one texture for all six faces
    // The faces of the night sky, faded in by the skybox's night blend (null: the day faces).
    std::shared_ptr<engine::Texture> nightTexture;
  };

  engine::MaterialPtr skyboxMaterial;
  SkySettings defaultSkySettings;
  std::vector<SkySettings> skySettingsByTheme;
  float fogColorChangeTimeInSeconds = 0;
  SkySettings currentSkySettings;

  const SkySettings& SettingsOf(int theme) const;

  void Start() override;
  void OnDestroy() override;

  void initSkySettings();
  void changeSkySettingsIfNeeded();

 private:
  void OnPlay();
  void OnPlayerUsedSaveMe();
  void Subscribe();
  void Unsubscribe();
  void SetFaces(const SkySettings& s);
  engine::Routine ChangeFog(glm::vec4 from, glm::vec4 to);

  // What this is subscribed to (any may go first when the scene is torn down).
  engine::Ref<Controller> car_;
  engine::Ref<engine::Component> track_, director_;
};

}  // namespace game
