// The menu screens: home with its balances, high score and Play button, options, news, the
// dialog and wait overlays, and the garage, missions and shop frames with their tab bars.
#include "engine/platform/platform.h"
#include "engine/ui/ui.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/gui_controller.h"
#include "game/screens/box_timer.h"
#include "game/screens/gui_wait.h"
#include "game/screens/widgets/gui_animations.h"
#include "game/screens/widgets/gui_masks.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {

// The frame every menu screen shares: a title on top and a round back button.
Widget* AddScreenFrame(const ScreensBuild& b, engine::Panel* panel, const std::string& titleTerm) {
  // The 100 x 100 is a placeholder that Fill replaces; the depth of -1 puts the backdrop behind
  // the panel's other widgets.
  Fill(AddSprite(panel, "Backdrop", "white", {0.03f, 0.05f, 0.12f, 0.55f}, kCenter, {0, 0}, {100, 100}, -1), panel);
  Sprite* bar = AddSprite(panel, "TitleBar", "gradient", {0.05f, 0.08f, 0.2f, 0.95f}, kTop, {0, -55}, {100, 110}, 0);
  Fill(bar, panel);
  // Has to follow Fill, which sets all four edges. Moving the bottom edge up to 110 below the
  // panel's top leaves a strip of full width.
  bar->bottomAnchor = {panel, 1, -110};
  // The text box begins at 110 (410 - 300), 16 clear of the back button, which ends at 94 (56 +
  // 38).
  Label* title = AddTermLabel(panel, "Title", titleTerm, 56, {0, 1}, {410, -55}, {600, 80}, kYellow, 3);
  title->alignment = engine::HorizontalAlign::Left;
  AddCloseButton(panel, "BackButton", {0, 1}, {56, -55}, b.handlers, "OnClickOpenIni", 4);
  // The area between the title bar and the tab bar.
  Widget* body = AddBox(panel, "Body", kCenter, {0, 0}, {100, 100});
  // The 130 at the top is the 110 high title bar plus 20. At the bottom the tabs reach up to 106
  // (62 + 44), which leaves 24. On the 720 high root the body is 460 high.
  Fill(body, panel, {40, 130, 40, 130});
  // Only the pages go into the body; counters and tabs hang from the panel itself.
  return body;
}

// A tab button of a bottom tab bar; its child "Active" is the selected look.
GameObject* AddTab(const ScreensBuild& b, Widget* parent, const std::string& name, const std::string& term,
                   const std::string& icon, float x, const std::string& method) {
  ButtonDef def;
  def.name = name;
  def.face = {0.22f, 0.3f, 0.5f, 1};
  def.rel = {0.5f, 0};
  def.offset = {x, 62};
  def.size = {270, 88};
  def.icon = icon;
  def.term = term;
  def.fontSize = 30;
  def.target = b.handlers;
  def.method = method;
  engine::Button* tab = AddButton(parent, def);
  // The face and the button share one object, so this Widget is the face and "Active" becomes its
  // child, with the same size.
  Sprite* active = AddSprite(tab->GetComponent<Widget>(), "Active", "button", kYellow, kCenter, {0, 0}, def.size, 0);
  active->type = engine::SpriteType::Sliced;
  active->sliceScale = 0.8f;
  // No tab looks selected until something activates this child.
  active->gameObject()->SetActive(false);
  AddSlideIn(tab->gameObject(), {0, -14, 0}, 0.25f);
  return tab->gameObject();
}

// A tab page: a card with the tab's heading. Not a panel: a nested panel's depth would put it
// under its screen's backdrop.
Widget* AddTabPage(Widget* body, const std::string& name, const std::string& term) {
  Widget* page = AddBox(body, name, kCenter, {0, 0}, {100, 100});
  // The pages of a screen all fill the same body, so they lie exactly on top of each other.
  Fill(page, body);
  Sprite* card = AddCard(page, "Card", kCard, kCenter, {0, 0}, {100, 100});
  Fill(card, page);
  AddTermLabel(card, "Heading", term, 40, kTop, {0, -48}, {600, 60}, kWhite, 3);
  // The page is returned and not its card: the card is slightly translucent and would pass its
  // alpha on to whatever is put inside it.
  return page;
}

