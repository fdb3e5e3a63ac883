// The desktop's stand-ins for the ad network's and the game service's own screens: a root of
// their own over the whole screen, above the game's UI (whose viewport yields the bottom band
// to the banner).
#include "game/content/layers.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/ad_overlay.h"

namespace game {

using namespace screens_kit;
using engine::Label;
using engine::Sprite;
using engine::Widget;

namespace {

engine::Button* AddCloseCaption(Widget* parent, engine::GameObject* target, const char* method) {
  ButtonDef def;
  def.name = "CloseButton";
  def.face = kRed;
  def.size = {240, 84};
  def.rel = {0.5f, 0};
  def.offset = {0, 70};
  def.target = target;
  def.method = method;
  engine::Button* button = AddButton(parent, def);
  AddLabel(button->GetComponent<Widget>(), "Label", "CLOSE", 34, kCenter, {0, 4}, {220, 64}, kWhite, 3);
  return button;
}

}  // namespace

void BuildAdOverlay() {
  AdOverlay::RegisterHandlers();
  engine::UIRootDef def;
  def.name = "AdOverlay";
  def.manualHeight = kVirtualHeight;
  def.layer = layers::UI;
  def.cameraDepth = 30;  // over the game's UI cameras
  def.with3DCamera = false;
  def.position = {0.0f, -9000.0f, 0.0f};
  engine::UIRoot* root = engine::UIRoot::Create(def);
  AdOverlay* overlay = root->gameObject()->AddComponent<AdOverlay>();
  engine::GameObject* target = root->gameObject();

  // The banner: the bottom 7 % of a 720-high screen.
  Widget* banner = AddBox(root, "Banner", {0.5f, 0}, {0, 25}, {100, 50});
  banner->leftAnchor = {root, 0, 0};
  banner->rightAnchor = {root, 1, 0};
  banner->bottomAnchor = {root, 0, 0};
  banner->topAnchor = {root, 0.07f, 0};
  Sprite* strip = AddSprite(banner, "Strip", "white", {0.85f, 0.87f, 0.9f, 1}, kCenter, {0, 0}, {100, 100}, 0);
  Fill(strip, banner);
  Label* bannerText = AddLabel(banner, "Text", "AD BANNER - stands in for an ad (no ad network)", 22, kCenter,
                               {0, 0}, {900, 40}, kInk, 1);
  bannerText->effect = engine::LabelEffect::None;
  overlay->banner = banner->gameObject();
  banner->gameObject()->SetActive(false);

  // The full-screen ad: a card over a dark screen that swallows every press.
  engine::Panel* ad = AddPanel(root, "AdCard", 80, true);
  Sprite* shade = AddSprite(ad, "Shade", "white", {0, 0, 0, 0.92f}, kCenter, {0, 0}, {100, 100}, 0);
  Fill(shade, ad);
  Sprite* card = AddCard(ad, "Card", kCardSolid, kCenter, {0, 0}, {760, 460}, 1);
  overlay->adTitle = AddLabel(card, "Title", "ADVERTISEMENT", 48, kTop, {0, -60}, {700, 70}, kYellow, 3);
  AddLabel(card, "Message", "This card stands in for an ad.\nThere is no ad network in this game.", 30, kCenter,
           {0, 50}, {700, 120}, kWhite, 3);
  overlay->adCountdown = AddLabel(card, "Countdown", "", 34, kCenter, {0, -50}, {500, 50}, kGold, 3);
  AddCloseCaption(card, target, "OnClickCloseAd");
  overlay->adCard = ad->gameObject();
  ad->gameObject()->SetActive(false);

  // The game service's own screen: a leaderboard or the achievements.
  engine::Panel* service = AddPanel(root, "ServicePanel", 70, true);
  Sprite* scrim = AddSprite(service, "Scrim", "white", kShade, kCenter, {0, 0}, {100, 100}, 0);
  Fill(scrim, service);
  Sprite* serviceCard = AddCard(service, "Card", kCardSolid, kCenter, {0, 0}, {760, 520}, 1);
  overlay->serviceTitle = AddLabel(serviceCard, "Title", "", 48, kTop, {0, -60}, {700, 70}, kYellow, 3);
  overlay->serviceList = AddLabel(serviceCard, "List", "", 30, kCenter, {0, 30}, {660, 260}, kWhite, 3);
  AddCloseCaption(serviceCard, target, "OnClickCloseServicePanel");
  overlay->servicePanel = service->gameObject();
  service->gameObject()->SetActive(false);
}

}  // namespace game
