/*
 * Builds the loading splash in code and supplies the consent panel that can appear over it.
 * Registration stores builder functions under names; running the scene's builder sets up the
 * camera, the track generator, the consent template and the UI, and finally the GameLoader, which
 * receives the generator and the progress bar. The consent panel's buttons reach its ConsentDialog
 * through method names given as strings, so those names must match the handlers that
 * RegisterHandlers sets up.
 */
#include "game/content/loader_scene.h"

#include <string>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/content/layers.h"
#include "game/content/screens_kit.h"
#include "game/content/track_content.h"
#include "game/core/game_loader.h"
#include "game/services/consent_dialog.h"
#include "game/services/user_consent_vxm.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {

constexpr glm::vec4 kBackdrop{0.04f, 0.06f, 0.14f, 1};
constexpr glm::vec4 kHintColor{0.78f, 0.84f, 0.95f, 1};
constexpr glm::vec4 kLinkColor{0.55f, 0.78f, 1.0f, 1};

// One line under the bar, picked by the number of runs played so each start tells another.
const char* const kHints[] = {
    "Swipe left or right to change lanes. Dodge what blocks your lane!",
    "Ramps launch you onto buses: the higher you drive, the more you score.",
    "A side hit slows you down and brings the police closer.",
    "Nitro smashes through anything in your way.",
    "A shield takes one hit for you.",
    "Finish mission groups to raise your score multiplier for good.",
    "Tunnels lead into a new district of the city.",
};

// The double modulo keeps the index in range even for a negative stored count. With seven hints, 9
// runs give index 2, and -1 gives -1, then 6, then 6. A missing "Races" entry counts as 0 and
// shows the first hint.
const char* PickHint() {
  const int runs = static_cast<int>(engine::PreferenceStore::Main().GetInt("Races", 0));
  const int count = static_cast<int>(sizeof(kHints) / sizeof(kHints[0]));
  return kHints[((runs % count) + count) % count];
}

void BuildBackdropCamera() {
  auto* camera = GameObject::Create("LoaderCamera")->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = kBackdrop;
  // An empty mask means this camera draws no scene objects; it is there for its clear colour
  // alone.
  camera->cullingMask = 0;
  // A negative depth puts it before cameras at depth 0 or above, so its clear does not wipe what
  // they draw.
  camera->depth = -1;
}

// The title as the home screen shows it, so the splash flows into the game.
void BuildTitle(Widget* root) {
  Widget* title = AddBox(root, "Title", kCenter, {0, 90}, {760, 220});
  AddSprite(title, "Glow", "glow", {1, 0.6f, 0.1f, 0.35f}, kCenter, {0, 0}, {820, 340}, 0);
  AddLabel(title, "Getaway", "GETAWAY", 112, kCenter, {0, 36}, {760, 128}, kYellow, 2);
  AddLabel(title, "Run", "RUN!", 88, kCenter, {0, -62}, {460, 100}, kOrange, 2);
  title->transform()->SetLocalEulerAngles({0, 0, 3});
  AddPulse(title->gameObject(), 0.02f, 1.1f);
}

// Returns the bar so that BuildLoader can hand it to GameLoader; it starts at 0 here and nothing
// in this function advances it.
engine::ProgressBar* BuildBar(Widget* root) {
  Widget* area = AddBox(root, "Loading", {0.5f, 0}, {0, 150}, {720, 150});
  AddLabel(area, "Caption", "LOADING...", 30, kCenter, {0, 48}, {400, 40}, kWhite, 2);
  engine::ProgressBar* bar = AddBar(area, "LoadBar", kCenter, {0, 0}, {640, 34}, kYellow);
  // A solid track: the fill takes its parent's alpha.
  bar->gameObject()->GetComponent<Sprite>()->color = {0.03f, 0.05f, 0.12f, 1};
  bar->SetValue(0);
  Label* hint = AddLabel(area, "Hint", PickHint(), 24, kCenter, {0, -52}, {900, 36}, kHintColor, 2);
  hint->bold = false;
  return bar;
}

void BuildLoader() {
  BuildBackdropCamera();
  // The generator first: it builds its pools while the splash shows and outlives this scene.
  const TrackData& data = ShippedTrackData();
  // The templates are registered before a generator can be created from the same data; keep these
  // two steps in this order.
  RegisterTrackTemplates(data);
  // When the loader scene is entered again, the surviving generator is reused, so its pools are
  // not built a second time.
  PatternSystem* generator = PatternSystem::instance ? PatternSystem::instance : CreatePatternSystem(data);
  // Must come before GameLoader is created, because the consent request made then may need this
  // template at once.
  RegisterConsentPanelTemplate();

  engine::UIRootDef def;
  def.name = "LoaderUI";
  def.manualHeight = kVirtualHeight;
  def.layer = layers::UI;
  def.with3DCamera = false;
  engine::UIRoot* root = engine::UIRoot::Create(def);
  Sprite* shade = AddSprite(root, "Backdrop", "gradient", {0.16f, 0.24f, 0.5f, 1}, kCenter, {0, 0}, {100, 100}, 0);
  Fill(shade, root);
  BuildTitle(root);
  engine::ProgressBar* bar = BuildBar(root);
  engine::UI::LayoutNow();

  // Last: its creation asks for consent, which may already show the panel over the splash.
  auto* loader = GameObject::Create("GameLoader")->AddComponent<GameLoader>();
  // Both fields are filled in after AddComponent returns, so code that runs during the component's
  // creation cannot rely on them.
  loader->patternSystem = generator;
  loader->loadBar = bar;
}

// ---- consent panel ---------------------------------------------------------------------------

