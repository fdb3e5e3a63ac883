// Live (active and enabled) drawable components, registered from their OnEnable/OnDisable.
#pragma once

#include <cstddef>
#include <unordered_map>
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
// while the street loads). Removing moves the last item into the hole, so the order is the
// order of enabling only while nothing leaves; `kKeepOrder` lists keep it always (cameras of
// equal depth draw in the order they were enabled) at O(n) per Remove.
template <typename T, bool kKeepOrder = false>
struct LiveList {
  std::vector<T*> items;
  std::unordered_map<T*, size_t> index;  // item -> its place in `items`

  void Add(T* item) {
    if (!index.emplace(item, items.size()).second) return;
    items.push_back(item);
  }
  void Remove(T* item) {
    auto it = index.find(item);
    if (it == index.end()) return;
    const size_t at = it->second;
    index.erase(it);
    if (kKeepOrder) {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
      for (size_t i = at; i < items.size(); ++i) index[items[i]] = i;
      return;
    }
    if (at + 1 != items.size()) {
      items[at] = items.back();
      index[items[at]] = at;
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
