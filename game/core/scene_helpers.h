// Small components an editor puts on scene objects: keep an object through the scene change,
// hide objects a build does not want, show the version, and the debug panel's buttons.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

// Marks its object to survive the change from the loader scene to the play scene.
class PersistentObjectTrhoughScenes : public engine::Component {
 public:
  void Start() override;
};

class DisableOnAndroid : public engine::Component {
 public:
  void Start() override;
};

class HideOnProductionBuild : public engine::Component {
 public:
  void Start() override;
};

// The application version in the label of its object.
class TextVersion : public engine::Component {
 public:
  void Start() override;
};

class DebugController : public engine::Component {
 public:
  engine::Ref<engine::Label> currentLanguageLabel;

  static void RegisterHandlers();
  // The language after `current` in `languages`, back to the first after the last.
  static std::string NextLanguage(const std::vector<std::string>& languages, const std::string& current);

  void OpenAdTest();
  void ResetData();
  void ChangeLanguage();
  void Reload();

  void Start() override;

 private:
  void ShowLanguage();
};

}  // namespace game