Label* AddText(Widget* parent, const std::string& name, const std::string& text, float size, glm::vec2 offset,
               glm::vec2 box, glm::vec4 color, bool bold) {
  Label* l = AddLabel(parent, name, text, size, kCenter, offset, box, color, 3);
  l->bold = bold;
  if (!bold) l->effect = engine::LabelEffect::Shadow;
  return l;
}

// The press is bound by object and method name: dialog must be the object carrying the
// ConsentDialog, and a renamed handler has to be renamed here too. The caption sits two depths
// above the button's own, which keeps it in front of the face.
void AddAnswerButton(Widget* card, GameObject* dialog, const char* name, const char* caption, glm::vec4 face,
                     float x, const char* method) {
  ButtonDef def;
  def.name = name;
  def.face = face;
  def.offset = {x, -150};
  def.size = {300, 86};
  def.target = dialog;
  def.method = method;
  engine::Button* button = AddButton(card, def);
  auto* faceWidget = button->gameObject()->GetComponent<Widget>();
  AddLabel(faceWidget, "Label", caption, 32, kCenter, {0, 5}, {270, 60}, kWhite, def.depth + 2);
}

void AddLinkButton(Widget* card, GameObject* dialog, const char* name, const char* caption, float x,
                   const char* method) {
  // A bare box takes the press: a sprite would pass its alpha on to the text.
  Widget* hit = AddBox(card, name, kCenter, {x, -232}, {280, 48});
  hit->gameObject()->AddComponent<engine::Button>()->BindOnClick(dialog, method);
  AddText(hit, "Label", caption, 25, {0, 2}, {280, 40}, kLinkColor, false);
  // Estimates the text width at 0.55 of the font size per character instead of measuring it.
  // "Privacy policy" has 14 characters, giving 25 * 0.55 * 14 = 192.5, and "Terms of service" has
  // 16, giving 220; a caption over 20 characters would outgrow the 280 wide box.
  const float width = 25.0f * 0.55f * static_cast<float>(std::string(caption).size());
  AddSprite(hit, "Underline", "white", kLinkColor, kCenter, {0, -16}, {width, 2}, 3);
}

// The dialog component sits on the top object and holds the panel below it as ConsentPanel. The
// top object is therefore the target passed to all four buttons, and also what the template
// returns.
GameObject* BuildConsentPanel() {
  GameObject* top = GameObject::Create(Vellox::UserConsentVXM::kPanelTemplate);
  top->SetLayer(layers::UI);
  auto* holder = top->AddComponent<Widget>();
  auto* dialog = top->AddComponent<Vellox::ConsentDialog>();
  engine::Panel* panel = AddPanel(holder, "ConsentPanel", 100, true);
  dialog->ConsentPanel = panel->gameObject();

  Sprite* scrim = AddSprite(panel, "Scrim", "white", {0.0f, 0.02f, 0.08f, 0.6f}, kCenter, {0, 0}, {100, 100}, 0);
  Fill(scrim, panel);
  Sprite* card = AddCard(panel, "Card", kCardSolid, kCenter, {0, 0}, {860, 560}, 1);
  Float(card, {0, 0});  // it pops in by its scale
  AddSprite(card, "Glow", "glow", {1, 0.75f, 0.2f, 0.28f}, kTop, {0, -70}, {520, 200}, 2);
  // Measured from the card's top edge: 280 - 70 = 210 above the centre, level with the title.
  AddSprite(card, "Icon", "shield", kWhite, kTop, {-215, -70}, {76, 76}, 3);
  AddText(card, "Title", "YOUR PRIVACY", 50, {40, 210}, {440, 70}, kYellow, true);
  AddText(card, "Message",
          "Getaway Run is free thanks to ads. With your consent, our advertising and analytics partners "
          "may use your device's advertising ID, its rough location and how you play to show you ads "
          "that suit you and to help us improve the game.",
          27, {0, 70}, {760, 170}, kWhite, false);
  AddText(card, "Choice",
          "Say no and you still get ads, just less personal ones. Your progress stays on this device either way.",
          23, {0, -40}, {760, 64}, kHintColor, false);
  // At 300 wide and centred on -170 and 170, the two answers leave a gap of 40 between them.
  AddAnswerButton(card, top, "NoButton", "NO, THANKS", kRed, -170, "ConsentKO");
  AddAnswerButton(card, top, "YesButton", "YES, I AGREE", kGreen, 170, "ConsentOK");
  AddLinkButton(card, top, "PrivacyButton", "Privacy policy", -150, "ShowPrivacyPolicy");
  AddLinkButton(card, top, "TermsButton", "Terms of service", 150, "ShowTermsOfService");
  // Attached to the card and not the panel, so the scrim stays full size while the card scales in.
  AddPopOnShow(card->gameObject(), 0.3f);
  return top;
}

}  // namespace

// Safe to repeat: the handlers are registered on every call, while the addresses are loaded and
// the template added just when the template is not found yet.
void RegisterConsentPanelTemplate() {
  Vellox::ConsentDialog::RegisterHandlers();
  if (engine::Templates::Find(Vellox::UserConsentVXM::kPanelTemplate)) return;
  Vellox::ConsentDialog::LoadAddresses(engine::Platform::AssetsFolder() + "consent_settings.json");
  engine::Templates::Register(Vellox::UserConsentVXM::kPanelTemplate, BuildConsentPanel);
}

// Stores the builder without running it; the consent template is registered later, when
// BuildLoader runs.
void RegisterLoaderScene() { engine::Scenes::Register(GameLoader::kLoaderScene, BuildLoader); }

}  // namespace game
