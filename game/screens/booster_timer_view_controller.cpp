/*
 * Compares the player car's remaining sprint and booster times with two flags each frame, and so
 * finds the moments a bar must appear, drain or go. Pick-ups call ChangeIcon to choose the entry
 * in currentBooster, which Appear then uses for the look of the starting bar. The nitro bar is
 * handled before the booster bar, and each passes its flag to the slot layout so that two bars can
 * share the space. StartPlaying clears both bars for a new run.
 */
#include "game/screens/booster_timer_view_controller.h"

#include <algorithm>

#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"
#include "game/screens/power_up_display_controller.h"

namespace game {

BoosterTimerViewController* BoosterTimerViewController::instance = nullptr;

BoosterTimerViewController* BoosterTimerViewController::Instance() {
  if (instance) return instance;
  // A single fallback kept for the life of the program; its widget references are empty, which is
  // why the methods test each widget before use.
  static BoosterTimerViewController bare;
  return &bare;
}

namespace {

bool Shown(const engine::Sprite* s) { return s && s->gameObject()->activeSelf(); }

// An empty name also deactivates the object, so one call both sets and hides an icon.
void SetSprite(engine::Sprite* s, const std::string& name) {
  if (!s) return;
  s->spriteName = name;
  s->gameObject()->SetActive(!name.empty());
}

}  // namespace

void BoosterTimerViewController::Awake() {
  instance = this;
  // Stops the spark animations from running by themselves; SetSpark enables them when a bar
  // appears.
  for (engine::Sprite* spark : {sprintSpark.get(), boosterSpark.get()})
    if (spark)
      for (engine::Tween* t : spark->gameObject()->GetComponents<engine::Tween>()) t->SetEnabled(false);
}

void BoosterTimerViewController::Start() { BuildDictionary(); }

void BoosterTimerViewController::OnDestroy() {
  // Cleared only by the current holder, so an older controller going away does not unset a newer
  // one.
  if (instance == this) instance = nullptr;
}

// Runs from several places because a bar or a pick-up may need the entries before Start. Once
// filled, the dictionary is left alone, so currentBooster can point into it; erasing entries would
// leave that pointer dangling.
void BoosterTimerViewController::BuildDictionary() {
  if (!boosterTimerElementsDictionary.empty()) return;
  for (const BoosterTimerElements& e : boosterTimerElements)
    boosterTimerElementsDictionary.emplace(static_cast<int>(e.typeItem), e);  // first entry of a kind wins
}

void BoosterTimerViewController::Update() {
  UpdateNitro();
  UpdateBooster();
}

// ---- the two bars --------------------------------------------------------------------------------

void BoosterTimerViewController::UpdateNitro() {
  GameController* gc = GameController::instace;
  Controller* car = gc ? gc->GetPlayerController() : nullptr;
  PowerUpDisplayController* slots = PowerUpDisplayController::Instance();
  if (car && car->IsSprintActive()) {
    if (nitroEnable) {
      // A stacked sprint lengthens the bar's scale: it jumps back to full and drains slower.
      nitroTime = std::max(nitroTime, car->sprintTime);
      // With 6 s picked up and 3 s left the bar stands at 0.5. If a second sprint raises the time
      // to 9 s, nitroTime becomes 9 and the bar is full again.
      if (sprintBar) sprintBar->SetValue(car->sprintTime / nitroTime);
      return;
    }
    // Tells the layout whether the booster bar is already up. When both timers start in one frame,
    // nitro is placed first and the booster then finds nitroEnable set.
    slots->SetNitroTimerPosition(boosterEnabled);
    nitroEnable = true;
    nitroTime = car->sprintTime;
    BuildDictionary();
    auto it = boosterTimerElementsDictionary.find(static_cast<int>(Item::TypeItem::ItemSprint));
    // The sprint looks up its own entry, so its bar does not depend on an earlier ChangeIcon.
    currentBooster = it == boosterTimerElementsDictionary.end() ? nullptr : &it->second;
    Appear(sprintBar.get(), sprintIcon.get(), sprintIconMultiplier.get(), sprintSpark.get());
  } else if (nitroEnable) {
    nitroTime = 0;
    if (sprintBar) sprintBar->SetValue(0);
    nitroEnable = false;
    HideItemBar(sprintBar.get(), sprintIcon.get());
    // The booster timer moves to the top anchor now that the nitro bar has left.
    PowerUpDisplayController::SetPowerUpInPosition(slots->boosterTimer.get(), slots->boosterTimerTopAnchor);
  }
}

// Works like UpdateNitro, but one bar serves the other timed kinds, so its look comes from
// whatever currentBooster holds when the bar starts.
void BoosterTimerViewController::UpdateBooster() {
  GameController* gc = GameController::instace;
  Controller* car = gc ? gc->GetPlayerController() : nullptr;
  PowerUpDisplayController* slots = PowerUpDisplayController::Instance();
  if (car && car->boosterTime > 0) {
    if (boosterEnabled) {
      // The scale only grows while the bar is up, which keeps the ratio at 1 or below.
      boosterTime = std::max(boosterTime, car->boosterTime);
      if (boosterBar) boosterBar->SetValue(car->boosterTime / boosterTime);
      return;
    }
    slots->SetBoosterTimerPosition(nitroEnable);
    boosterEnabled = true;
    boosterTime = car->boosterTime;
    Appear(boosterBar.get(), boosterIcon.get(), boosterIconMultiplier.get(), boosterSpark.get());
  } else if (boosterEnabled) {
    boosterTime = 0;
    if (boosterBar) boosterBar->SetValue(0);
    boosterEnabled = false;
    HideItemBar(boosterBar.get(), boosterIcon.get());
    // The nitro timer takes the same top anchor, so whichever bar remains sits at the top.
    PowerUpDisplayController::SetPowerUpInPosition(slots->nitroTimer.get(), slots->boosterTimerTopAnchor);
  }
}

// A bar comes up with the current entry's look; a kind without an entry shows no icon or spark.
void BoosterTimerViewController::Appear(engine::ProgressBar* bar, engine::Sprite* icon,
                                        engine::Sprite* iconMultiplier, engine::Sprite* spark) {
  SetSpark(currentBooster, spark);
  if (currentBooster) {
    if (icon) icon->spriteName = currentBooster->iconName;
    SetSprite(iconMultiplier, currentBooster->multiplierIconName);
  } else {
    SetSprite(iconMultiplier, "");
  }
  if (bar) bar->SetValue(1);
  // Without an entry the bar's value is set but its sprites are not switched on.
  if (currentBooster) ShowItemBar(bar, icon);
}

void BoosterTimerViewController::SetSpark(const BoosterTimerElements* entry, engine::Sprite* spark) {
  if (!entry || entry->spark.empty() || !spark) return;
  spark->spriteName = entry->spark;
  spark->gameObject()->SetActive(true);
  for (engine::Tween* t : spark->gameObject()->GetComponents<engine::Tween>()) {
    // Rewound before being enabled, so a spark used earlier plays from its start again.
    t->ResetToBeginning();
    t->SetEnabled(true);
    t->PlayForward();
  }
}

void BoosterTimerViewController::ShowItemBar(engine::ProgressBar* bar, engine::Sprite* icon) {
  // The icon's active state stands for the whole bar's visibility. A bar already shown is left
  // alone, so its scale animation does not restart.
  if (!bar || !icon || Shown(icon)) return;
  for (engine::Sprite* s : bar->gameObject()->GetComponentsInChildren<engine::Sprite>(true)) s->SetEnabled(true);
  icon->gameObject()->SetActive(true);
  for (engine::Tween* t : icon->gameObject()->GetComponents<engine::TweenScale>()) {
    t->ResetToBeginning();
    t->SetEnabled(true);
    t->PlayForward();
  }
}

void BoosterTimerViewController::HideItemBar(engine::ProgressBar* bar, engine::Sprite* icon) {
  if (!bar || !icon || !Shown(icon)) return;
  // Switches off the sprite components and not the bar's object; ShowItemBar switches the same
  // ones back on.
  for (engine::Sprite* s : bar->gameObject()->GetComponentsInChildren<engine::Sprite>(true)) s->SetEnabled(false);
  icon->gameObject()->SetActive(false);
}

// ---- calls from the pick-ups and the screen manager ----------------------------------------------

void BoosterTimerViewController::ChangeIcon(Item::TypeItem typeItem) {
  BuildDictionary();
  auto it = boosterTimerElementsDictionary.find(static_cast<int>(typeItem));
  currentBooster = it == boosterTimerElementsDictionary.end() ? nullptr : &it->second;
}

void BoosterTimerViewController::ResetSpark(engine::Sprite* spark) {
  if (!spark) return;
  for (engine::Tween* t : spark->gameObject()->GetComponents<engine::Tween>()) {
    t->ResetToBeginning();
    // Applies the starting pose right away, before the tween is disabled and can no longer do so
    // itself.
    t->Sample(0);
    t->SetEnabled(false);
  }
  spark->gameObject()->SetActive(false);
}

void BoosterTimerViewController::OpenPanelPlay() {
  ResetSpark(sprintSpark.get());
  ResetSpark(boosterSpark.get());
}

void BoosterTimerViewController::StartPlaying() {
  HideItemBar(sprintBar.get(), sprintIcon.get());
  HideItemBar(boosterBar.get(), boosterIcon.get());
  // With the flags down, a timer that is running on the next Update counts as new and goes through
  // Appear again.
  nitroEnable = boosterEnabled = false;
  nitroTime = boosterTime = 0;
}

void BoosterTimerViewController::DisableTween(engine::GameObject* tween) {
  if (tween)
    for (engine::Tween* t : tween->GetComponents<engine::Tween>()) t->SetEnabled(false);
}

}  // namespace game
