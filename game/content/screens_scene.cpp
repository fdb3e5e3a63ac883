#include "game/content/screens_scene.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/content/layers.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/core/camera_manager.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/screens/gui_wait.h"
#include "game/screens/widgets/gui_resolution.h"

namespace game {

GUIController* BuildScreens() {
  engine::UI::Install();
  GUICallbacks::RegisterHandlers();

  engine::UIRootDef def;
  def.name = "GUI";
  def.manualHeight = screens_kit::kVirtualHeight;
  def.layer = layers::UI;
  def.layer3D = layers::UI3D;
  engine::UIRoot* root = engine::UIRoot::Create(def);
  // The window's device profile sets the root's height before anything is laid out on it.
  GUIResolution* resolution = GUIResolution::Instance();
  resolution->Prepare();
  resolution->FitRoot(root);

  ScreensBuild b;
  b.root = root;
  b.gui = engine::GameObject::Create("GUIController")->AddComponent<GUIController>();
  b.handlers = engine::GameObject::Create("GUICallbacks");
  b.handlers->AddComponent<GUICallbacks>();
  b.wait = engine::GameObject::Create("GUIWait")->AddComponent<GUIWait>();

  // The UI camera yields the banner's band (the ads manager tells it when).
  root->camera()->gameObject()->AddComponent<CameraManager>();
  b.gui->cameraGUI = root->camera();
  b.gui->cameraGUI3D = root->camera3D();
  b.gui->guiWait = b.wait;
  b.wait->cameraGUI = root->camera();
  b.wait->cameraGUI3D = root->camera3D();

  BuildHomeScreens(b);
  BuildMenuScreens(b);
  BuildRunScreens(b);
  BuildEndScreens(b);
  BuildOverlays(b);
  BuildLinkNotice(b);
  BuildAdOverlay();
  // Every root (the ad overlay's too) from the first frame on.
  root->gameObject()->AddComponent<GUIRefresh>();
  engine::UI::LayoutNow();
  return b.gui;
}

}  // namespace game
