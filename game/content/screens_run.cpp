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


// Returns the amount label and passes the icon back through iconOut, which is written without a
// check and so must not be null.
Label* AddHudCounter(Widget* parent, const std::string& name, const std::string& icon, glm::vec2 offset,
                     GameObject** iconOut) {
  Widget* pill = AddBox(parent, name, {1, 1}, offset, {220, 60});
  Fill(AddCard(pill, "Back", kPill, kCenter, {0, 0}, {220, 60}), pill);
  Sprite* i = AddSprite(pill, icon + "Icon", icon, kWhite, {0, 0.5f}, {28, 2}, {62, 62}, 1);
  // Float counts from the parent's centre, while the line above counts from the left edge. The
  // pill is 220 wide, so 28 from its edge is 28 - 110 = -82 from its centre. A change to one
  // position has to be made in the other.
  Float(i, {28 - 110, 2});
  // Left disabled as a ready-made effect: once enabled, the icon jumps to 1.35 and eases back to
  // its normal size.
  auto* pop = i->gameObject()->AddComponent<engine::TweenScale>();
  pop->from = glm::vec3(1.35f);
  pop->to = glm::vec3(1);
  pop->duration = 0.25f;
  pop->ease = engine::Ease::EaseOut;
  pop->SetEnabled(false);
  *iconOut = i->gameObject();
  // Centred at 134 and 140 wide, the text spans 64 to 204 in the pill, clear of the icon, which
  // ends at 59.
  return AddLabel(pill, "Amount", "0", 36, {0, 0.5f}, {134, 0}, {140, 50});
}

// The glow is a child of the icon, so the tween's 30 units of rise are measured from the icon, and
// the icon's own pop scales the glow too. The icon must carry a Widget, as those from
// AddHudCounter do.
GameObject* AddRisingSpark(GameObject* icon, glm::vec4 color) {
  Sprite* spark = AddSprite(icon->GetComponent<Widget>(), "Spark", "glow", color, kCenter, {0, 0}, {120, 120}, -1);
  auto* rise = spark->gameObject()->AddComponent<engine::TweenPosition>();
  rise->from = {0, 0, 0};
  rise->to = {0, 30, 0};
  rise->duration = 0.35f;
  rise->SetEnabled(false);
  return spark->gameObject();
}

// A hub card that slides in from the left edge under the pause button.
Sprite* AddHub(Widget* hud, const std::string& name, float y, glm::vec2 size) {
  // The slot keeps the laid-out place and only the card inside it moves. Adding half the width
  // puts the card's left edge 24 from the HUD's edge: a card of 360 is centred at 204.
  Widget* slot = AddBox(hud, name + "Slot", {0, 1}, {24 + size.x * 0.5f, y}, size);
  Sprite* card = AddCard(slot, name, kCard, kCenter, {0, 0}, size, 3);
  Float(card, {0, 0});
  auto* slide = card->gameObject()->AddComponent<engine::TweenPosition>();
  // Measured from the slot's centre. For a width of 360 the card starts at -420, which puts its
  // right edge 36 beyond the HUD's left edge, so none of it shows before the slide.
  slide->from = {-size.x - 60, 0, 0};
  slide->to = {0, 0, 0};
  slide->duration = 0.35f;
  slide->ease = engine::Ease::BackOut;
  slide->SetEnabled(false);
  // The card is hidden and its slide is disabled, so showing a hub takes two steps: activate the
  // card and start the tween.
  card->gameObject()->SetActive(false);
  return card;
}

