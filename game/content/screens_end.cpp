// The end-of-run screens: the new-record pop-up, the mission-group pop-up, the reward panel and
// the score screen with its buttons.
#include "engine/ui/ui.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/core/localized_asset.h"
#include "game/screens/gui_controller.h"
#include "game/screens/score_labels.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {


// Shared frame of the record and mission pop-ups: a full-screen panel, a shade and a centred card.
// The panel's object goes out through `panelOut`, because showing the pop-up means activating the
// panel, while the returned card is the parent for the contents. `panelOut` is written without a
// check, so it must point to a real field.
Sprite* AddModalCard(const ScreensBuild& b, const std::string& name, int depth, glm::vec2 size,
                     GUIController::Obj* panelOut) {
  engine::Panel* panel = AddPanel(b.root, name, depth, true);
  *panelOut = panel->gameObject();
  // The 100 x 100 size is a placeholder: Fill stretches the shade over the whole panel.
  Fill(AddSprite(panel, "Shade", "white", kScrim, kCenter, {0, 0}, {100, 100}, 0), panel);
  Sprite* card = AddCard(panel, "Card", kCardSolid, kCenter, {0, 0}, size, 1);
  // The card has to float before the pop is added, since the pop animates its scale and anchors
  // would work against that.
  Float(card, {0, 0});
  AddPopOnShow(card->gameObject(), 0.3f);
  // Hidden only after the children of the frame exist. Callers go on adding widgets under the
  // inactive panel.
  panel->gameObject()->SetActive(false);
  return card;
}

void BuildInfoRecord(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  // The star gets depth 3 and the texts depth 5, so the glow at depth 2 stays behind both.
  Sprite* card = AddModalCard(b, "PanelInfoRecord", 30, {600, 440}, &gui->panelInfoRecord);
  Sprite* glow = AddSprite(card, "Glow", "glow", {1, 0.85f, 0.3f, 0.55f}, kCenter, {0, 40}, {420, 420}, 2);
  Float(glow, {0, 40});
  AddPulse(glow->gameObject(), 0.12f, 0.6f);
  Sprite* star = AddSprite(card, "Star", "star", kWhite, kCenter, {0, 60}, {150, 150}, 3);
  // The controller keeps the star's object under this field, so the star must remain an object of
  // its own.
  gui->skinRecordBack = star->gameObject();
  Label* title = AddTermLabel(card, "Title", "TEXTOS/TEXTO_32", 70, kTop, {0, -40}, {560, 96}, kGold, 5);
  title->effectDistance = 5;
  gui->recordLb = AddLabel(card, "Score", "0", 84, kCenter, {0, -70}, {540, 100}, kWhite, 5);
  gui->recordLb->effectDistance = 5;
  Label* hint = AddTermLabel(card, "Hint", "TEXTOS/TAP_TO_CONTINUE", 28, {0.5f, 0}, {0, 40}, {500, 44}, kGrey, 5);
  AddPulse(hint->gameObject(), 0.06f, 0.5f);
  // Float counts from the card's centre, while the label was placed from the bottom edge. The card
  // is 440 high, so 40 above the bottom is -220 + 40 = -180. Change both numbers together.
  Float(hint, {0, -180});
}

