/*
 * Pays coins once for visiting each social network page, in two stages. A click opens the page,
 * hides the button, stores the claim and adds to pendingRewards_; the coins wait until the app
 * becomes active again, when the handler opens a thank-you dialog and pays what is pending. Start
 * must have filled the network table and the button maps before a click is handled. The network
 * name is the key shared by the table, both maps and the stored claim, so its spelling must match
 * across them.
 */
#include "game/progression/social_reward_controller.h"

#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/screens/dialog.h"
#include "game/screens/gui_controller.h"
#include "game/screens/link_notice.h"
#include "game/services/app_event_handler.h"
#include "game/shop/shop_character.h"

namespace game {

using engine::Log;

namespace {

// ---- publisher settings: the game's pages (web, and inside each network's app) -------------
constexpr const char* kFacebookPage = "https://www.facebook.com/getawayrun.example";
constexpr const char* kFacebookAppPage = "fb://page/getawayrun.example";
constexpr const char* kTwitterPage = "https://twitter.com/getawayrun_example";
constexpr const char* kTwitterAppPage = "twitter://user?screen_name=getawayrun_example";
constexpr const char* kGooglePlusPage = "https://plus.google.com/getawayrun.example";
constexpr const char* kWeiboPage = "https://weibo.com/getawayrun.example";

std::string T(const char* term) { return Localization::GetTermTranslation(term); }

}  // namespace

bool SocialRewardController::deviceHasInternetConnection() { return engine::Platform::IsNetworkReachable(); }

void SocialRewardController::Awake() {
  // A function-local static is initialised once per process, so further instances do not register
  // the same names again.
  static const bool registered = [] {
    using C = SocialRewardController;
    engine::MethodRegistry::Register<C>("OnClickFacebookButton", &C::OnClickFacebookButton);
    engine::MethodRegistry::Register<C>("OnClickTwitterButton", &C::OnClickTwitterButton);
    engine::MethodRegistry::Register<C>("OnClickGoogleButton", &C::OnClickGoogleButton);
    engine::MethodRegistry::Register<C>("OnClickWeiboButton", &C::OnClickWeiboButton);
    return true;
  }();
  (void)registered;
}

void SocialRewardController::Start() {
  Log::Info("SOCIAL NETWORK ENABLED: ejecución del Start");
  if (rewardClaimedParticles) rewardClaimedParticles->SetActive(false);
  // Names missing here are refused by OnClickSocialNetwork, even if the GUI has a button for them.
  socialNetworkDictionary = {
      {"Facebook", SocialNetworkInfo(kFacebookPage, facebookPackageId, facebookPackageId, kFacebookAppPage)},
      {"Twitter", SocialNetworkInfo(kTwitterPage, twitterPackageId, twitterPackageId, kTwitterAppPage)},
      {"GooglePlus", SocialNetworkInfo(kGooglePlusPage, googlePlusPackageId, googlePlusPackageId, kGooglePlusPage)},
      {"Weibo", SocialNetworkInfo(kWeiboPage, "", "", kWeiboPage)},
  };
  socialNetworkButtons.clear();
  socialNetworkLabelRewards.clear();
  if (GUIController* gui = GUIController::instance) {
    for (const auto& [name, button] : gui->GetSocialButtons()) socialNetworkButtons[name] = engine::Ref<engine::Button>(button);
    for (const auto& [name, label] : gui->GetSocialRewardLabels()) socialNetworkLabelRewards[name] = engine::Ref<engine::Label>(label);
  }
  // A claim is final: its button is gone from the first frame of every later start.
  for (const auto& [name, button] : socialNetworkButtons) {
    if (!button) continue;
    button->gameObject()->SetActive(!GameData::IsSocialNetworkRewardClaimed(name));
    // operator[] adds an empty entry for a network that has no label, and the test then skips it.
    // The loop runs over the other map, so the insertion does not disturb it.
    if (const auto& label = socialNetworkLabelRewards[name]) label->text = "+" + std::to_string(coinsReward);
  }
}

void SocialRewardController::OnDestroy() { Unsubscribe(); }

void SocialRewardController::OnClickSocialNetwork(const std::string& socialNetworkName) {
  const auto entry = socialNetworkDictionary.find(socialNetworkName);
  if (entry == socialNetworkDictionary.end()) {
    Log::Error("social: no network named \"" + socialNetworkName + "\"");
    return;
  }
  const std::string& url = entry->second.Url();
  Log::Info("social: " + socialNetworkName + " page " + url);
  // A page that could not be opened was not followed: nothing changes, as when offline.
  if (!LinkNotice::OpenUrl(url) || !deviceHasInternetConnection()) return;
  // Hidden before the claimed test below, so a button still showing for a claimed network goes
  // away as well.
  if (auto it = socialNetworkButtons.find(socialNetworkName); it != socialNetworkButtons.end() && it->second)
    it->second->gameObject()->SetActive(false);
  // A network already claimed (on an earlier start, or by a second tap before the return)
  // pays nothing more.
  if (GameData::IsSocialNetworkRewardClaimed(socialNetworkName)) {
    Log::Info("social: the " + socialNetworkName + " reward was already claimed; nothing more is paid");
    return;
  }
  // Stored and flushed before anything is paid: a reward can never be paid twice.
  GameData::SocialNetworkRewardClaimed(socialNetworkName, true);
  GameData::SaveToDisk();
  // Counted per claim: two networks tapped before the player returns leave 2 here, and both are
  // paid together.
  ++pendingRewards_;
  if (rewardClaimedParticles) rewardClaimedParticles->SetActive(false);
  // One subscription serves all pending claims; the flag keeps a second claim from adding the
  // handler again.
  if (!subscribed_) {
    AppEventHandler::Instance()->OnApplicationDidBecameActive.Add(this, &SocialRewardController::OnApplicationDidBecameActive);
    subscribed_ = true;
  }
}

void SocialRewardController::OnApplicationDidBecameActive() {
  Dialog* dialog = Dialog::Create(T("TEXTOS/SOCIAL_REWARD_TITLE"), T("TEXTOS/SOCIAL_REWARD_THANKS"),
                                  T("TEXTOS/SOCIAL_REWARD_CLAIM_BUTTON"), "");
  dialog->OnComplete.Add(this, &SocialRewardController::OnRewardDialogComplete);
  // Later returns to the app must not open another dialog until a new claim subscribes again.
  Unsubscribe();
  // Paid as the dialog opens, once for every network claimed since the last return.
  const int rewards = pendingRewards_;
  // Cleared before paying, so these claims are not counted again on a later return. With
  // coinsReward at 500 and two claims, AddCoins runs twice with 500 each.
  pendingRewards_ = 0;
  for (int i = 0; i < rewards; ++i) ShopCharacter::instance()->AddCoins(coinsReward, "SocialReward");
}

// The coins were already paid when the dialog opened, so this adds sound and particles and the
// result makes no difference.
void SocialRewardController::OnRewardDialogComplete(bool /*result*/) {
  SoundManager::Play("BuyClick");
  if (rewardClaimedParticles) rewardClaimedParticles->SetActive(true);
}

// May be called when nothing is subscribed: the flag ends it early. OnDestroy uses it so that the
// hub does not call back into a destroyed object, and a hub already gone is skipped.
void SocialRewardController::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (AppEventHandler* hub = AppEventHandler::instance)
    hub->OnApplicationDidBecameActive.Remove(this, &SocialRewardController::OnApplicationDidBecameActive);
}

}  // namespace game