// A glow that sweeps across the card from 40 inside one edge to 40 inside the other: -140 to 140
// on a card of 360. If it is enabled together with the hub's slide, its delay of 0.3 holds it back
// until the card has almost arrived, at 0.35.
GameObject* AddHubSpark(Sprite* card) {
  Sprite* spark = AddSprite(card, "Spark", "glow", {1, 0.95f, 0.5f, 0.7f}, {0, 0.5f}, {0, 0}, {140, 140}, 2);
  Float(spark, {-card->width() * 0.5f + 40, 0});
  auto* sweep = spark->gameObject()->AddComponent<engine::TweenPosition>();
  sweep->from = {-card->width() * 0.5f + 40, 0, 0};
  sweep->to = {card->width() * 0.5f - 40, 0, 0};
  sweep->duration = 0.6f;
  sweep->delay = 0.3f;
  sweep->SetEnabled(false);
  return spark->gameObject();
}

// The two hubs have slots of their own, so both can be on screen together: the reward hub spans
// 114 to 206 below the top, the daily one 220 to 304.
void BuildHubs(const ScreensBuild& b, Widget* hud) {
  GUIController* gui = b.gui;
  Sprite* reward = AddHub(hud, "MissionRewardHub", -160, {360, 92});
  Label* done = AddTermLabel(reward, "Text", "TEXTOS/MISSION_DONE", 28, {0, 0.5f}, {128, 0}, {200, 70}, kYellow, 5);
  done->alignment = engine::HorizontalAlign::Left;
  // The three reward icons lie on the same spot and are all created active. The controller keeps
  // each one, so that the code showing the hub can leave on just the one that applies.
  gui->missionRewardDM = AddSprite(reward, "Daily", "star", kWhite, {1, 0.5f}, {-48, 0}, {64, 64}, 5)->gameObject();
  gui->missionRewardM = AddSprite(reward, "Mission", "multiplier", kWhite, {1, 0.5f}, {-48, 0}, {64, 64}, 5)->gameObject();
  gui->missionRewardCL = AddSprite(reward, "Collect", "box", kWhite, {1, 0.5f}, {-48, 0}, {64, 64}, 5)->gameObject();
  AddSprite(reward, "Check", "check", kGreen, {0, 0.5f}, {52, 0}, {60, 60}, 5);
  gui->rewardHubSpark = AddHubSpark(reward);
  gui->missionRewardHub = reward->gameObject();

  Sprite* daily = AddHub(hud, "DailyMissionHub", -262, {360, 84});
  for (int i = 0; i < 4; ++i) {
    // Centres at 58, 140, 222 and 304. With boxes of 66 the row runs from 25 to 337, inside the
    // card's 360.
    float x = 58 + 82.0f * static_cast<float>(i);
    Sprite* box = AddCard(daily, "Symbol" + std::to_string(i + 1), kPill, {0, 0.5f}, {x, 0}, {66, 66}, 4);
    // Digits and check marks are appended in the same order, so one index means the same symbol in
    // both lists. Building a second time on the same controller would add four more to each.
    gui->dailyMissionHubText.push_back(AddLabel(box, "Digit", "0", 40, kCenter, {0, 0}, {60, 60}, kWhite, 5));
    gui->dailyMissionHubDone.push_back(AddSprite(box, "Done", "check", kGreen, {1, 0}, {-10, 12}, {34, 34}, 6)->gameObject());
  }
  gui->dailyHubSpark = AddHubSpark(daily);
  gui->dailyMissionHub = daily->gameObject();
}

// The overlay covers the whole HUD but is hidden at the end; its band and hint are children, so
// they appear and vanish with it.
void BuildTutorialOverlay(Widget* hud, GUIController* gui) {
  Widget* overlay = AddBox(hud, "Tutorial", kCenter, {0, 0}, {100, 100});
  Fill(overlay, hud);
  Sprite* back = AddSprite(overlay, "Back", "gradient", {0, 0.02f, 0.08f, 0.7f}, {0.5f, 0}, {0, 120}, {100, 240}, 3);
  // The sides are tied to the overlay's edges, so the band follows the screen's width; the height
  // stays at 240.
  back->leftAnchor = {overlay, 0, 0};
  back->rightAnchor = {overlay, 1, 0};
  // The half turn swaps the gradient's top and bottom ends.
  back->transform()->SetLocalEulerAngles({0, 0, 180});
  Label* hint = AddLabel(overlay, "Text", "", 44, {0.5f, 0}, {0, 150}, {900, 120}, kWhite, 4);
  hint->effectDistance = 4;
  gui->tutorial = overlay->gameObject();
  gui->tutorialBack = back->gameObject();
  gui->tutorialText = hint->gameObject();
  overlay->gameObject()->SetActive(false);
}