// Builds the home screen and stores in the GUIController the objects that are needed after the
// build. `b.gui` is used without a check; a null `b.handlers` would leave the buttons unbound,
// with one logged error for each.
void BuildHome(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  // The lowest of the root's panels: the menu screens use 5, news 50, the dialog 60 and the wait
  // overlay 70.
  engine::Panel* home = AddPanel(b.root, "PanelIni", 0);
  gui->panelIni = home->gameObject();
  AddCrossPromotion(b, home);

  // Balances, top left; options, top right.
  gui->totalCoins.push_back(AddCounter(home, "Coins", "coin", {0, 1}, {140, -50}));
  // The garage and the shop append their own counters to the same two lists, so a change of
  // balance has to go to every entry. Coins end at 255 and bills begin at 275.
  gui->totalBills.push_back(AddCounter(home, "Bills", "bill", {0, 1}, {390, -50}));
  ButtonDef options;
  options.name = "OptionsButton";
  options.round = true;
  options.face = kBlue;
  options.icon = "gear";
  options.rel = {1, 1};
  options.offset = {-56, -50};
  options.size = {80, 80};
  options.target = b.handlers;
  options.method = "OnClickOpenOptions";
  AddButton(home, options);

  // The title, big and bold.
  // Scale-tweened widgets float; an anchored spot keeps them at their edge of any screen shape.
  Widget* titleSpot = AddBox(home, "TitleSpot", kTop, {0, -162}, {700, 170});
  Widget* title = AddBox(titleSpot, "Title", kCenter, {0, 0}, {700, 170});
  // Wider and higher than the title box, so the glow shows around the words.
  AddSprite(title, "Glow", "glow", {1, 0.6f, 0.1f, 0.35f}, kCenter, {0, 0}, {760, 300}, 0);
  // Plain text and not a term: the name stays the same in every language.
  Label* getaway = AddLabel(title, "Getaway", "GETAWAY", 96, kCenter, {0, 30}, {700, 110}, kYellow, 2);
  // Replaces the 3 that AddLabel chose for this font size.
  getaway->effectDistance = 5;
  Label* run = AddLabel(title, "Run", "RUN!", 76, kCenter, {0, -54}, {400, 86}, kOrange, 2);
  run->effectDistance = 5;
  title->transform()->SetLocalEulerAngles({0, 0, 3});
  // Drops the anchors before the pulse starts to change the scale; {0, 0} is the centre of the
  // spot, which stays anchored.
  Float(title, {0, 0});
  AddPulse(title->gameObject(), 0.025f, 1.1f);

  // Play: the call to action, pulsing gently.
  ButtonDef play;
  play.name = "PlayButton";
  play.face = kYellow;
  play.size = {420, 132};
  // The spot takes the button's size, and the button keeps the default centred placement, so both
  // cover the same area, from 156 to 288 above the bottom.
  Widget* playSpot = AddBox(home, "PlaySpot", {0.5f, 0}, {0, 222}, play.size);
  play.icon = "play";
  play.term = "TEXTOS/TEXTO_1";
  play.fontSize = 68;
  play.target = b.handlers;
  play.method = "OnClickPlay";
  engine::Button* playButton = AddButton(playSpot, play);
  // The button floats for its pulse, and the spot keeps it in place on the screen.
  Float(playButton->GetComponent<Widget>(), {0, 0});
  AddPulse(playButton->gameObject(), 0.045f, 0.65f);
  // A shine sweeps across the face every few seconds, clipped to the face.
  Widget* playFace = playButton->GetComponent<Widget>();
  GameObject* clip = GameObject::Create("ShineMask", playFace->transform());
  // This object is created directly and not through the kit, so its layer has to be copied from
  // the face by hand.
  clip->SetLayer(playFace->gameObject()->layer());
  auto* mask = clip->AddComponent<engine::Mask>();
  mask->depth = play.depth + 1;
  Float(mask, {0, 6});
  auto* fit = clip->AddComponent<AdaptMaskToWidget>();
  fit->widget = playFace;
  fit->sizePercentage = {94, 78};
  // Start and Update are called by hand, so the first fit happens during the build. The widget and
  // the percentages must be set before.
  fit->Start();
  fit->Update();
  // At 220 the strip is higher than the 132 high face, so it still crosses the whole face when
  // tilted.
  Sprite* shine = AddSprite(mask, "Shine", "white", {1, 1, 1, 0.3f}, kCenter, {0, 0}, {46, 220}, play.depth + 1);
  // The face reaches 210 to each side and the tilted strip about 59, so at -290 its right end is
  // near -231, outside the face. The sweep of 620 ends at 330, as far clear on the other side.
  Float(shine, {-290, 0});
  shine->transform()->SetLocalEulerAngles({0, 0, -20});
  auto* sweep = shine->gameObject()->AddComponent<GUIShineAnimation>();
  sweep->displacement = {620, 0, 0};  // from clear of the left end to clear of the right
  sweep->displacementSpeed = 2.5f;
  sweep->disabledTime = 3;
  // A desktop player clicks or presses a key; the phone text says tap.
  const char* playTerm = engine::Platform::Kind() == engine::PlatformKind::Desktop ? "DESKTOP/TEXTO_29" : "TEXTOS/TEXTO_29";
  // Under the Play button, carried by its spot: the bob moves it from there.
  Label* tap = AddTermLabel(playSpot, "PlayLabel", playTerm, 26, kCenter, {0, -92}, {400, 36}, kWhite, 2);
  // The spot's centre is 222 above the bottom, so the text lies from 112 to 148, between the
  // bottom bar (up to 101) and the Play button (from 156). The bob of 8 lifts it just to the
  // button's edge.
  Float(tap, {0, -92});
  auto* bob = tap->gameObject()->AddComponent<engine::TweenPosition>();
  // The same position as in Float, so the text does not jump when the bob starts. If one changes,
  // change the other.
  bob->from = {0, -92, 0};
  bob->to = {0, -84, 0};
  bob->duration = 0.5f;
  bob->style = engine::TweenStyle::PingPong;
  bob->ease = engine::Ease::EaseInOut;
  gui->playLabel = tap->gameObject();

  // The bottom bar: garage, missions, shop.
  struct Entry {
    const char* name;
    const char* term;
    const char* icon;
    glm::vec4 face;
    float x;
    const char* method;
  };
  const Entry bar[] = {
      {"GarageButton", "TEXTOS/TEXTO_3", "nitro", kBlue, -300, "OnClickOpenPlayer"},
      {"MissionsButton", "TEXTOS/TEXTO_4", "star", kGreen, 0, "OnClickOpenMission"},
      {"ShopButton", "TEXTOS/TEXTO_5", "coin", kPurple, 300, "OnClickOpenShop"},
  };
  for (const Entry& e : bar) {
    ButtonDef def;
    def.name = e.name;
    def.face = e.face;
    def.rel = {0.5f, 0};
    // Buttons 260 wide at steps of 300 leave gaps of 40.
    def.offset = {e.x, 58};
    def.size = {260, 86};
    def.icon = e.icon;
    def.term = e.term;
    def.fontSize = 34;
    def.target = b.handlers;
    def.method = e.method;
    AddButton(home, def);
  }

  // Left: contact; the follow buttons wait for their rewards.
  ButtonDef mail;
  mail.name = "MailButton";
  mail.face = {0.25f, 0.35f, 0.6f, 1};
  mail.rel = {0, 0.5f};
  mail.offset = {110, -40};
  mail.size = {190, 72};
  mail.term = "TEXTOS/TEXTO_35";
  mail.fontSize = 26;
  mail.icon = "heart";
  mail.target = b.handlers;
  mail.method = "OnClickMail";
  gui->mailButton = AddButton(home, mail);
  // The button spans 15 to 205 from the left edge; moved by -260 it starts at -245 to -55, wholly
  // off the screen.
  AddSlideIn(gui->mailButton->gameObject(), {-260, 0, 0}, 0.45f, 0.1f);
  // `mail` is passed on as a pattern of size, colour and place, so it has to be filled in before
  // this call.
  AddSocialButtons(b, home, mail);

  // Right: the free safe.
  ButtonDef freeBox;
  freeBox.name = "FreeBoxButton";
  freeBox.face = kPurple;
  freeBox.rel = {1, 0.5f};
  freeBox.offset = {-110, -40};
  freeBox.size = {170, 150};
  freeBox.icon = "box";
  // No term is set, so AddButton centres the icon and adds no caption; the labels below are laid
  // over the lower edge instead.
  freeBox.target = b.handlers;
  freeBox.method = "OnClickMMFreeBox";
  gui->freeBoxButton = AddButton(home, freeBox);
  Widget* face = gui->freeBoxButton->GetComponent<Widget>();
  // A faint star turns slowly behind the safe while it waits for the player.
  Sprite* halo = AddSprite(face, "Halo", "star", {1, 0.9f, 0.4f, 0.3f}, kCenter, {0, 10}, {150, 150}, freeBox.depth);
  Float(halo, {0, 10});
  // The halo turns by itself, as a child of the face and not of the icon, so the safe stays
  // upright.
  halo->gameObject()->AddComponent<GUIRotation>()->speed = 0.5f;
  gui->freeBoxFirstText = AddTermLabel(face, "FreeBoxFirstText", "TEXTOS/TEXTO_19", 30, {0.5f, 0}, {0, 4}, {160, 40},
                                       kGold, 3)->gameObject();
  gui->freeBoxText = AddTermLabel(face, "FreeBoxText", "TEXTOS/TEXTO_40", 22, {0.5f, 0}, {0, 4}, {160, 40}, kWhite, 3)
                         ->gameObject();
  // Both captions and the timer share one spot. This one starts hidden, or it would be drawn over
  // the first; the timer starts with an empty text.
  gui->freeBoxText->SetActive(false);
  // The countdown to the next free safe, over the button's caption while none is free.
  AddLabel(face, "FreeBoxTimer", "", 26, {0.5f, 0}, {0, 4}, {160, 40}, kWhite, 3)->gameObject()->AddComponent<BoxTimer>();
  AddProgressNotice(home);

  // The high score sits under the title, clear of the car; it belongs to the menu scene, not
  // to the home panel.
  Sprite* back = AddCard(b.root, "HighScoreBack", kPill, kTop, {0, -296}, {270, 72}, 1);
  AddSprite(back, "Star", "star", kWhite, {0, 0.5f}, {34, 0}, {52, 52}, 1);
  // A child of the root and not of the pill, which would pass its translucency on to the text. The
  // pill's top is at -260, 13 below the title spot, which ends at -247.
  Label* high = AddLabel(b.root, "HighScore", "HIGH SCORE\n0", 24, kTop, {22, -296}, {200, 66}, kWhite, 3);
  // Draws the caption and the number, two lines of one text, closer together.
  high->spacingY = -4;
  // The label and its back are stored separately because neither is a child of the home panel:
  // hiding `panelIni` does not hide them.
  gui->highscore3D = high->gameObject();
  gui->highscore3DLabel = high;
  gui->highscore3D_back = back->gameObject();
}

