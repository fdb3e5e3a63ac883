// GUIResolution: the device profile that sizes the 2D UI. The profile is chosen from the screen
// size (an exact match, also rotated when allowed, else the nearest aspect; ties keep the earlier
// profile) and chosen again whenever the window is resized. The UI roots then get a fixed height
// of the profile's pixel size times its height.
// GUIRefresh fits the UI at its object's first frame; GUITextureResolution swaps a texture by
// the profile's name.
// The profiles come from assets/screen_profiles.json; a bad file falls back to one 16:9 profile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class Texture;
class TextureWidget;
class UIRoot;
}  // namespace engine

namespace game {

class GUIResolution : public engine::Component {
 public:
  struct Device {
    std::string name;
    int width = 0;   // px
    int height = 0;  // px
    float pixelSize = 0;  // UI root px per profile px
  };

  static GUIResolution* instance;
  // The live instance, made (with the shipped profiles) when there is none.
  static GUIResolution* Instance();

  // The profile file read at creation (a path; empty: the shipped one in the assets folder).
  static std::string profilesPath;

  std::vector<Device> deviceList;
  int device = -1;  // index in deviceList, -1 while none
  bool useForBothLandscapePortrait = false;

  // ---- the rules (pure)
  // The profile index for a screen; -1 for an empty list.
  static int ChooseDevice(const std::vector<Device>& list, int screenWidth, int screenHeight, bool bothOrientations);
  // The UI root height for a profile on a screen.
  static int RootHeight(const Device& d, int screenWidth, int screenHeight, bool bothOrientations);
  // Reads a profile file: {"useForBothLandscapePortrait": bool, "devices": [{name, width, height,
  // pixelSize}]}. At least one profile, each with a name, a size and a pixel size above 0; any
  // fault logs an error and answers false, leaving the outputs unchanged.
  static bool LoadProfiles(const std::string& path, std::vector<Device>* list, bool* bothOrientations);
  // The built-in profile used when the file is bad: 1280x720 at pixel size 1.
  static Device DefaultDevice();

  // ---- use
  // The chosen profile, null while none.
  const Device* GetDevice() const;
  // The chosen profile's name, "" while none.
  static std::string DeviceName();
  // Chooses the profile for this screen size and fits every UI root to it.
  void Choose(int screenWidth, int screenHeight);
  // Reads the profiles when none are set, then chooses for the current screen (at creation; the
  // screens' builder calls it before its first layout, as a scene load defers creation).
  void Prepare();
  // Fits the UI roots to the chosen profile, then refreshes every GUITextureResolution under go.
  void RefreshPanel(engine::GameObject* go);
  // Fits one root (also one made during a scene load, which is not live yet).
  void FitRoot(engine::UIRoot* root) const;

  void Awake() override;
  void Update() override;  // a resized window chooses again
  void OnDestroy() override;

 private:
  glm::ivec2 chosenFor_{-1, -1};
};

// Fits the UI at its object's first frame.
class GUIRefresh : public engine::Component {
 public:
  void Start() override;
};

// The texture of the texture widget on its object, by the chosen profile.
class GUITextureResolution : public engine::Component {
 public:
  std::shared_ptr<engine::Texture> ipad, iphone;
  engine::TextureWidget* texture = nullptr;
  const GUIResolution::Device* device = nullptr;
  bool init = false;

  void Refresh();
  void Start() override { Refresh(); }
};

}  // namespace game
