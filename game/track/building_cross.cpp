// The crossroad duties of a Cross building: the stop pair in force, and enabling, disabling
// and restoring its crossing cars.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/track/building.h"
#include "game/track/item.h"

namespace game {

void Building::RecordItemPoses() {
  itemsStartPos.clear();
  itemsStartRot.clear();
  for (Item* it : items) {
    itemsStartPos.push_back(it->transform()->localPosition());
    itemsStartRot.push_back(it->transform()->localRotation());
  }
}

void Building::ChooseStop() {
  GameController* gc = GameController::instace;
  const int count = gc ? static_cast<int>(gc->crossStops.size()) : 0;
  if (count == 0) {
    // No pair at all: both stops read as no border, so every car stops freely.
    stop.stop = {-1, -1};
    stopIndex = -1;
  } else if (count > 1 && stopIndex >= 0) {
    // Another pair than the one in force, chosen by index among the others: one draw, so two
    // equal pairs in the table cannot keep the choice going.
    const int next = engine::Random::Range(0, count - 1);
    stopIndex = next >= stopIndex ? next + 1 : next;
  } else {
    stopIndex = engine::Random::Range(0, count);
  }
  if (stopIndex >= 0) stop = gc->crossStops[static_cast<size_t>(stopIndex)];
  stopRightDone = stopLeftDone = false;
  rightItemToStop = leftItemToStop = nullptr;
}

void Building::EnableItems() {
  for (Item* it : items) it->Enable();
  crashed = false;
}

void Building::DisableItems() {
  for (size_t i = 0; i < items.size(); ++i) {
    items[i]->Disable();
    if (i < itemsStartPos.size()) {
      items[i]->transform()->SetLocalPosition(itemsStartPos[i]);
      items[i]->transform()->SetLocalRotation(itemsStartRot[i]);
    }
  }
}

}  // namespace game
