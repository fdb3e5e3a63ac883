// The per-platform settings of the maker's SDK integrations ("Platforms/ThirdPartyDataConfig*"
// in the assets). Only isChildDirected is read while the game runs (by the consent check); the
// rest belongs to the build tooling and is kept as it was read.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game::Vellox {

struct VelloxToolsObject {
  static constexpr const char* kAndroidAsset = "Platforms/ThirdPartyDataConfigAndroid";

  bool isChildDirected = false;
  nlohmann::json settings = nlohmann::json::object();

  // Reads <assets>/<name>.json. Missing, not JSON or not an object: an error in the log and no
  // settings. A wrong type for isChildDirected counts as unreadable.
  static std::optional<VelloxToolsObject> Load(const std::string& name = kAndroidAsset);
  static std::optional<VelloxToolsObject> LoadFile(const std::string& path);
};

}  // namespace game::Vellox