void BuildInfoMission(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  Sprite* card = AddModalCard(b, "PanelInfoMission", 30, {760, 500}, &gui->panelInfoMission);
  // Both sprite names must be set before the loop below, which builds the arrows from
  // `arrowIncompleteSprite`.
  gui->arrowCompleteSprite = "star";
  gui->arrowIncompleteSprite = "circle";
  Label* title = AddTermLabel(card, "Title", "TEXTOS/TEXTO_33", 54, kTop, {0, -50}, {700, 80}, kYellow, 4);
  // Same place as the top-anchored offset: half the card's height less 50, 250 - 50 = 200. The
  // caption below follows the same sum, 250 - 112 = 138.
  Float(title, {0, 200});
  AddPop(title->gameObject(), 0.3f);
  gui->infoMissionTitleText = title->gameObject();
  Label* caption = AddTermLabel(card, "Caption", "TEXTOS/TEXTO_23", 30, kTop, {-60, -112}, {300, 50}, kWhite, 4);
  Float(caption, {-60, 138});
  AddPop(caption->gameObject(), 0.3f);
  gui->infoMissionTitleText2 = caption->gameObject();
  gui->rewardInfoMissions = AddLabel(card, "Reward", "X2", 50, kTop, {120, -112}, {140, 64}, kGold, 4);
  // One row per mission. Each pass appends one entry to six lists of the controller, so index i
  // means the same row in all of them. An early exit or a skipped push would shift the rows
  // against each other.
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    Sprite* row = AddCard(card, "Row" + n, {0.16f, 0.22f, 0.42f, 1}, kCenter, {0, 0}, {680, 80}, 2);
    // Row centres lie at 50, -42 and -134. With rows 80 high and 92 apart, a gap of 12 remains.
    Float(row, {0, 50 - 92.0f * static_cast<float>(i)});
    // Later rows take slightly longer to pop in: 0.25, 0.30 and 0.35 seconds.
    AddPop(row->gameObject(), 0.25f + 0.05f * static_cast<float>(i));
    Sprite* arrow = AddSprite(row, "Arrow", gui->arrowIncompleteSprite, kBlue, {0, 0.5f}, {44, 0}, {60, 60}, 3);
    gui->arrowInfoMissions.push_back(arrow->gameObject());
    gui->numberArrowInfoMissions.push_back(AddLabel(arrow, "Number", n, 30, kCenter, {0, 0}, {56, 56}, kWhite, 4));
    // The offset is the label's centre: 226 is half its width of 452, so the text starts 90 from
    // the row's left edge, past the arrow, which ends at 44 + 30 = 74.
    Label* text = AddLabel(row, "Text", "", 28, {0, 0.5f}, {90 + 226, 0}, {452, 76}, kWhite, 3);
    text->alignment = engine::HorizontalAlign::Left;
    gui->infoMissionLabels.push_back(text);
    // The complete and uncomplete marks share one spot and both are created active. They are
    // stored separately so that each row can show the one that fits.
    gui->completeInfoMissions.push_back(AddSprite(row, "Complete", "check", kGreen, {1, 0.5f}, {-42, 0}, {56, 56}, 4)->gameObject());
    gui->uncompleteInfoMissions.push_back(AddSprite(row, "Uncomplete", "ring", kGrey, {1, 0.5f}, {-42, 0}, {46, 46}, 4)->gameObject());
    gui->backInfoMission.push_back(row->gameObject());
  }
  gui->progressBarInfoMissions = AddBar(card, "Progress", {0.5f, 0}, {0, 50}, {600, 28}, kGreen);
  // The bar's fill pops in with the rows.
  if (engine::Transform* fill = gui->progressBarInfoMissions->transform()->Find("Fill")) AddPop(fill->gameObject(), 0.3f);
}

// Common look of the score screen's round buttons. Only name, icon, colour, horizontal place and
// handler vary; `method` is the name of a method on the handlers object.
ButtonDef RoundButton(const ScreensBuild& b, const char* name, const char* icon, glm::vec4 face, float x,
                      const char* method) {
  ButtonDef d;
  d.name = name;
  d.round = true;
  d.face = face;
  d.icon = icon;
  d.rel = {0.5f, 0};
  d.offset = {x, 84};
  d.size = {100, 100};
  d.target = b.handlers;
  d.method = method;
  d.depth = 3;
  return d;
}

