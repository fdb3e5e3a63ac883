// Float values of components that clips animate by name ("alpha", "_Brightness"): the code
// owning a value registers a setter once, e.g. the UI for widgets:
//   AnimatedProperties::RegisterFor<Widget>("alpha", [](Widget& w, float a) { w.SetAlpha(a); });
// Several setters may share a name (each class that has the value); all are tried.
// Main thread only. Depends on engine/core.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"

namespace engine {

struct AnimatedProperties {
  // Applies the value on `target` (the animated object or the child a curve names); returns
  // whether anything on it took the value.
  using Setter = std::function<bool(GameObject* target, float value)>;

  static void Register(const std::string& property, Setter setter);
  // Sets the value on every component of class T (or a subclass) on the target.
  template <typename T, typename Fn>
  static void RegisterFor(const std::string& property, Fn fn) {
    Register(property, [fn](GameObject* target, float value) {
      bool any = false;
      for (T* c : target->GetComponents<T>()) {
        fn(*c, value);
        any = true;
      }
      return any;
    });
  }

  // False (logged once per name) when no setter is registered or none took it.
  static bool Set(GameObject* target, const std::string& property, float value);
  static bool IsRegistered(const std::string& property);
  static void Clear();  // tests
};

}  // namespace engine
