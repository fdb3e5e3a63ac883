// BoosterTimerViewController: the run's two booster timer bars, one for the nitro sprint and one
// for the other timed boosters (magnet, shield, multipliers). Each bar drains with the player
// car's remaining time, which the car counts down by the frame time, so the bars run true at
// any frame rate. A picked-up booster names its kind first, which picks the bar's icon and spark.
// Outside a scene (race tests) Instance() gives a bare one without widgets.
// Depends on engine/ui, game/race (the player car), game/track (item kinds), game/screens.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "game/track/item.h"

namespace engine {
class GameObject;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace game {

class BoosterTimerViewController : public engine::Component {
 public:
  struct BoosterTimerElements {
    Item::TypeItem typeItem = Item::TypeItem::Null;
    std::string iconName, multiplierIconName;  // atlas sprites; an empty name shows none
    std::string spark;                         // the spark's sprite; empty: no spark
  };

  // ---- scene references
  std::vector<BoosterTimerElements> boosterTimerElements;
  engine::Ref<engine::ProgressBar> sprintBar, boosterBar;
  engine::Ref<engine::Sprite> sprintIcon, sprintIconMultiplier, boosterIcon, boosterIconMultiplier;
  engine::Ref<engine::Sprite> sprintSpark, boosterSpark;

  // ---- state (reset when a bar's timer ends)
  std::unordered_map<int, BoosterTimerElements> boosterTimerElementsDictionary;  // by item kind
  const BoosterTimerElements* currentBooster = nullptr;  // the entry the next bar to start shows
  bool nitroEnable = false, boosterEnabled = false;
  float nitroTime = 0, boosterTime = 0;  // s: the longest remaining time seen since the bar appeared

  static BoosterTimerViewController* instance;
  static BoosterTimerViewController* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ChangeIcon(Item::TypeItem typeItem);
  void OpenPanelPlay();
  void StartPlaying();
  void DisableTween(engine::GameObject* tween);

 private:
  void UpdateNitro();
  void UpdateBooster();
  void Appear(engine::ProgressBar* bar, engine::Sprite* icon, engine::Sprite* iconMultiplier, engine::Sprite* spark);
  static void SetSpark(const BoosterTimerElements* entry, engine::Sprite* spark);
  static void ShowItemBar(engine::ProgressBar* bar, engine::Sprite* icon);
  static void HideItemBar(engine::ProgressBar* bar, engine::Sprite* icon);
  static void ResetSpark(engine::Sprite* spark);
  void BuildDictionary();
};

}  // namespace game
