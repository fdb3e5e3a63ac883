// The social screens: the home screen's follow buttons with their coin rewards and the burst
// after a claim, the rate-me prompt (a question that leads to a rating or a feedback card),
// and the short message shown when a page or the mail program could not be opened.
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/tween.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/progression/social_reward_controller.h"
#include "game/screens/gui_controller.h"
#include "game/screens/link_notice.h"
#include "game/services/rate_me_panel.h"
#include "game/services/rate_us.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {

constexpr glm::vec4 kFacebookBlue{0.23f, 0.36f, 0.78f, 1};
constexpr glm::vec4 kTwitterBlue{0.11f, 0.63f, 0.95f, 1};
constexpr glm::vec4 kQuiet{0.36f, 0.42f, 0.56f, 1};  // the answer that says no

// A scale pop and a fade played by the rate-me code, forwards to open and backwards to close.
void AddOpenTweens(GameObject* o, float seconds) {
  auto* scale = o->AddComponent<engine::TweenScale>();
  scale->from = glm::vec3(0.7f);
  scale->to = glm::vec3(1);
  scale->duration = seconds;
  scale->ease = engine::Ease::BackOut;
  scale->SetEnabled(false);
  auto* alpha = o->AddComponent<engine::TweenAlpha>();
  alpha->from = 0;
  alpha->to = 1;
  alpha->duration = seconds;
  alpha->SetEnabled(false);
}

// One card of the prompt: an icon over the top edge, a title, a message and two answers.
struct CardDef {
  const char* name;
  const char* icon;
  const char* title;
  const char* message;
  const char* yesTerm;
  glm::vec4 yesFace;
  std::vector<const char*> yesMethods;
  const char* noTerm;
  std::vector<const char*> noMethods;
};

GameObject* AddPromptCard(Widget* panel, GameObject* target, const CardDef& def, float messageY = 5) {
  Sprite* card = AddCard(panel, def.name, kCardSolid, kCenter, {0, 0}, {700, 430}, 1);
  Float(card, {0, 0});
  AddSprite(card, "Glow", "glow", {1, 0.85f, 0.3f, 0.55f}, kTop, {0, 0}, {230, 230}, 1);
  AddSprite(card, "Icon", def.icon, kWhite, kTop, {0, 0}, {130, 130}, 2);
  AddTermLabel(card, "Title", def.title, 46, kTop, {0, -110}, {640, 64}, kYellow, 3);
  Label* message = AddTermLabel(card, "Message", def.message, 30, kCenter, {0, messageY}, {600, 90}, kWhite, 3);
  message->effect = engine::LabelEffect::Shadow;
  for (bool yes : {true, false}) {
    ButtonDef b;
    b.name = yes ? "YesButton" : "NoButton";
    b.face = yes ? def.yesFace : kQuiet;
    b.rel = {0.5f, 0};
    b.offset = {yes ? 150.0f : -150.0f, 78};
    b.size = {280, 92};
    b.term = yes ? def.yesTerm : def.noTerm;
    b.fontSize = 34;
    b.depth = 3;
    engine::Button* button = AddButton(card, b);
    for (const char* method : yes ? def.yesMethods : def.noMethods) button->BindOnClick(target, method);
  }
  AddOpenTweens(card->gameObject(), 0.28f);
  card->gameObject()->SetActive(false);
  return card->gameObject();
}

}  // namespace

void AddSocialButtons(const ScreensBuild& b, Widget* home, const ButtonDef& like) {
  GUIController* gui = b.gui;
  GameObject* controllerObject = GameObject::Create("SocialRewardController");
  auto* controller = controllerObject->AddComponent<SocialRewardController>();
  struct Network {
    const char* name;
    const char* term;
    glm::vec4 face;
    float y;
    const char* method;
    engine::Ref<engine::Button>* button;
    GUIController::LabelRef* reward;
  };
  const Network networks[] = {
      {"FacebookButton", "TEXTOS/SOCIAL_FACEBOOK", kFacebookBlue, 140, "OnClickFacebookButton", &gui->facebookButton,
       &gui->facebookRw},
      {"TwitterButton", "TEXTOS/SOCIAL_TWITTER", kTwitterBlue, 50, "OnClickTwitterButton", &gui->twitterButton,
       &gui->twitterRw},
  };
  float delay = 0;
  for (const Network& n : networks) {
    ButtonDef def = like;
    def.name = n.name;
    def.term = n.term;
    def.face = n.face;
    def.icon = "bubble";
    def.fontSize = 24;
    def.offset.y = n.y;
    def.target = controllerObject;
    def.method = n.method;
    engine::Button* button = AddButton(home, def);
    AddSlideIn(button->gameObject(), {-260, 0, 0}, 0.45f, delay);
    delay += 0.06f;
    // The reward on a gold tag over the button's top right corner.
    Widget* face = button->GetComponent<Widget>();
    Sprite* tag = AddCard(face, "RewardTag", kGold, {1, 1}, {-22, 2}, {104, 36}, def.depth + 3);
    AddSprite(tag, "Coin", "coin", kWhite, {0, 0.5f}, {16, 1}, {30, 30}, def.depth + 4);
    Label* amount = AddLabel(tag, "Amount", "+0", 22, {0, 0.5f}, {62, 0}, {64, 30}, kWhite, def.depth + 5);
    amount->color = kInk;
    amount->effect = engine::LabelEffect::None;
    *n.button = button;
    *n.reward = amount;
  }

  // The burst once the reward dialog is closed: coins fly from around the screen's corner into
  // the coin counter, the amount pops under it, then all fade.
  engine::Panel* burst = AddPanel(b.root, "RewardClaimedParticles", 45);
  // The box sits on the counter's coin icon; a slide-in tween ends on its owner's origin.
  Widget* around = AddBox(burst, "AroundCoins", {0, 1}, {55, -50}, {10, 10});
  const glm::vec2 spots[] = {{-40, -120}, {30, -170}, {110, -140}, {160, -70}, {-10, -220}, {90, -230}};
  for (size_t i = 0; i < std::size(spots); ++i) {
    Sprite* coin = AddSprite(around, "Coin" + std::to_string(i), "coin", kWhite, kCenter, {0, 0}, {44, 44}, 2);
    AddSlideIn(coin->gameObject(), {spots[i].x + 85, spots[i].y - 60, 0}, 0.5f, 0.05f * i);
    coin->gameObject()->AddComponent<PlayTweensOnEnable>();
  }
  Label* plus = AddLabel(around, "Amount", "+" + std::to_string(controller->coinsReward), 40, kCenter, {85, -80},
                         {200, 56}, kGold, 3);
  AddPopOnShow(plus->gameObject(), 0.35f);
  auto* fade = burst->gameObject()->AddComponent<engine::TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->duration = 0.6f;
  fade->delay = 1.4f;
  fade->SetEnabled(false);
  burst->gameObject()->AddComponent<PlayTweensOnEnable>();
  controller->rewardClaimedParticles = burst->gameObject();
  burst->gameObject()->SetActive(false);
}

