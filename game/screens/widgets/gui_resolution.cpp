/*
 * Picks the device profile that best fits the screen and gives every UI root a fixed height
 * derived from it. Profiles are read once, from JSON or the built-in fallback, and a change of
 * screen size runs only the choice again. Choose stores the size and the device index first, and
 * fitting the roots and swapping the textures then read both. The object outlives scene loads, so
 * a panel that appears later has itself refreshed through GUIRefresh.
 */
#include "game/screens/widgets/gui_resolution.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/texture_widget.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_root.h"
#include "game/screens/gui_controller.h"

namespace game {

using engine::Log;
using engine::Str;

namespace {
constexpr const char* kProfilesFile = "screen_profiles.json";
// A screen whose aspect is this close to the profile's counts as the profile's orientation.
constexpr float kSameAspect = 0.01f;

// A height of 0 gives aspect 0 instead of a division by zero.
float Aspect(float w, float h) { return h > 0 ? w / h : 0.0f; }
}  // namespace

GUIResolution* GUIResolution::instance = nullptr;
// When empty, the profile file in the assets folder is used.
std::string GUIResolution::profilesPath;

GUIResolution* GUIResolution::Instance() {
  // During a scene load Awake waits for the load's end; the instance is known at once.
  if (!instance) instance = engine::GameObject::Create("GUIResolution")->AddComponent<GUIResolution>();
  return instance;
}

// An exact size match wins over any aspect; otherwise the closest aspect is taken, and the earlier
// entry on a tie. For a 1920x1080 screen, 1280x720 differs by 0 and 960x640 by about 0.28, so the
// first is chosen. With both set, each profile is also tried turned on its side. An empty list
// gives -1.
int GUIResolution::ChooseDevice(const std::vector<Device>& list, int w, int h, bool both) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Device& d = list[i];
    if ((d.width == w && d.height == h) || (both && d.width == h && d.height == w)) return static_cast<int>(i);
  }
  const float screen = Aspect(static_cast<float>(w), static_cast<float>(h));
  int best = -1;
  float bestDiff = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const Device& d = list[i];
    float diff = std::fabs(screen - Aspect(static_cast<float>(d.width), static_cast<float>(d.height)));
    if (both) diff = std::min(diff, std::fabs(screen - Aspect(static_cast<float>(d.height), static_cast<float>(d.width))));
    if (best < 0 || diff < bestDiff) {
      best = static_cast<int>(i);
      bestDiff = diff;
    }
  }
  return best;
}

// For a 640x960 profile with pixelSize 1 on a 960x640 screen, the aspects 1.5 and 0.67 differ, so
// with both set the profile's width, 640, becomes the height. Without both it stays 960. The
// result is cut to a whole number.
int GUIResolution::RootHeight(const Device& d, int w, int h, bool both) {
  float side = static_cast<float>(d.height);
  const float screen = Aspect(static_cast<float>(w), static_cast<float>(h));
  if (both && std::fabs(screen - Aspect(static_cast<float>(d.width), static_cast<float>(d.height))) > kSameAspect)
    side = static_cast<float>(d.width);
  return static_cast<int>(d.pixelSize * side);
}

GUIResolution::Device GUIResolution::DefaultDevice() { return {"Desktop16x9", 1280, 720, 1.0f}; }

// The outputs are written only after the whole file has passed, so a failure leaves the caller's
// list and flag untouched. One bad entry rejects the whole file.
bool GUIResolution::LoadProfiles(const std::string& path, std::vector<Device>* list, bool* both) {
  std::ifstream in(path);
  // Parsing with exceptions off yields a discarded value for bad input, which the check below
  // catches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  auto fail = [&](const std::string& why) {
    Log::Error(Str("screen profiles: ", path, " ", why, "; using the built-in 16:9 profile"));
    return false;
  };
  if (!in || j.is_discarded() || !j.is_object()) return fail("is missing or not valid JSON");
  const auto devices = j.find("devices");
  if (devices == j.end() || !devices->is_array() || devices->empty()) return fail("holds no device profile");
  std::vector<Device> read;
  for (const nlohmann::json& e : *devices) {
    Device d;
    // A missing key reads as a null value and so fails its type test instead of throwing.
    if (!e.is_object() || !e.value("name", nlohmann::json()).is_string() || !e.value("width", nlohmann::json()).is_number_integer() ||
        !e.value("height", nlohmann::json()).is_number_integer() || !e.value("pixelSize", nlohmann::json()).is_number())
      return fail(Str("has a profile without a name, width, height and pixelSize (entry ", read.size(), ")"));
    d.name = e["name"].get<std::string>();
    d.width = e["width"].get<int>();
    d.height = e["height"].get<int>();
    d.pixelSize = e["pixelSize"].get<float>();
    // Written as a negated comparison so that NaN is refused too. RootHeight can still be cut to 0
    // with positive values: height 720 with pixelSize 0.001 gives 0.72.
    if (d.width <= 0 || d.height <= 0 || !(d.pixelSize > 0) || RootHeight(d, d.width, d.height, false) <= 0)
      return fail(Str("has a profile \"", d.name, "\" whose size or pixel size is not above 0"));
    read.push_back(d);
  }
  // The flag is optional and counts as false when absent.
  const auto flag = j.find("useForBothLandscapePortrait");
  if (flag != j.end() && !flag->is_boolean()) return fail("has a useForBothLandscapePortrait that is not true or false");
  *list = std::move(read);
  *both = flag != j.end() && flag->get<bool>();
  return true;
}

