/*
 * Reads an SDK settings file into a struct, checking the one typed field and keeping the whole
 * JSON object beside it.
 */
#include "game/services/vellox_tools_object.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace game::Vellox {

std::optional<VelloxToolsObject> VelloxToolsObject::Load(const std::string& name) {
  return LoadFile(engine::Platform::AssetsFolder() + name + ".json");
}

std::optional<VelloxToolsObject> VelloxToolsObject::LoadFile(const std::string& path) {
  std::ifstream in(path);
  // The false argument turns off exceptions: bad text, or the empty input of a missing file, gives
  // a discarded value that the next test catches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    engine::Log::Error("sdk settings: " + path + " is missing or not a JSON object");
    return std::nullopt;
  }
  VelloxToolsObject o;
  if (const auto it = j.find("isChildDirected"); it != j.end()) {
    if (!it->is_boolean()) {
      engine::Log::Error("sdk settings: isChildDirected in " + path + " is not true or false");
      return std::nullopt;
    }
    o.isChildDirected = it->get<bool>();
  }
  // Moved last, because `it` points into `j` until here.
  o.settings = std::move(j);
  return o;
}

}  // namespace game::Vellox