void BuildScore(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  engine::Panel* panel = AddPanel(b.root, "PanelScore", 30);
  gui->panelScore = panel->gameObject();
  Fill(AddSprite(panel, "Shade", "white", {0.02f, 0.03f, 0.1f, 0.6f}, kCenter, {0, 0}, {100, 100}, 0), panel);
  // Pushed onto lists, not assigned: the controller holds several counters for each balance.
  gui->totalCoins.push_back(AddCounter(panel, "Coins", "coin", {1, 1}, {-400, -55}));
  gui->totalBills.push_back(AddCounter(panel, "Bills", "bill", {1, 1}, {-150, -55}));

  Sprite* card = AddCard(panel, "Card", kCardSolid, kCenter, {0, -24}, {780, 540}, 1);
  Float(card, {0, -24});
  AddPopOnShow(card->gameObject(), 0.3f);
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_30", 48, kTop, {0, -46}, {500, 70}, kYellow, 3);
  // Starts at "0" and is stored in the controller, which supplies the run's score.
  gui->finalScore = AddLabel(card, "FinalScore", "0", 104, kTop, {0, -130}, {660, 120}, kWhite, 3);
  gui->finalScore->effectDistance = 5;

  // "NEW RECORD!" on a ribbon, shown once after a record run.
  Widget* markHolder = AddBox(card, "NewRecord", kTop, {0, -212}, {340, 60});
  // The mark is a child of a holder, so the pulse and the switching on and off affect the label
  // and its ribbon and leave the holder alone.
  Label* mark = AddTermLabel(markHolder, "Mark", "TEXTOS/TEXTO_32", 34, kCenter, {0, 0}, {340, 60}, kWhite, 4);
  // The ribbon is a child of the label but has depth 3 against the label's 4, so it is drawn
  // behind the text.
  Fill(AddCard(mark, "Ribbon", kRed, kCenter, {0, 0}, {340, 60}, 3), mark);
  AddPulse(mark->gameObject(), 0.06f, 0.45f);
  Float(mark, {0, 0});
  mark->SetSize({340, 60});
  // The component sits on the holder, not on its target: it stays active while the mark itself is
  // hidden and can show it again.
  markHolder->gameObject()->AddComponent<ShowOnNewHighScore>()->target = mark->gameObject();

  Widget* best = AddBox(card, "Best", kTop, {0, -272}, {400, 50});
  // Caption and score meet in the middle of the 400-wide box. The caption spans 5 to 195 and is
  // right-aligned, the score spans 205 to 395 and is left-aligned, so the gap stays at 10 whatever
  // the text lengths.
  Label* bestCaption = AddTermLabel(best, "Caption", "TEXTOS/TEXTO_31", 30, {0, 0.5f}, {100, 0}, {190, 46}, kGrey, 3);
  bestCaption->alignment = engine::HorizontalAlign::Right;
  Label* bestScore = AddLabel(best, "Score", "0", 34, {1, 0.5f}, {-100, 0}, {190, 46}, kGold, 3);
  bestScore->alignment = engine::HorizontalAlign::Left;
  bestScore->gameObject()->AddComponent<ShowHighestScore>()->label = bestScore;

  for (int i = 0; i < 2; ++i) {
    // The first pass builds the coins pill on the left, the second the bills pill on the right;
    // the same flag picks name, icon and controller field.
    const bool coin = i == 0;
    Widget* pill = AddBox(card, coin ? "RunCoins" : "RunBills", kTop, {coin ? -150.0f : 150.0f, -340}, {250, 72});
    Fill(AddCard(pill, "Back", kPill, kCenter, {0, 0}, {250, 72}, 2), pill);
    AddSprite(pill, "Icon", coin ? "coin" : "bill", kWhite, {0, 0.5f}, {38, 0}, {70, 70}, 3);
    Label* amount = AddLabel(pill, "Amount", "0", 42, {0, 0.5f}, {155, 0}, {160, 60}, kWhite, 3);
    (coin ? gui->finalCoins : gui->finalBills) = amount;
  }

  engine::Button* back = AddButton(card, RoundButton(b, "BackButton", "arrow", kBlue, -300, "OnClickGPBack"));
  // The arrow icon is shared with other buttons, so it is turned half round here to point back.
  if (engine::Transform* icon = back->transform()->Find("Icon")) icon->SetLocalEulerAngles({0, 0, 180});  // back
  AddButton(card, RoundButton(b, "ShopButton", "coin", kOrange, -180, "OnClickOpenShop"));
  ButtonDef play;
  play.name = "PlayButton";
  play.face = kYellow;
  play.rel = {0.5f, 0};
  play.offset = {20, 84};
  play.size = {250, 104};
  play.icon = "play";
  play.term = "TEXTOS/TEXTO_1";
  play.fontSize = 46;
  play.target = b.handlers;
  play.method = "OnClickPlay";
  play.depth = 3;
  AddButton(card, play);
  // Copied from the play button, so handler object, depth and bottom anchor carry over; what
  // differs is overwritten. The icon has to be cleared or the share button would show the play
  // icon. Along the card the four buttons span -350 to -250, -230 to -130, -105 to 145 and 187 to
  // 357, inside its half width of 390.
  ButtonDef share = play;
  share.name = "ShareButton";
  share.face = kGreen;
  share.offset = {272, 84};
  share.size = {170, 84};
  share.icon = "";
  share.term = "TEXTOS/SHARE_BUTTON";
  share.fontSize = 30;
  share.method = "OnClickGPShare";
  AddButton(card, share);
}

}  // namespace

// Entry point for this group. `b.gui`, `b.root` and `b.handlers` must be set, as the builders use
// them unchecked.
void BuildEndScreens(const ScreensBuild& b) {
  BuildInfoRecord(b);
  BuildInfoMission(b);
  BuildScore(b);
  BuildRewardPanel(b);
}

}  // namespace game