// Builds the options card from a table, then reworks the sound button. That second part reads
// `gui->soundOptions`, which the loop fills, so the order matters.
void BuildOptions(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  engine::Panel* panel = AddPanel(b.root, "PanelOptions", 5);
  gui->panelOptions = panel->gameObject();
  Fill(AddSprite(panel, "Backdrop", "white", {0.03f, 0.05f, 0.12f, 0.45f}, kCenter, {0, 0}, {100, 100}, -1), panel);
  Sprite* card = AddCard(panel, "Card", kCard, kCenter, {0, -10}, {640, 560});
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_6", 56, kTop, {0, -56}, {500, 80}, kYellow, 3);
  // The button's centre is 20 inside the card's corner and its half width is 38, so it sticks out
  // by 18 on both sides.
  AddCloseButton(card, "CloseButton", {1, 1}, {-20, -20}, b.handlers, "OnClickOpenIni", 4);

  struct Entry {
    const char* name;
    const char* term;
    const char* icon;
    glm::vec4 face;
    float y;
    const char* method;
    // Points at the controller's member that receives the finished button, so a new row needs a
    // field there.
    GUIController::Obj* field;
  };
  // Steps of 120 with faces 100 high leave gaps of 20. The sound row has no icon, because its
  // state icon is added below.
  const Entry entries[] = {
      {"SoundButton", "TEXTOS/TEXTO_7", "", kBlue, 90, "OnClickSound", &gui->soundOptions},
      {"RankingButton", "TEXTOS/TEXTO_8", "star", kGreen, -30, "OnClickOMLeaderboard", &gui->rankingOptions},
      {"RateUsButton", "TEXTOS/TEXTO_9", "heart", kOrange, -150, "OnClickRateUs", &gui->rateUsOptions},
  };
  // The rows start at 0, 0.06 and 0.12 seconds, so the last one arrives after 0.47 seconds.
  float delay = 0;
  for (const Entry& e : entries) {
    ButtonDef def;
    def.name = e.name;
    def.face = e.face;
    def.offset = {0, e.y};
    def.size = {500, 100};  // the longest caption keeps a clear margin at each end
    def.icon = e.icon;
    def.term = e.term;
    def.fontSize = 38;
    def.target = b.handlers;
    def.method = e.method;
    engine::Button* button = AddButton(card, def);
    // From -900 a 500 wide button ends at -650 from the card's centre, outside the 640 that a 16:9
    // screen has on that side.
    AddSlideIn(button->gameObject(), {-900, 0, 0}, 0.35f, delay);
    delay += 0.06f;
    *e.field = button->gameObject();
  }
  // The sound toggle shows its state on the right: the icon, then the word, clear of the edge;
  // its caption moves to the left part of the face.
  Widget* sound = gui->soundOptions->GetComponent<Widget>();
  for (const char* state : {"ON", "OFF"}) {
    // Both states are built on the same spot and left active; choosing which one shows is not done
    // here. The box covers the last 180 to 20 of the face, and the 6 is AddButton's lift for a
    // height of 100.
    Widget* box = AddBox(sound, state, {1, 0.5f}, {-100, 6}, {160, 70});
    // The second letter is the first that differs between "ON" and "OFF".
    bool on = state[1] == 'N';
    AddSprite(box, "Icon", on ? "sound_on" : "sound_off", kWhite, {0, 0.5f}, {26, 0}, {52, 52}, 2);
    AddTermLabel(box, "Text", on ? "TEXTOS/TEXTO_36" : "TEXTOS/TEXTO_37", 28, {1, 0.5f}, {-46, 0}, {84, 40},
                 on ? kGold : kGrey, 3);
  }
  // A second reference to the same button, not another one.
  gui->soundBttMM = gui->soundOptions;
  // "Label" is the name AddButton gives its caption. If either name changes, this step is skipped
  // silently and the caption stays centred.
  if (auto* label = gui->soundOptions->transform()->Find("Label")) {
    Label* caption = label->gameObject()->GetComponent<Label>();
    caption->alignment = engine::HorizontalAlign::Left;
    // Replaces the centred layout. The caption runs from 36 to 316, and the state box begins at
    // 320 on the 500 wide face.
    Place(caption, sound, {0, 0.5f}, {36 + 140, 6}, {280, 70});
  }
}

