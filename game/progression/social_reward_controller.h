// SocialRewardController: coins for following the game on its social pages. A tap opens the
// network's page; when the device is online the button goes away and the claim is stored and
// flushed at once; when the player comes back to the game (the hub's foreground event; on
// the desktop the window getting its focus back) a thank-you dialog opens and the coins are
// credited as it opens.
// A stored claim is final: its button stays hidden from the first frame of every later start,
// and a second claim of the same network is refused, so each network pays once, ever.
// The page addresses are the publisher's settings (the tunable block of the .cpp).
#pragma once

#include <map>
#include <string>

#include "engine/core/object.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class SocialNetworkInfo {
 public:
  SocialNetworkInfo() = default;
  SocialNetworkInfo(std::string url, std::string packageId, std::string packageName, std::string packageUrl)
      : url(std::move(url)), packageId(std::move(packageId)), packageName(std::move(packageName)),
        packageUrl(std::move(packageUrl)) {}

  const std::string& PackageId() const { return packageId; }
  const std::string& PackageName() const { return packageName; }
  // The app's address when the network's app is installed, else the web page.
  const std::string& Url() const { return packageIsInstalledOnDevice ? packageUrl : url; }
  void PackageIsInstalled() { packageIsInstalledOnDevice = true; }

  std::string url;
  std::string packageId;
  std::string packageName;
  std::string packageUrl;
  bool packageIsInstalledOnDevice = false;
};

class SocialRewardController : public engine::Component {
 public:
  int coinsReward = 200;
  engine::Ref<engine::GameObject> rewardClaimedParticles;  // editor: the burst after the dialog

  static constexpr const char* facebookPackageId = "com.facebook.katana";
  static constexpr const char* twitterPackageId = "com.twitter.android";
  static constexpr const char* googlePlusPackageId = "com.google.android.apps.plus";

  std::map<std::string, SocialNetworkInfo> socialNetworkDictionary;
  std::map<std::string, engine::Ref<engine::Label>> socialNetworkLabelRewards;
  std::map<std::string, engine::Ref<engine::Button>> socialNetworkButtons;

  // ---- button handlers (bound by name)
  void OnClickFacebookButton() { OnClickSocialNetwork("Facebook"); }
  void OnClickTwitterButton() { OnClickSocialNetwork("Twitter"); }
  void OnClickGoogleButton() { OnClickSocialNetwork("GooglePlus"); }
  void OnClickWeiboButton() { OnClickSocialNetwork("Weibo"); }

  static bool deviceHasInternetConnection();
  // Claims made since the last return to the game, paid at the next one.
  int PendingRewards() const { return pendingRewards_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnClickSocialNetwork(const std::string& socialNetworkName);
  void OnApplicationDidBecameActive();
  void OnRewardDialogComplete(bool result);
  void Unsubscribe();

  int pendingRewards_ = 0;
  bool subscribed_ = false;
};

}  // namespace game
