// Component lookups for the UI's per-frame walks (layout, draw list, hit tests): the same
// answers as GameObject::GetComponent / GetComponents and dynamic_cast, without a dynamic_cast
// (a walk of the class tree with string compares of type names) per component per frame.
// Main thread only, like the rest of the UI.
// Depends on engine/core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"

namespace engine::detail {

// GameObject::GetComponent<T>(). That one skips components that are being destroyed; only a
// component that is not live can be in that state, so a match that is not live takes the exact
// (slow) lookup.
template <typename T>
T* FindComponent(const GameObject* go) {
  for (const auto& c : go->components())
    if (T* t = CachedCast<T>(c.get())) return c->live() ? t : go->GetComponent<T>();
  return nullptr;
}

// Appends what GameObject::GetComponents<T>() returns.
template <typename T>
void AppendComponents(const GameObject* go, std::vector<T*>& out) {
  const size_t start = out.size();
  for (const auto& c : go->components())
    if (T* t = CachedCast<T>(c.get())) {
      if (!c->live()) {
        out.resize(start);
        for (T* exact : go->GetComponents<T>()) out.push_back(exact);
        return;
      }
      out.push_back(t);
    }
}

}  // namespace engine::detail