void BuildRateMe(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  Widget* holder = AddBox(b.root, "RateMe", kCenter, {0, 0}, {100, 100});
  Fill(holder, b.root);
  gui->rateMe = holder->gameObject();
  GameObject* target = holder->gameObject();
  // The prompt's panel is the holder's first child: the component finds it there.
  engine::Panel* panel = AddPanel(holder, "PanelRateMe", 55, true);
  gui->panelRateMe = panel->gameObject();
  Fill(AddSprite(panel, "Shade", "white", kScrim, kCenter, {0, 0}, {100, 100}, 0), panel);
  target->AddComponent<RateUs>();
  auto* rateMe = target->AddComponent<RateMePanel>();
  rateMe->MainPanel = AddPromptCard(panel, target,
                                    {"MainPanel", "heart", "TEXTOS/RATE_ME_TITLE", "TEXTOS/RATE_ME_MESSAGE",
                                     "TEXTOS/RATE_ME_YES", kGreen, {"CloseMainPanel", "OpenRatingPanel"},
                                     "TEXTOS/RATE_ME_NO", {"CloseMainPanel", "OpenFeedbackPanel"}});
  rateMe->RatingPanel = AddPromptCard(panel, target,
                                      {"RatingPanel", "star", "TEXTOS/RATE_ME_RATE_TITLE", "TEXTOS/RATE_ME_RATE_MESSAGE",
                                       "TEXTOS/RATE_ME_RATE_BUTTON", kYellow, {"Rate"}, "TEXTOS/RATE_ME_LATER",
                                       {"CloseRatingPanel"}},
                                      -40);
  // Five stars across the rating card, under its title.
  Widget* ratingCard = rateMe->RatingPanel->GetComponent<Widget>();
  for (int i = 0; i < 5; ++i)
    AddSprite(ratingCard, "Star" + std::to_string(i), "star", kWhite, kCenter, {(i - 2) * 72.0f, 45}, {62, 62}, 2);
  rateMe->FeedbackPanel = AddPromptCard(panel, target,
                                        {"FeedbackPanel", "heart", "TEXTOS/RATE_ME_FEEDBACK_TITLE",
                                         "TEXTOS/RATE_ME_FEEDBACK_MESSAGE", "TEXTOS/RATE_ME_FEEDBACK_BUTTON", kBlue,
                                         {"Feedback"}, "TEXTOS/RATE_ME_NO_THANKS", {"CloseFeedbackPanel"}});
  panel->gameObject()->SetActive(false);
}

void BuildLinkNotice(const ScreensBuild& b) {
  engine::Panel* panel = AddPanel(b.root, "LinkNotice", 80);
  auto* notice = panel->gameObject()->AddComponent<LinkNotice>();
  // High on the screen, where no screen keeps a button.
  Sprite* card = AddCard(panel, "Card", {0.05f, 0.07f, 0.16f, 0.94f}, kTop, {0, -52}, {820, 76}, 1);
  Float(card, {0, kVirtualHeight * 0.5f - 52});
  AddSprite(card, "Icon", "close", kRed, {0, 0.5f}, {46, 0}, {44, 44}, 2);
  Label* text = AddLabel(card, "Text", "", 28, kCenter, {24, 0}, {720, 56}, kWhite, 3);
  AddPopOnShow(card->gameObject(), 0.25f);
  notice->card = card->gameObject();
  notice->label = text;
  card->gameObject()->SetActive(false);
}

}  // namespace game