// Modal, and above the menu screens but below the dialog and the wait overlay.
void BuildNews(const ScreensBuild& b) {
  engine::Panel* panel = AddPanel(b.root, "PanelNews", 50, true);
  b.gui->panelNews = panel->gameObject();
  Sprite* card = AddCard(panel, "Card", kCardSolid, kCenter, {0, 0}, {680, 420});
  // The pop added at the end changes the card's scale, so its anchors are released first.
  Float(card, {0, 0});
  AddSprite(card, "Star", "star", kWhite, kTop, {0, 0}, {110, 110}, 2);
  // The star is centred on the card's top edge and hangs down 55; the title's box starts exactly
  // there (90 - 35).
  AddTermLabel(card, "Title", "TEXTOS/TEXTO_10", 52, kTop, {0, -90}, {600, 70}, kYellow, 3);
  Label* message = AddTermLabel(card, "Message", "TEXTOS/TEXTO_11", 30, kCenter, {0, 10}, {580, 130}, kWhite, 3);
  // Swaps the outline for a shadow but keeps the ink colour and the distance of 2 that the label
  // got for its size.
  message->effect = engine::LabelEffect::Shadow;
  ButtonDef close;
  close.name = "CloseButton";
  close.face = kYellow;
  close.rel = {0.5f, 0};
  close.offset = {0, 70};
  close.size = {280, 92};
  close.term = "TEXTOS/TEXTO_12";
  close.fontSize = 40;
  close.target = b.handlers;
  close.method = "OnClickMMCloseNews";
  AddButton(card, close);
  // Goes on the card and not on the panel, so only the card grows.
  AddPopOnShow(card->gameObject(), 0.3f);
}

}  // namespace