// Panel depth 0 keeps the HUD under the pause and save-me panels, both at 20. The parts that come
// and go during a run are stored in the controller, which the rest of the game uses to reach them.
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
  // The counters step down by 70, and the pills are 60 high, which leaves a gap of 10 between
  // them.
  gui->coins = AddHudCounter(hud, "Coins", "coin", {-140, -48}, &coinIcon);
  gui->bills = AddHudCounter(hud, "Bills", "bill", {-140, -118}, &billIcon);
  GameObject* collectIcon = nullptr;
  gui->collects = AddHudCounter(hud, "Collects", "star", {-140, -188}, &collectIcon);
  gui->coinIcon = coinIcon;
  gui->billIcon = billIcon;
  gui->collectIcon = collectIcon;
  // Has to come after the counters, since the glow hangs on the icon they hand back. The coin icon
  // gets no glow.
  gui->billIconSpark = AddRisingSpark(billIcon, {0.5f, 1, 0.5f, 0.8f});
  gui->collectIconSpark = AddRisingSpark(collectIcon, {1, 0.9f, 0.4f, 0.8f});

  // The floating text: a thick outline and a soft dark glow behind it read over bright lights.
  Label* text = AddLabel(hud, "TextAdd", "", 50, kCenter, {0, -10}, {700, 130}, kWhite, 6);
  text->effectDistance = 5;
  // A child of the label and one depth below it, so the glow shows, hides and moves with the text.
  Sprite* textBack = AddSprite(text, "Back", "glow", {0, 0, 0.04f, 0.75f}, kCenter, {0, 0}, {520, 200}, 5);
  Fill(textBack, text, {60, -20, 60, -20});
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
  // The caption is looked up by its object name among the button's children. If there is no such
  // child, showConsumiblesLabel keeps the value it had, so code using it depends on this name
  // staying the same.
  if (engine::Transform* label = gui->showConsumibles->transform()->Find("Label"))
    gui->showConsumiblesLabel = label->gameObject()->GetComponent<Label>();
  gui->showConsumibles->SetActive(false);

  BuildHubs(b, hud);
  BuildTutorialOverlay(hud, gui);

  // The resume countdown and "GO!", high above the car.
  Widget* countDown = AddBox(hud, "CountDown", kCenter, {0, 100}, {400, 200});
  Float(countDown, {0, 100});
  gui->countDownLabel = AddLabel(countDown, "Digits", "3", 150, kCenter, {0, 0}, {400, 200}, kYellow, 6);
  gui->countDownLabel->effectDistance = 6;
  // The pop is on the holder and not on the digits, so the label is scaled through its parent.
  // "GO!" is centred on the same point, so the two should not be visible together.
  AddPop(countDown->gameObject(), 0.3f);
  gui->countDownAnim = countDown->gameObject();
  Label* go = AddLabel(hud, "Go", "GO!", 140, kCenter, {0, 100}, {500, 200}, kGreen, 6);
  Float(go, {0, 100});
  go->effectDistance = 6;
  AddPop(go->gameObject(), 0.3f);
  gui->goAnim = go->gameObject();

}

