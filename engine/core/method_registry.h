// Methods of component classes called by name: animation events, buttons bound by name.
// Each class registers the methods it offers once (at start-up, or lazily in its builder):
//   MethodRegistry::Register<Siren>("StartSiren", &Siren::StartSiren);
// and a caller that knows only the name calls it on an object:
//   MethodRegistry::Invoke(gameObject, "StartSiren", {});
// Main thread only. Depends on engine/core (object, log).
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/object.h"

namespace engine {

// The argument of a call by name. Like an animation event it carries all three values; the
// registered method's signature decides which one it receives (none, string, float or int).
struct MethodArg {
  std::string stringValue;
  float floatValue = 0.0f;
  int intValue = 0;
};

class MethodRegistry {
 public:
  using Invoker = std::function<void(Component*, const MethodArg&)>;
  using Caster = bool (*)(Component*);

  // ---- registration (registering a name again for the same class replaces it)
  template <typename T> static void Register(const std::string& name, void (T::*method)()) {
    Add<T>(name, [method](Component* c, const MethodArg&) { (static_cast<T*>(c)->*method)(); });
  }
  template <typename T> static void Register(const std::string& name, void (T::*method)(const std::string&)) {
    Add<T>(name, [method](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*method)(a.stringValue); });
  }
  template <typename T> static void Register(const std::string& name, void (T::*method)(float)) {
    Add<T>(name, [method](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*method)(a.floatValue); });
  }
  template <typename T> static void Register(const std::string& name, void (T::*method)(int)) {
    Add<T>(name, [method](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*method)(a.intValue); });
  }

  // ---- calls
  // Calls `name` on every live (active and enabled) component of `target` whose class
  // registered it; a class without its own entry uses the entry of a base class.
  // Returns whether any method ran. A name nothing on the object answers is logged once.
  static bool Invoke(GameObject* target, const std::string& name, const MethodArg& arg = {});
  // The same on one component (live or not: the caller chose it).
  static bool InvokeOn(Component* target, const std::string& name, const MethodArg& arg = {});

  // ---- queries
  static bool Has(const Component* target, const std::string& name);

  // Forgets every registration (tests).
  static void Clear();

 private:
  template <typename T> static void Add(const std::string& name, Invoker invoker) {
    static_assert(std::is_base_of_v<Component, T>, "methods are registered on component classes");
    AddEntry(name, std::type_index(typeid(T)), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
             std::move(invoker));
  }
  static void AddEntry(const std::string& name, std::type_index type, Caster isA, Invoker invoker);
};

}  // namespace engine
