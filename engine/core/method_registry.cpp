/*
 * Maps a method name to the callables that component classes registered for it, and runs the one
 * that fits a given component. The table holds one entry per class under each name; Invoke,
 * InvokeOn and Has all choose from it through Resolve. It has no lock of its own.
 */
#include "engine/core/method_registry.h"

#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Entry {
  std::type_index type;
  MethodRegistry::Caster isA;
  MethodRegistry::Invoker invoke;
};

std::unordered_map<std::string, std::vector<Entry>>& Table() {
  static std::unordered_map<std::string, std::vector<Entry>> table;
  return table;
}

// The exact class's entry wins; otherwise the first registered base class that matches.
const Entry* Resolve(const Component* c, const std::string& name) {
  auto it = Table().find(name);
  // The null test must come before typeid, which throws on a dereferenced null pointer.
  if (it == Table().end() || !c) return nullptr;
  const std::type_index type(typeid(*c));
  for (const Entry& e : it->second)
    if (e.type == type) return &e;
  // Registration order decides here, not closeness: if two base classes of the object match, the
  // one registered earlier is used.
  for (const Entry& e : it->second)
    if (e.isA(const_cast<Component*>(c))) return &e;
  return nullptr;
}

}  // namespace

void MethodRegistry::AddEntry(const std::string& name, std::type_index type, Caster isA, Invoker invoker) {
  auto& entries = Table()[name];
  for (Entry& e : entries)
    if (e.type == type) {
      // Only the callable is replaced; the entry keeps its place in the search order.
      e.invoke = std::move(invoker);
      return;
    }
  entries.push_back(Entry{type, isA, std::move(invoker)});
}

bool MethodRegistry::Invoke(GameObject* target, const std::string& name, const MethodArg& arg) {
  if (!target) return false;
  // A method may add or destroy components; walk a snapshot of handles.
  std::vector<Ref<Component>> components;
  for (auto& c : target->components()) components.emplace_back(c.get());
  bool any = false;
  for (auto& ref : components) {
    Component* c = ref.get();
    // An earlier call in this loop may have destroyed or disabled this component, so it is tested
    // just before its turn.
    if (!c || !c->live()) continue;
    if (const Entry* e = Resolve(c, name)) {
      Invoker call = e->invoke;  // the entry may move if the method registers more names
      call(c, arg);
      any = true;
    }
  }
  if (!any)
    Log::WarningOnce("method:" + name, Str("methods: nothing on '", target->name(), "' answers '", name, "'"));
  return any;
}

bool MethodRegistry::InvokeOn(Component* target, const std::string& name, const MethodArg& arg) {
  const Entry* e = Resolve(target, name);
  if (!e) {
    // The key is the one Invoke uses, so a name warns once per process, whichever object lacks it.
    Log::WarningOnce("method:" + name, Str("methods: no method '", name, "' on '",
                                           target ? target->name() : std::string("null"), "'"));
    return false;
  }
  Invoker call = e->invoke;
  call(target, arg);
  return true;
}

bool MethodRegistry::Has(const Component* target, const std::string& name) { return Resolve(target, name) != nullptr; }

void MethodRegistry::Clear() { Table().clear(); }

}  // namespace engine