// The mission rows of the pause screen: the group being played and its reward.
void BuildPauseMissions(GUIController* gui, Sprite* card) {
  // Hangs from the card's top right corner and spans 20 to 320 below the top. The daily block
  // rises from the bottom and begins at 345 on the card's 540, so making either one taller eats
  // into a gap of 25.
  Sprite* box = AddCard(card, "Missions", kPill, {1, 1}, {-250, -170}, {460, 300}, 2);
  Label* title = AddTermLabel(box, "Title", "TEXTOS/TEXTO_4", 34, {0, 1}, {130, -32}, {230, 48}, kYellow, 4);
  title->alignment = engine::HorizontalAlign::Left;
  // The same place as above, counted from the centre of the 460 by 300 box: -230 + 130 = -100 and
  // 150 - 32 = 118. The two must be changed together.
  Float(title, {-100, 118});
  AddPop(title->gameObject(), 0.25f);
  gui->missionTitleTextGP = title;
  Label* reward = AddLabel(box, "Reward", "X2", 40, {1, 1}, {-70, -32}, {120, 52}, kGold, 4);
  Float(reward, {160, 118});
  AddPop(reward->gameObject(), 0.25f);
  gui->missionTitleText2GP = reward;
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    Sprite* row = AddCard(box, "Row" + n, {0.16f, 0.22f, 0.42f, 1}, kCenter, {0, 0}, {430, 62}, 3);
    // Rows sit at 62, -8 and -78; each is 62 high, so 8 stays free between them.
    Float(row, {0, 62 - 70.0f * static_cast<float>(i)});
    // Durations of 0.25, 0.30 and 0.35 let the rows settle one after the other from the top.
    AddPop(row->gameObject(), 0.25f + 0.05f * static_cast<float>(i));
    Sprite* number = AddSprite(row, "Arrow", "circle", kBlue, {0, 0.5f}, {34, 0}, {48, 48}, 4);
    AddLabel(number, "Number", n, 26, kCenter, {0, 0}, {44, 44}, kWhite, 5);
    // Centred at 210 and 286 wide, the text spans 67 to 353, between the number, which ends at 58,
    // and the check mark, which starts at 376. Longer rows of text have no spare room on either
    // side.
    Label* text = AddLabel(row, "Text", "", 24, {0, 0.5f}, {70 + 140, 0}, {286, 60}, kWhite, 4);
    text->alignment = engine::HorizontalAlign::Left;
    // The three lists grow once per row, so index i is the same mission in all of them.
    gui->missionLabelsGP.push_back(text);
    gui->missionDoneGP.push_back(AddSprite(row, "Done", "check", kGreen, {1, 0.5f}, {-32, 0}, {44, 44}, 5)->gameObject());
    gui->backMissionGP.push_back(row->gameObject());
  }
  gui->progressBarMissionsGP = AddBar(box, "Progress", {0.5f, 0}, {0, 20}, {400, 18}, kGreen);
}

// The daily block of the pause screen: today's four symbols, the time left and the next reward.
void BuildPauseDaily(GUIController* gui, Sprite* card) {
  Sprite* box = AddCard(card, "Daily", kPill, {1, 0}, {-250, 110}, {460, 170}, 2);
  Label* title = AddTermLabel(box, "Title", "TEXTOS/TEXTO_24", 30, {0, 1}, {100, -28}, {170, 44}, kYellow, 4);
  Float(title, {-130, 57});
  AddPop(title->gameObject(), 0.25f);
  gui->titleDM2Text = title;
  Label* time = AddLabel(box, "Time", "", 24, {1, 1}, {-80, -28}, {140, 40}, kGrey, 4);
  Float(time, {150, 57});
  AddPop(time->gameObject(), 0.25f);
  gui->timeDM2 = time;
  for (int i = 0; i < 4; ++i) {
    Widget* frame = AddBox(box, "Symbol" + std::to_string(i + 1), kCenter, {0, 0}, {64, 64});
    // Centres at -180, -104, -28 and 48. The last symbol ends at 80, just before the reward icon,
    // which starts at 99.
    Float(frame, {-180 + 76.0f * static_cast<float>(i), -20});
    AddPop(frame->gameObject(), 0.25f + 0.04f * static_cast<float>(i));
    // The card, digit and check mark are all children of the frame, so the frame's single pop
    // scales them as one.
    Fill(AddCard(frame, "Back", {0.16f, 0.22f, 0.42f, 1}, kCenter, {0, 0}, {64, 64}, 3), frame);
    gui->symbolDM2Label.push_back(AddLabel(frame, "Digit", "0", 38, kCenter, {0, 0}, {60, 60}, kWhite, 4));
    gui->symbolDM2Done.push_back(AddSprite(frame, "Done", "check", kGreen, {1, 0}, {-8, 10}, {32, 32}, 5)->gameObject());
  }
  // The coin is just the first picture; the object is kept in the controller together with the
  // amount beside it.
  Sprite* icon = AddSprite(box, "Reward", "coin", kWhite, kCenter, {130, -20}, {62, 62}, 4);
  gui->rewardDMpause = icon->gameObject();
  gui->amountDMpause = AddLabel(box, "Amount", "", 30, kCenter, {190, -20}, {90, 50}, kGold, 4);
}

