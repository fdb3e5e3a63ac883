// Live (active and enabled) drawable components, registered from their OnEnable/OnDisable.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Camera;
class MeshRenderer;
class LensFlare;
class ParticleSystem;
}  // namespace engine

namespace engine::detail {

// Add and Remove cost O(1) (a pool of thousands of renderers is enabled and disabled at once
// while the street loads) and allocate nothing once `items` has grown: each item keeps its own
// place in `items` (`liveSlot`, kNotLive while not listed). Removing moves the last item into the
// hole, so the order is the order of enabling only while nothing leaves; `kKeepOrder` lists keep
// it always (cameras of equal depth draw in the order they were enabled) at O(n) per Remove.
inline constexpr size_t kNotLive = static_cast<size_t>(-1);

template <typename T, bool kKeepOrder = false>
struct LiveList {
  std::vector<T*> items;

  void Add(T* item) {
    if (item->liveSlot != kNotLive) return;
    item->liveSlot = items.size();
    items.push_back(item);
  }
  void Remove(T* item) {
    const size_t at = item->liveSlot;
    if (at == kNotLive) return;
    item->liveSlot = kNotLive;
    if (kKeepOrder) {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
      for (size_t i = at; i < items.size(); ++i) items[i]->liveSlot = i;
      return;
    }
    if (at + 1 != items.size()) {
      items[at] = items.back();
      items[at]->liveSlot = at;
    }
    items.pop_back();
  }
};

LiveList<Camera, true>& LiveCameras();
LiveList<MeshRenderer>& LiveRenderers();
LiveList<LensFlare>& LiveFlares();
LiveList<ParticleSystem>& LiveParticleSystems();

// Objects whose visible renderer was switched off: they get OnBecameInvisible at the next draw.
std::vector<Ref<GameObject>>& PendingInvisible();

}  // namespace engine::detail
