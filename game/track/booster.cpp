/*
 * Decides whether a crate appears on the road and which one of its child pick-ups it shows.
 * Booster::Enable hides the children, then tests the crate's cooldown, an appearance roll and a
 * weighted draw, and gives up at the first that fails. A success stamps the race time on both the
 * drawn kind and the crate's kind in the one BoosterManager, so one crate's appearance also holds
 * back others of its kind. The tracker has to be built before InitBoosterTimes can re-arm it for a
 * run.
 */
#include "game/track/booster.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/race/game_controller.h"
#include "game/track/booster_manager.h"

namespace game {

using engine::Log;
using engine::Str;

BoosterManager* BoosterManager::instance = nullptr;

namespace {

float RaceTime() { return GameController::instace ? GameController::instace->raceTime : 0.0f; }

// A kind the table does not list is never available; say so once per kind.
bool Listed(const BoosterManager* manager, Item::TypeItem kind) {
  if (manager && manager->HasEntry(kind)) return true;
  Log::ErrorOnce(Str("booster.nokey.", static_cast<int>(kind)),
                 Str("booster: the kind ", TypeItemName(kind), " (", static_cast<int>(kind),
                     ") has no cooldown entry", manager ? "" : " (no BoosterManager in the scene)", "; it is never shown"));
  return false;
}

}  // namespace

// ---- manager -----------------------------------------------------------------------------

void BoosterManager::Awake() {
  instance = this;
  BuildTracker();
}

void BoosterManager::Start() {
  instance = this;
  // A rebuild would reset every stamp to zero, so it happens here only if Awake has not done it.
  if (!built_) BuildTracker();
}

void BoosterManager::OnDestroy() {
  // Another manager may have claimed the pointer since; its claim must survive.
  if (instance == this) instance = nullptr;
}

void BoosterManager::BuildTracker() {
  boosterTimeTracker.clear();
  for (const BoosterCooldown& row : boosterMinCooldown) {
    if (boosterTimeTracker.count(row.itemType)) {
      Log::ErrorOnce(Str("booster.duplicate.", static_cast<int>(row.itemType)),
                     Str("booster: the cooldown table lists ", TypeItemName(row.itemType), " twice; the first row is kept"));
      continue;
    }
    boosterTimeTracker[row.itemType] = BoosterTimes{row.cooldown, 0};
  }
  built_ = true;
}

void BoosterManager::InitBoosterTimes() {
  BoosterManager* m = instance;
  if (!m) return;
  // A stamp of minus the cooldown makes the elapsed time race time plus cooldown, so these kinds
  // pass as soon as race time exceeds zero.
  for (auto& [kind, times] : m->boosterTimeTracker)
    times.timeSinceLastUsed = kind == Item::TypeItem::ItemBooster ? times.cooldown * 0.5f : -times.cooldown;
}

// The comparison is strict: with cooldown 20 and a stamp of 35, the kind is refused at 55 and
// allowed just after. Unlisted kinds are refused.
bool BoosterManager::IsAvailable(Item::TypeItem kind, float raceTime) const {
  auto it = boosterTimeTracker.find(kind);
  return it != boosterTimeTracker.end() && it->second.cooldown < raceTime - it->second.timeSinceLastUsed;
}

void BoosterManager::MarkUsed(Item::TypeItem kind, float raceTime) {
  auto it = boosterTimeTracker.find(kind);
  if (it != boosterTimeTracker.end()) it->second.timeSinceLastUsed = raceTime;
}

// ---- crate -------------------------------------------------------------------------------

void Booster::DisableAllObjects() {
  for (const TypeProbability& entry : boosterTypeProbabilities)
    if (entry.item) entry.item->SetItemActive(false);
}

bool Booster::CheckTime() const {
  BoosterManager* m = BoosterManager::Instance();
  return Listed(m, itemType) && m->IsAvailable(itemType, RaceTime());
}

bool Booster::CheckProbability() const { return engine::Random::Range(1.0f, 100.0f) <= appearanceProbability; }

bool Booster::CheckBoosterAvailability(const Item* type) const {
  if (!type) return false;
  BoosterManager* m = BoosterManager::Instance();
  return Listed(m, type->itemType) && m->IsAvailable(type->itemType, RaceTime());
}

Item* Booster::SelectBooster() const {
  // Redrawing after a cooling child is the same as drawing over the weights of the available
  // children and the empty share, so the unavailable weights are left out of the draw.
  float unavailable = 0;
  std::vector<const TypeProbability*> available;
  for (const TypeProbability& entry : boosterTypeProbabilities) {
    if (CheckBoosterAvailability(entry.item))
      available.push_back(&entry);
    else
      unavailable += entry.probability;
  }
  if (available.empty()) return nullptr;
  // With weights 50, 30 and 10 and the 30 cooling down, the draw runs from 1 to 70: up to 50 gives
  // the first child, up to 60 the third, above that none. The floor of 1 keeps the range from
  // inverting when the unavailable weights exceed 99.
  const float r = engine::Random::Range(1.0f, std::max(1.0f, 100.0f - unavailable));
  float sum = 0;
  for (const TypeProbability* entry : available) {
    sum += entry->probability;
    if (sum >= r) return entry->item;
  }
  return nullptr;
}

void Booster::SetNewTimes(const Item* item) {
  BoosterManager* m = BoosterManager::Instance();
  if (!m) return;
  const float now = RaceTime();
  if (item) m->MarkUsed(item->itemType, now);
  m->MarkUsed(itemType, now);
}

void Booster::SetBooster(Item* item) {
  SetNewTimes(item);
  SetItemActive(true);
  // The crate's own look was switched off with its last removal (the base Enable is skipped).
  SetChildRenderers(true);
  if (item) item->SetItemActive(true);
}

// A failed roll or draw leaves the stamps alone, so the next Enable may try again. Hiding comes
// first so that the child of an earlier appearance does not linger.
void Booster::Enable() {
  DisableAllObjects();
  if (!CheckTime()) return;
  if (!CheckProbability()) return;
  if (Item* child = SelectBooster()) SetBooster(child);
}

}  // namespace game