const GUIResolution::Device* GUIResolution::GetDevice() const {
  // Gives null for the -1 of an empty list. The pointer refers into deviceList, so it holds only
  // while that list is unchanged.
  return device >= 0 && device < static_cast<int>(deviceList.size()) ? &deviceList[static_cast<size_t>(device)] : nullptr;
}

std::string GUIResolution::DeviceName() {
  // Reads instance directly, so asking for the name does not create the object.
  const Device* d = instance ? instance->GetDevice() : nullptr;
  return d ? d->name : std::string();
}

void GUIResolution::Awake() {
  // A second copy removes itself before it loads profiles. Instance() may already have stored this
  // very object, hence the second test.
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  Prepare();
}

void GUIResolution::Prepare() {
  // Profiles already loaded are kept; the fallback ensures that there is at least one to choose
  // from.
  if (deviceList.empty() &&
      !LoadProfiles(profilesPath.empty() ? engine::Platform::AssetsFolder() + kProfilesFile : profilesPath, &deviceList,
                    &useForBothLandscapePortrait))
    deviceList = {DefaultDevice()};
  glm::ivec2 s = engine::Renderer::screenSize();
  Choose(s.x, s.y);
}

void GUIResolution::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GUIResolution::Update() {
  glm::ivec2 s = engine::Renderer::screenSize();
  // The layout work below runs only when the size has changed since the last choice.
  if (s == chosenFor_) return;
  Choose(s.x, s.y);
  // The slide tweens hold places of the old layout: lay out at the new shape and take them again.
  engine::UI::LayoutNow();
  if (GUIController::instance) GUIController::instance->InitTweenPlaces();
}

void GUIResolution::Choose(int w, int h) {
  // Must be set before the panels are refreshed, since FitRoot computes the height from it.
  chosenFor_ = {w, h};
  device = ChooseDevice(deviceList, w, h, useForBothLandscapePortrait);
  for (engine::UIRoot* root : engine::UIRoot::all()) RefreshPanel(root->gameObject());
}

void GUIResolution::FitRoot(engine::UIRoot* root) const {
  const Device* d = GetDevice();
  if (!d || !root) return;
  root->scaling = engine::UIScaling::FixedHeight;
  // Minimum and maximum are set equal to the manual height, leaving no range between them.
  root->manualHeight = root->minimumHeight = root->maximumHeight =
      static_cast<float>(RootHeight(*d, chosenFor_.x, chosenFor_.y, useForBothLandscapePortrait));
}

// Fits every root whatever go is, then swaps the textures below go; a null go means roots only.
void GUIResolution::RefreshPanel(engine::GameObject* go) {
  if (const Device* d = GetDevice(); d && engine::UIRoot::all().empty())
    Log::Info(Str("GUIResolution: no UI root; the manual height will be set to ",
                  RootHeight(*d, chosenFor_.x, chosenFor_.y, useForBothLandscapePortrait)));
  for (engine::UIRoot* root : engine::UIRoot::all()) FitRoot(root);
  if (go)
    for (GUITextureResolution* t : go->GetComponentsInChildren<GUITextureResolution>(true)) t->Refresh();
}

// Instance() creates the resolution object if this panel is the first to need it.
void GUIRefresh::Start() { GUIResolution::Instance()->RefreshPanel(gameObject()); }

void GUITextureResolution::Refresh() {
  // The texture widget is looked up once, even if there is none.
  if (!init) {
    texture = GetComponent<engine::TextureWidget>();
    init = true;
  }
  // With no resolution object or no device the ipad texture is used, as for every name other than
  // the two tested below.
  device = GUIResolution::instance ? GUIResolution::instance->GetDevice() : nullptr;
  const bool phone = device && (device->name == "iPhone4" || device->name == "iPhone5");
  if (texture) texture->texture = phone ? iphone : ipad;
}

}  // namespace game
