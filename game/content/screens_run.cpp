// The in-run screens: the HUD over the street, pause, the power-up panel and the save-me offer.
#include "engine/ui/ui.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/gui_controller.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {

constexpr glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kCenter{0.5f, 0.5f};

Label* AddHudCounter(Widget* parent, const std::string& name, const std::string& icon, glm::vec2 offset,
                     GameObject** iconOut) {
  Widget* pill = AddBox(parent, name, {1, 1}, offset, {220, 60});
  Fill(AddCard(pill, "Back", kPill, kCenter, {0, 0}, {220, 60}), pill);
  Sprite* i = AddSprite(pill, icon + "Icon", icon, kWhite, {0, 0.5f}, {28, 2}, {62, 62}, 1);
  Float(i, {28 - 110, 2});
  auto* pop = i->gameObject()->AddComponent<engine::TweenScale>();
  pop->from = glm::vec3(1.35f);
  pop->to = glm::vec3(1);
  pop->duration = 0.25f;
  pop->ease = engine::Ease::EaseOut;
  pop->SetEnabled(false);
  *iconOut = i->gameObject();
  return AddLabel(pill, "Amount", "0", 36, {0, 0.5f}, {134, 0}, {140, 50});
}

void BuildHud(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  engine::Panel* hud = AddPanel(b.root, "PanelPlay", 0);
  gui->panelPlay = hud->gameObject();

  ButtonDef pause;
  pause.name = "PauseButton";
  pause.round = true;
  pause.face = kBlue;
  pause.icon = "pause";
  pause.rel = {0, 1};
  pause.offset = {56, -50};
  pause.size = {80, 80};
  pause.target = b.handlers;
  pause.method = "OnClickGPPause";
  gui->pauseBtt = AddButton(hud, pause);

  Sprite* scoreBack = AddSprite(hud, "ScoreBack", "gradient", {0.03f, 0.05f, 0.12f, 0.6f}, kTop, {0, -50}, {520, 100}, 0);
  scoreBack->transform()->SetLocalEulerAngles({0, 0, 0});
  gui->score = AddLabel(hud, "Score", "0", 64, kTop, {0, -48}, {500, 76}, kWhite, 2);
  gui->x2score = AddLabel(hud, "X2Score", "X1", 30, kTop, {0, -104}, {160, 40}, kWhite, 2);

  GameObject* coinIcon = nullptr;
  GameObject* billIcon = nullptr;
  gui->coins = AddHudCounter(hud, "Coins", "coin", {-140, -48}, &coinIcon);
  gui->bills = AddHudCounter(hud, "Bills", "bill", {-140, -118}, &billIcon);
  gui->coinIcon = coinIcon;
  gui->billIcon = billIcon;
  Sprite* spark = AddSprite(billIcon->GetComponent<Widget>(), "Spark", "glow", {0.5f, 1, 0.5f, 0.8f}, kCenter, {0, 0},
                            {120, 120}, -1);
  auto* rise = spark->gameObject()->AddComponent<engine::TweenPosition>();
  rise->from = {0, 0, 0};
  rise->to = {0, 30, 0};
  rise->duration = 0.35f;
  rise->SetEnabled(false);
  gui->billIconSpark = spark->gameObject();

  Label* text = AddLabel(hud, "TextAdd", "", 46, kCenter, {0, 40}, {700, 130}, kWhite, 5);
  text->gameObject()->SetActive(false);
  gui->textAdd = text;
  gui->scoreAddColor = kWhite;
  gui->coinsAddColor = kGold;

  ButtonDef powerUps;
  powerUps.name = "ShowConsumibles";
  powerUps.face = kOrange;
  powerUps.rel = {0, 0};
  powerUps.offset = {150, 70};
  powerUps.size = {260, 88};
  powerUps.icon = "nitro";
  powerUps.term = "TEXTOS/TEXTO_26";
  powerUps.fontSize = 30;
  powerUps.target = b.handlers;
  powerUps.method = "OnClickGPOpenConsumibles";
  gui->showConsumiblesBtt = AddButton(hud, powerUps);
  gui->showConsumibles = gui->showConsumiblesBtt->gameObject();
  if (engine::Transform* label = gui->showConsumibles->transform()->Find("Label"))
    gui->showConsumiblesLabel = label->gameObject()->GetComponent<Label>();
  gui->showConsumibles->SetActive(false);

  // The resume countdown and "GO!".
  Widget* countDown = AddBox(hud, "CountDown", kCenter, {0, 60}, {400, 220});
  Float(countDown, {0, 60});
  gui->countDownLabel = AddLabel(countDown, "Digits", "3", 170, kCenter, {0, 0}, {400, 220}, kYellow, 6);
  gui->countDownLabel->effectDistance = 6;
  AddPop(countDown->gameObject(), 0.3f);
  gui->countDownAnim = countDown->gameObject();
  Label* go = AddLabel(hud, "Go", "GO!", 150, kCenter, {0, 60}, {500, 200}, kGreen, 6);
  Float(go, {0, 60});
  go->effectDistance = 6;
  AddPop(go->gameObject(), 0.3f);
  gui->goAnim = go->gameObject();

  // The end of a run, shown briefly before the home screen.
  Sprite* banner = AddCard(hud, "EndRace", kCard, kCenter, {0, 40}, {580, 250}, 8);
  Float(banner, {0, 40});
  gui->endRaceTitle = AddLabel(banner, "Title", "", 70, kTop, {0, -70}, {540, 90}, kRed, 9);
  gui->endRaceTitle->effectDistance = 4;
  AddTermLabel(banner, "Caption", "TEXTOS/TEXTO_30", 28, kCenter, {0, -22}, {300, 40}, kGrey, 9);
  gui->endRaceScore = AddLabel(banner, "Score", "0", 62, {0.5f, 0}, {0, 56}, {540, 80}, kWhite, 9);
  AddPop(banner->gameObject(), 0.35f);
  banner->gameObject()->SetActive(false);
  gui->endRaceBanner = banner->gameObject();
}

