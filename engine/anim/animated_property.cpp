/*
 * Maps each property name to the setters registered under it, and applies a value by offering it
 * to all of them. The map is built on first use, so registering from a static initialiser works
 * too.
 */
#include "engine/anim/animated_property.h"

#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::vector<AnimatedProperties::Setter>>& Setters() {
  static std::unordered_map<std::string, std::vector<AnimatedProperties::Setter>> setters;
  return setters;
}

}  // namespace

void AnimatedProperties::Register(const std::string& property, Setter setter) {
  // Appends without looking for duplicates: registering the same setter twice makes it run twice.
  Setters()[property].push_back(std::move(setter));
}

bool AnimatedProperties::Set(GameObject* target, const std::string& property, float value) {
  auto it = Setters().find(property);
  if (it == Setters().end()) {
    Log::WarningOnce("anim:property:" + property, Str("anim: no setter is registered for the property '", property, "'"));
    return false;
  }
  bool any = false;
  // The call stands left of || so that every setter runs; the other way round, the first success
  // would skip the rest.
  for (const Setter& set : it->second) any = set(target, value) || any;
  if (!any)
    Log::WarningOnce("anim:property:" + property + ":" + target->name(),
                     Str("anim: nothing on '", target->name(), "' has the property '", property, "'"));
  return any;
}

bool AnimatedProperties::IsRegistered(const std::string& property) { return Setters().count(property) > 0; }

void AnimatedProperties::Clear() { Setters().clear(); }

}  // namespace engine
