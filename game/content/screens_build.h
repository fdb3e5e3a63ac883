// Internal to the screens' scene builder: the parts, one per group of panels.
#pragma once

namespace engine {
class GameObject;
class UIRoot;
class Widget;
}  // namespace engine

namespace game {

class GUIController;
class GUIWait;

struct ScreensBuild {
  engine::UIRoot* root = nullptr;
  GUIController* gui = nullptr;
  GUIWait* wait = nullptr;
  engine::GameObject* handlers = nullptr;  // the object with GUICallbacks: every button's target
};

void BuildHomeScreens(const ScreensBuild& b);     // home, high score, options, news
void BuildOverlays(const ScreensBuild& b);        // blur scrim, dialog, wait
void BuildMenuScreens(const ScreensBuild& b);     // garage, missions, shop and the later screens
void BuildMissionTabs(const ScreensBuild& b);     // the mission screen's tab pages (after its frame)
void BuildRunScreens(const ScreensBuild& b);      // HUD, pause, power-ups, save-me
void BuildEndScreens(const ScreensBuild& b);      // record, mission group, reward, score
void AddProgressNotice(engine::Widget* home);
void BuildAdOverlay();                            // the ad and game-service stand-in screens     // the saved-progress notice of the home screen

}  // namespace game
