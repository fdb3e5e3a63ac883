// Live (active and enabled) drawable components, registered from their OnEnable/OnDisable.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Camera;
class MeshRenderer;
class LensFlare;
class ParticleSystem;
}  // namespace engine

namespace engine::detail {

template <typename T>
struct LiveList {
  std::vector<T*> items;
  void Add(T* item) {
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  void Remove(T* item) { std::erase(items, item); }
};

LiveList<Camera>& LiveCameras();
LiveList<MeshRenderer>& LiveRenderers();
LiveList<LensFlare>& LiveFlares();
LiveList<ParticleSystem>& LiveParticleSystems();

// Objects whose visible renderer was switched off: they get OnBecameInvisible at the next draw.
std::vector<Ref<GameObject>>& PendingInvisible();

}  // namespace engine::detail
