#include "game/services/rate_us.h"

#include <cctype>

#include "engine/core/log.h"
#include "game/screens/link_notice.h"
#include "game/services/app_event_handler.h"

namespace game {

namespace {

// Letters, digits, '.' and '_' only: the id comes from a data file and goes into an address.
bool IsPackageName(const std::string& id) {
  if (id.empty()) return false;
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '.' && c != '_') return false;
  return true;
}

}  // namespace

std::string RateUs::StoreUrl() {
  const std::string& id = AppEventHandlerData::Instance()->bundleIdAndroid;
  if (!IsPackageName(id)) {
    engine::Log::Error("rate us: the package id \"" + id + "\" is not a package name; no store link");
    return "";
  }
  return std::string("https://") + kStoreHost + "/store/apps/details?id=" + id;
}

bool RateUs::OpenShop() { return LinkNotice::OpenUrl(StoreUrl()); }

}  // namespace game