// The card is split in two: the title and buttons stay within its left half, while the missions
// and daily blocks start at 520 of its 1000. The shade is filled to the panel, so it covers the
// screen behind the card.
void BuildPause(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  engine::Panel* panel = AddPanel(b.root, "PanelPause", 20, true);
  gui->panelPause = panel->gameObject();
  Fill(AddSprite(panel, "Shade", "white", kScrim, kCenter, {0, 0}, {100, 100}, 0), panel);
  Sprite* card = AddCard(panel, "Card", kCard, kCenter, {0, 0}, {1000, 540}, 1);
  Float(card, {0, 0});
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_13", 64, {0, 1}, {250, -70}, {440, 90}, kYellow, 3);
  ButtonDef resume;
  resume.name = "ResumeButton";
  resume.face = kYellow;
  resume.rel = {0, 0.5f};
  resume.offset = {250, 10};
  resume.size = {400, 116};
  resume.icon = "play";
  resume.term = "TEXTOS/TEXTO_14";
  resume.fontSize = 50;
  resume.target = b.handlers;
  resume.method = "OnClickGPResume";
  AddButton(card, resume);
  // Starts as a copy, so the handler object carries over. Any field not set again below keeps the
  // resume button's value; without the new method, for example, this button would resume the run.
  ButtonDef home = resume;
  home.name = "HomeButton";
  home.face = kBlue;
  home.rel = {0, 0};
  home.offset = {200, 90};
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
  sound.rel = {0, 0};
  sound.offset = {410, 90};
  sound.size = {92, 92};
  sound.target = b.handlers;
  sound.method = "OnClickSound";
  engine::Button* soundButton = AddButton(card, sound);
  Widget* face = soundButton->GetComponent<Widget>();
  // Both icons are created on the same spot, named "ON" and "OFF", and neither is hidden here; the
  // code that shows the sound state has to leave one visible. The second letter tells them apart:
  // 'N' in "ON", 'F' in "OFF".
  for (const char* state : {"ON", "OFF"})
    AddSprite(face, state, state[1] == 'N' ? "sound_on" : "sound_off", kWhite, kCenter, {0, 0}, {62, 62}, 2);
  gui->soundBttGP = soundButton->gameObject();
  // The card itself does not pop: its mission rows and daily block pop in on their own, and
  // every scale a label passes through is a glyph size to draw.
  BuildPauseMissions(gui, card);
  BuildPauseDaily(gui, card);
}

