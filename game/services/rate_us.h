// RateUs: the store page of the game (a secure web address on the store's host, path
// "/store/apps/details", query "id" = the application's package id).
#pragma once

#include <string>

#include "engine/core/object.h"

namespace game {

class RateUs : public engine::Component {
 public:
  static constexpr const char* kStoreHost = "play.google.com";  // configuration

  int appID = 0;  // the other store's numeric id; nothing looks it up on this platform

  // Empty (logged) when the package id is not a plain package name.
  static std::string StoreUrl();
  // Opens the store page; the player is told when it could not be opened.
  static bool OpenShop();
};

}  // namespace game
