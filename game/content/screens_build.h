// Internal to the screens' scene builder: the parts, one per group of panels.
#pragma once

namespace engine {
class GameObject;
class UIRoot;
class Widget;
struct Template;
}  // namespace engine

namespace game {
namespace screens_kit {
struct ButtonDef;
}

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
void BuildPowerUpScreens(const ScreensBuild& b);  // consumables panel, charge counters, booster bars
void BuildRewardPanel(const ScreensBuild& b);     // the safe, daily and weekly reward panel
void BuildUpgradesTab(const ScreensBuild& b, engine::Widget* page);  // the garage's upgrade tab
const engine::Template* UpgradePipTemplate();     // one level pip of the upgrade rows
void AddProgressNotice(engine::Widget* home);
void AddCrossPromotion(const ScreensBuild& b, engine::Widget* home);  // the other games' row
// The garage's car and skin carousels, and the shop's consumables, safe and safe-contents pages.
void BuildGarageTabs(const ScreensBuild& b, engine::Widget* carPage, engine::Widget* skinPage);
void BuildShopTabs(const ScreensBuild& b, engine::Widget* consumPage, engine::Widget* boxPage,
                   engine::Widget* boxInfoPage);
void BuildAdOverlay();  // the ad and game-service stand-in screens
// The home screen's follow buttons (made like `like`, the contact button) and the reward burst.
void AddSocialButtons(const ScreensBuild& b, engine::Widget* home, const screens_kit::ButtonDef& like);
void BuildRateMe(const ScreensBuild& b);      // the rate-me prompt
void BuildLinkNotice(const ScreensBuild& b);  // the message when a page or mail could not be opened

}  // namespace game