void BuildPause(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  engine::Panel* panel = AddPanel(b.root, "PanelPause", 20, true);
  gui->panelPause = panel->gameObject();
  Fill(AddSprite(panel, "Shade", "white", kScrim, kCenter, {0, 0}, {100, 100}, 0), panel);
  Sprite* card = AddCard(panel, "Card", kCard, kCenter, {0, 0}, {560, 480}, 1);
  Float(card, {0, 0});
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_13", 60, kTop, {0, -62}, {500, 84}, kYellow, 3);
  ButtonDef resume;
  resume.name = "ResumeButton";
  resume.face = kYellow;
  resume.offset = {0, 40};
  resume.size = {400, 116};
  resume.icon = "play";
  resume.term = "TEXTOS/TEXTO_14";
  resume.fontSize = 50;
  resume.target = b.handlers;
  resume.method = "OnClickGPResume";
  AddButton(card, resume);
  ButtonDef home = resume;
  home.name = "HomeButton";
  home.face = kBlue;
  home.rel = {0.5f, 0};
  home.offset = {-50, 80};
  home.size = {300, 92};
  home.icon = "arrow";
  home.term = "TEXTOS/TEXTO_15";
  home.fontSize = 38;
  home.method = "OnClickGPHome";
  AddButton(card, home);
  ButtonDef sound;
  sound.name = "SoundButton";
  sound.round = true;
  sound.face = kGreen;
  sound.rel = {0.5f, 0};
  sound.offset = {160, 80};
  sound.size = {92, 92};
  sound.target = b.handlers;
  sound.method = "OnClickSound";
  engine::Button* soundButton = AddButton(card, sound);
  Widget* face = soundButton->GetComponent<Widget>();
  for (const char* state : {"ON", "OFF"})
    AddSprite(face, state, state[1] == 'N' ? "sound_on" : "sound_off", kWhite, kCenter, {0, 0}, {62, 62}, 2);
  gui->soundBttGP = soundButton->gameObject();
  AddPopOnShow(card->gameObject(), 0.25f);
}

void BuildConsumibles(const ScreensBuild& b) {
  engine::Panel* panel = AddPanel(b.root, "PanelConsumibles", 20, true);
  b.gui->panelConsumibles = panel->gameObject();
  Fill(AddSprite(panel, "Shade", "white", kScrim, kCenter, {0, 0}, {100, 100}, 0), panel);
  Sprite* card = AddCard(panel, "Card", kCard, kCenter, {0, 0}, {620, 400}, 1);
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_26", 54, kTop, {0, -60}, {520, 80}, kYellow, 3);
  float x = -180;
  for (const char* icon : {"nitro", "shield", "multiplier"}) {
    AddSprite(card, icon, icon, kWhite, kCenter, {x, 10}, {120, 120}, 2);
    x += 180;
  }
  ButtonDef close;
  close.name = "CloseButton";
  close.face = kRed;
  close.round = true;
  close.icon = "close";
  close.rel = {1, 1};
  close.offset = {-20, -20};
  close.size = {76, 76};
  close.target = b.handlers;
  close.method = "OnClickGPCloseConsumibles";
  close.depth = 4;
  AddButton(card, close);
}