void BuildHomeScreens(const ScreensBuild& b) {
  // The three panels are siblings under the root; their depths (0, 5, 50) decide which lies on
  // top, not the order of these calls.
  BuildHome(b);
  BuildOptions(b);
  BuildNews(b);
}

// Uses `b.wait` as well as `b.gui`, both without a check.
void BuildOverlays(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  // A sprite directly under the root, not a panel. It is left active here, and the controller's
  // reference is the handle to switch it.
  Sprite* scrim = AddSprite(b.root, "BlurScrim", "white", kScrim, kCenter, {0, 0}, {100, 100}, 40);
  Fill(scrim, b.root);
  gui->blurScrim = scrim->gameObject();

  // The dialog: title, message, and yes / no buttons placed from the card's centre.
  engine::Panel* dialog = AddPanel(b.root, "PanelDialog", 60, true);
  gui->panelDialog = dialog->gameObject();
  // A question opens over other screens (options, garage): their cards step back under a shade.
  Fill(AddSprite(dialog, "Shade", "white", kShade, kCenter, {0, 0}, {100, 100}, -1), dialog);
  Sprite* card = AddCard(dialog, "Card", kCardSolid, kCenter, {0, 0}, {660, 380});
  Float(card, {0, 0});
  // Title, message and button texts are plain labels without a term, so whoever opens the dialog
  // must set strings that are already translated.
  gui->dialogTitle = AddLabel(card, "Title", "", 48, kTop, {0, -62}, {600, 70}, kYellow, 3);
  Label* message = AddLabel(card, "Message", "", 30, kCenter, {0, 20}, {580, 120}, kWhite, 3);
  message->effect = engine::LabelEffect::Shadow;
  gui->dialogMessage = message;
  for (bool yes : {true, false}) {
    ButtonDef def;
    def.name = yes ? "YesButton" : "NoButton";
    def.face = yes ? kGreen : kRed;
    // Must agree with the anchors below (256 - 16 = 240, 124 - 34 = 90), because AddButton derives
    // the corner scale from this size.
    def.size = {240, 90};
    def.target = b.handlers;
    def.method = yes ? "OnDialogDone" : "OnDialogCancel";
    // Neither icon nor term is given, so AddButton makes only the face and the caption is added
    // below as free text.
    engine::Button* button = AddButton(card, def);
    Widget* frame = button->GetComponent<Widget>();
    float inner = 16, outer = 256;
    // Yes spans 16 to 256 right of the card's centre and No the mirror image on the left, with 32
    // between them.
    frame->leftAnchor = {card, 0.5f, yes ? inner : -outer};
    frame->rightAnchor = {card, 0.5f, yes ? outer : -inner};
    frame->bottomAnchor = {card, 0, 34};
    frame->topAnchor = {card, 0, 124};
    Label* text = AddLabel(frame, "Label", "", 38, kCenter, {0, 6}, {220, 64}, kWhite, 3);
    (yes ? gui->dialogYes : gui->dialogNo) = text;
  }
  // The pop replays each time the dialog is shown; the card was floated above for this.
  AddPopOnShow(card->gameObject(), 0.25f);

  // The wait overlay: a clock that empties and fills.
  engine::Panel* wait = AddPanel(b.root, "PanelWait", 70, true);
  b.wait->panelWait = wait->gameObject();
  Sprite* shade = AddSprite(wait, "Shade", "white", kScrim, kCenter, {0, 0}, {100, 100}, 0);
  Fill(shade, wait);
  // The faint full ring stays visible under the clock, which has the same place and size, and
  // marks the part that is empty.
  b.wait->backClock = AddSprite(wait, "BackClock", "ring", {1, 1, 1, 0.25f}, kCenter, {0, 30}, {170, 170}, 1);
  Sprite* clock = AddSprite(wait, "Clock", "ring", kYellow, kCenter, {0, 30}, {170, 170}, 2);
  // Filled lets only a part of the ring be drawn, which the emptying and filling depend on.
  clock->type = engine::SpriteType::Filled;
  b.wait->clock = clock;
  AddTermLabel(wait, "Text", "TEXTOS/TEXTO_28", 36, kCenter, {0, -100}, {500, 60}, kWhite, 3);
  // Turned off once its children exist; `panelWait` is the handle to show it. The dialog is not
  // switched off here.
  wait->gameObject()->SetActive(false);
}