// The offer has two ways to pay, bills or a video, and both are built visible. The controller gets
// the frame, the buttons and the price labels, so that the offer can be arranged each time it is
// shown.
void BuildSaveMe(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  engine::Panel* panel = AddPanel(b.root, "PanelSaveMe", 20, true);
  gui->panelSaveMe = panel->gameObject();
  Sprite* card = AddCard(panel, "Card", kCard, kCenter, {0, -10}, {620, 560}, 1);
  Float(card, {0, -10});
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_16", 64, kTop, {0, -60}, {560, 90}, kYellow, 3);

  // The beaten-record note sits in the card, on a ribbon of its own.
  Label* record = AddLabel(card, "Highscore", "", 28, kTop, {0, -136}, {380, 76}, kWhite, 3);
  record->effectDistance = 3;
  // The ribbon is a child of the label at one depth less, so it lies behind the text and
  // disappears with it when there is no record to show.
  Fill(AddCard(record, "Ribbon", kRed, kCenter, {0, 0}, {380, 76}, 2), record);
  gui->saveMeHighscore = record;

  // The faint full ring stays beneath the yellow one, so the part of the countdown already used up
  // remains visible as a track.
  AddSprite(card, "RingBack", "ring", {1, 1, 1, 0.18f}, kCenter, {0, -14}, {170, 170}, 2);
  Sprite* ring = AddSprite(card, "CountDown", "ring", kYellow, kCenter, {0, -14}, {170, 170}, 3);
  // A filled sprite can be drawn in part, which lets the ring shrink as time runs out; whoever
  // drives the countdown does it through saveMeCountDown.
  ring->type = engine::SpriteType::Filled;
  gui->saveMeCountDown = ring;
  Sprite* heart = AddSprite(card, "Heart", "heart", kWhite, kCenter, {0, -14}, {96, 96}, 4);
  Float(heart, {0, -14});
  AddPulse(heart->gameObject(), 0.08f, 0.4f);

  Widget* total = AddBox(card, "TotalBills", {1, 1}, {-96, -220}, {150, 52});
  Fill(AddCard(total, "Back", kPill, kCenter, {0, 0}, {150, 52}, 2), total);
  AddSprite(total, "Icon", "bill", kWhite, {0, 0.5f}, {26, 0}, {52, 52}, 3);
  gui->saveMeTotalBills = AddLabel(total, "Amount", "0", 30, {0, 0.5f}, {94, 0}, {90, 44}, kWhite, 4);

  // Pay with bills: the frame spans the card's middle, or its left half next to the video.
  Widget* frame = AddBox(card, "BucksButtons", kCenter, {0, 0}, {100, 100});
  // Each anchor is a fraction of the card plus an offset, and together they replace the 100 by 100
  // size above. On a card of 620 the frame runs from 155 to 465, and from 28 to 128 above the
  // bottom.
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
  // The button is tied to the frame and not to the card, so moving the frame's anchors resizes the
  // button with it.
  Fill(payButton->GetComponent<Widget>(), frame, {8, 0, 8, 0});
  gui->saveMeCostBills = AddLabel(payButton->GetComponent<Widget>(), "Cost", "1", 46, {0.5f, 0.5f}, {40, 8},
                                  {160, 70}, kWhite, 3);
  payButton->disabledColor = {0.45f, 0.45f, 0.5f, 0.75f};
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
  // Runs from 0.5 * 620 + 8 = 318 to about 606, at the same height as the bills frame. The frame's
  // starting position reaches to 465 and would overlap it, so the frame has to be moved to the
  // left half whenever the video is offered.
  videoFace->leftAnchor = {card, 0.5f, 8};
  videoFace->rightAnchor = {card, 0.99f, -8};
  videoFace->bottomAnchor = {card, 0, 28};
  videoFace->topAnchor = {card, 0, 128};
  gui->saveMeVideoCostBills = AddLabel(videoFace, "Price", "", 24, {0.5f, 1}, {0, -20}, {200, 30}, kGold, 3);
  gui->saveMeVideo = videoButton->gameObject();
  AddPopOnShow(card->gameObject(), 0.3f);
}

}  // namespace

// The builders share one ScreensBuild: they hang their panels under b.root, store what they make
// in b.gui and point their buttons at b.handlers. All three must be set before this call, as
// BuildScreens does.
void BuildRunScreens(const ScreensBuild& b) {
  BuildHud(b);
  BuildPause(b);
  BuildPowerUpScreens(b);
  BuildSaveMe(b);
}

}  // namespace game