void BuildSaveMe(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  engine::Panel* panel = AddPanel(b.root, "PanelSaveMe", 20, true);
  gui->panelSaveMe = panel->gameObject();
  Sprite* card = AddCard(panel, "Card", kCard, kCenter, {0, -10}, {620, 460}, 1);
  Float(card, {0, -10});
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_16", 64, kTop, {0, -60}, {560, 90}, kYellow, 3);

  Label* record = AddLabel(card, "Highscore", "", 30, kTop, {0, 56}, {600, 80}, kGold, 3);
  gui->saveMeHighscore = record;

  AddSprite(card, "RingBack", "ring", {1, 1, 1, 0.18f}, kCenter, {0, 30}, {170, 170}, 2);
  Sprite* ring = AddSprite(card, "CountDown", "ring", kYellow, kCenter, {0, 30}, {170, 170}, 3);
  ring->type = engine::SpriteType::Filled;
  gui->saveMeCountDown = ring;
  Sprite* heart = AddSprite(card, "Heart", "heart", kWhite, kCenter, {0, 30}, {96, 96}, 4);
  Float(heart, {0, 30});
  AddPulse(heart->gameObject(), 0.08f, 0.4f);

  Widget* total = AddBox(card, "TotalBills", {1, 1}, {-96, -126}, {150, 52});
  Fill(AddCard(total, "Back", kPill, kCenter, {0, 0}, {150, 52}, 2), total);
  AddSprite(total, "Icon", "bill", kWhite, {0, 0.5f}, {26, 0}, {52, 52}, 3);
  gui->saveMeTotalBills = AddLabel(total, "Amount", "0", 30, {0, 0.5f}, {94, 0}, {90, 44}, kWhite, 4);

  // Pay with bills: the frame spans the card's middle, or its left half next to the video.
  Widget* frame = AddBox(card, "BucksButtons", kCenter, {0, 0}, {100, 100});
  frame->leftAnchor = {card, 0.25f, 0};
  frame->rightAnchor = {card, 0.75f, 0};
  frame->bottomAnchor = {card, 0, 28};
  frame->topAnchor = {card, 0, 128};
  gui->saveMeBucksButtons = frame;
  ButtonDef pay;
  pay.name = "PayButton";
  pay.face = kGreen;
  pay.size = {280, 96};
  pay.icon = "bill";
  pay.target = b.handlers;
  pay.method = "OnClickGPSaveMe";
  engine::Button* payButton = AddButton(frame, pay);
  Fill(payButton->GetComponent<Widget>(), frame, {8, 0, 8, 0});
  gui->saveMeCostBills = AddLabel(payButton->GetComponent<Widget>(), "Cost", "1", 46, {0.5f, 0.5f}, {40, 8},
                                  {160, 70}, kWhite, 3);
  gui->saveMePayButton = payButton;

  ButtonDef video;
  video.name = "VideoButton";
  video.face = kBlue;
  video.size = {280, 96};
  video.term = "TEXTOS/TEXTO_43";
  video.fontSize = 26;
  video.target = b.handlers;
  video.method = "OnClickGPSaveMeVideo";
  engine::Button* videoButton = AddButton(card, video);
  Widget* videoFace = videoButton->GetComponent<Widget>();
  videoFace->leftAnchor = {card, 0.5f, 8};
  videoFace->rightAnchor = {card, 0.99f, -8};
  videoFace->bottomAnchor = {card, 0, 28};
  videoFace->topAnchor = {card, 0, 128};
  gui->saveMeVideoCostBills = AddLabel(videoFace, "Price", "", 24, {0.5f, 1}, {0, -20}, {200, 30}, kGold, 3);
  gui->saveMeVideo = videoButton->gameObject();
  AddPopOnShow(card->gameObject(), 0.3f);
}

}  // namespace

void BuildRunScreens(const ScreensBuild& b) {
  BuildHud(b);
  BuildPause(b);
  BuildConsumibles(b);
  BuildSaveMe(b);
}

}  // namespace game