// Each of the three screens follows one pattern: panel, frame, then pages in the body, tabs on the
// panel and the contents. Pages and tabs are stored in the controller, and this function leaves
// all pages active, one over another.
void BuildMenuScreens(const ScreensBuild& b) {
  GUIController* gui = b.gui;

  // Garage.
  engine::Panel* player = AddPanel(b.root, "PanelPlayer", 5);
  gui->panelPlayer = player->gameObject();
  Widget* body = AddScreenFrame(b, player, "TEXTOS/TEXTO_3");
  // Coins take 515 to 285 from the right edge and bills 265 to 35, which leaves 20 between them.
  gui->totalCoins.push_back(AddCounter(player, "Coins", "coin", {1, 1}, {-400, -55}));
  gui->totalBills.push_back(AddCounter(player, "Bills", "bill", {1, 1}, {-150, -55}));
  Widget* carPage = AddTabPage(body, "PanelCar", "TEXTOS/TEXTO_20");
  Widget* skinPage = AddTabPage(body, "PanelSkin", "TEXTOS/TEXTO_21");
  gui->panelCar = carPage->gameObject();
  gui->panelSkin = skinPage->gameObject();
  Widget* upgrades = AddTabPage(body, "PanelUpgrades", "TEXTOS/TEXTO_22");
  gui->panelUpgrades = upgrades->gameObject();
  BuildUpgradesTab(b, upgrades);
  // Tabs 270 wide at steps of 290 leave gaps of 20. The term is the one used for the page's
  // heading, so tab and page read alike.
  gui->buyCarBtt = AddTab(b, player, "CarTab", "TEXTOS/TEXTO_20", "nitro", -290, "OnClickOpenPlayerCar");
  gui->buySkinBtt = AddTab(b, player, "SkinTab", "TEXTOS/TEXTO_21", "star", 0, "OnClickOpenPlayerSkin");
  gui->buyUpgradeBtt = AddTab(b, player, "UpgradeTab", "TEXTOS/TEXTO_22", "shield", 290, "OnClickOpenPlayerUpgrades");
  BuildGarageTabs(b, carPage, skinPage);

  // Missions.
  engine::Panel* mission = AddPanel(b.root, "PanelMission", 5);
  gui->panelMission = mission->gameObject();
  // `body` is reused and from here on means the missions screen; pages for the garage must be
  // added above.
  body = AddScreenFrame(b, mission, "TEXTOS/TEXTO_4");
  gui->panelMissionGP = AddTabPage(body, "PanelMissionGP", "TEXTOS/TEXTO_23")->gameObject();
  gui->panelMissionDaily = AddTabPage(body, "PanelMissionDaily", "TEXTOS/TEXTO_24")->gameObject();
  gui->panelMissionCollect = AddTabPage(body, "PanelMissionCollect", "TEXTOS/TEXTO_25")->gameObject();
  gui->buyMissionGpBtt = AddTab(b, mission, "GPTab", "TEXTOS/TEXTO_23", "multiplier", -290, "OnClickOpenMissionGP");
  gui->buyMissionDailyBtt = AddTab(b, mission, "DailyTab", "TEXTOS/TEXTO_24", "star", 0, "OnClickOpenMissionDaily");
  gui->buyMissionCollectBtt = AddTab(b, mission, "CollectTab", "TEXTOS/TEXTO_25", "box", 290, "OnClickOpenMissionCollect");
  // It receives no pages as arguments, so the controller's mission fields must be filled before
  // this call.
  BuildMissionTabs(b);

  // Shop.
  engine::Panel* shop = AddPanel(b.root, "PanelShop", 5);
  gui->panelShop = shop->gameObject();
  body = AddScreenFrame(b, shop, "TEXTOS/TEXTO_5");
  gui->totalCoins.push_back(AddCounter(shop, "Coins", "coin", {1, 1}, {-400, -55}));
  gui->totalBills.push_back(AddCounter(shop, "Bills", "bill", {1, 1}, {-150, -55}));
  Widget* consumPage = AddTabPage(body, "PanelBuyConsum", "TEXTOS/TEXTO_26");
  gui->panelBuyConsum = consumPage->gameObject();
  Widget* boxPage = AddTabPage(body, "PanelBuyBox", "TEXTOS/TEXTO_27");
  gui->panelBuyBox = boxPage->gameObject();
  ButtonDef info;
  info.name = "InfoButton";
  info.face = kBlue;
  info.rel = {0.5f, 0};
  info.offset = {0, 70};
  info.size = {320, 84};
  info.term = "TEXTOS/TEXTO_41";
  info.fontSize = 30;
  info.target = b.handlers;
  info.method = "OnClickMMOpenBoxInfo";
  AddButton(boxPage, info);
  Widget* boxInfo = AddTabPage(body, "PanelBuyBoxInfo", "TEXTOS/TEXTO_41");
  gui->panelBuyBoxInfo = boxInfo->gameObject();
  // The copy keeps the place, size and handler object, so the close button appears exactly where
  // the info button was on the other page. Name, colour, term and method must be replaced.
  ButtonDef closeInfo = info;
  closeInfo.name = "CloseInfoButton";
  closeInfo.face = kRed;
  closeInfo.term = "TEXTOS/TEXTO_12";
  closeInfo.method = "OnClickMMCloseBoxInfo";
  AddButton(boxInfo, closeInfo);
  // Only two tabs here, at 150 to each side, which leaves 30 between them.
  gui->buyConsumBtt = AddTab(b, shop, "ConsumTab", "TEXTOS/TEXTO_26", "nitro", -150, "OnClickOpenShopConsum");
  gui->buyBoxBtt = AddTab(b, shop, "BoxTab", "TEXTOS/TEXTO_27", "box", 150, "OnClickOpenShopBox");
  BuildShopTabs(b, consumPage, boxPage, boxInfo);

  BuildRateMe(b);
}

}  // namespace game
