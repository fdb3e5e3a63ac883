// ui_demo: opens a window, builds a sample main menu with the UI toolkit (title, balances with
// icons, power-up slots with radial fills, a mission bar, a scroll view of reward cards, big
// buttons, a 3D car over a widget), runs a few frames and writes a screenshot.
// Usage: ui_demo [shot.png] [--frames N] [--size WxH]   (headless machines: xvfb-run -a ui_demo)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {

// ---- palette ----------------------------------------------------------------------------------

glm::vec4 Hex(uint32_t rgb, float a = 1.0f) {
  // Each channel is shifted down, masked to 8 bits and scaled to 0..1: 0xFF9F1C gives red 1.0,
  // green 159/255 = 0.62 and blue 28/255 = 0.11. Bits above the low 24 are dropped, so opacity
  // comes from `a` alone.
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}
const glm::vec4 kInk = Hex(0x101A3A);        // outlines of bold text
const glm::vec4 kGreen = Hex(0x3DD46B);
const glm::vec4 kOrange = Hex(0xFF9F1C);
const glm::vec4 kBlue = Hex(0x3A8DFF);
const glm::vec4 kPurple = Hex(0x8B5CF6);
const glm::vec4 kYellow = Hex(0xFFD23F);

// ---- builders ---------------------------------------------------------------------------------

GameObject* Node(const std::string& name, Transform* parent, glm::vec2 pos) {
  GameObject* go = GameObject::Create(name, parent);
  // Local to the parent, so the coordinates throughout the menu are offsets from the parent node,
  // with y pointing up.
  go->transform()->SetLocalPosition({pos, 0.0f});
  return go;
}

Sprite* AddSprite(Transform* parent, const std::string& name, const std::string& sprite, glm::vec2 pos,
                  glm::vec2 size, glm::vec4 color = glm::vec4(1.0f), int depth = 0) {
  Sprite* s = Node(name, parent, pos)->AddComponent<Sprite>();
  s->spriteName = sprite;
  s->SetSize(size);
  s->color = color;
  s->depth = depth;
  // The shape's name picks the drawing mode: these four are nine-sliced so that their corners
  // survive stretching, and others keep the default type. A caller that wants another mode, such
  // as the radial ring, sets `type` on the returned sprite.
  if (sprite == "rounded" || sprite == "button" || sprite == "rounded_outline" || sprite == "shadow")
    s->type = SpriteType::Sliced;
  return s;
}

Label* AddLabel(Transform* parent, const std::string& name, const std::string& text, glm::vec2 pos, glm::vec2 size,
                float fontSize, glm::vec4 color = glm::vec4(1.0f), int depth = 2) {
  Label* l = Node(name, parent, pos)->AddComponent<Label>();
  l->text = text;
  l->SetSize(size);
  l->fontSize = fontSize;
  l->bold = true;
  l->color = color;
  l->depth = depth;
  l->effect = LabelEffect::Outline;
  l->effectColor = kInk;
  // The outline is 7% of the font size but at least 2 units: size 28 would give 1.96 and is raised
  // to 2, size 40 gives 2.8. Callers may overwrite it on the returned label.
  l->effectDistance = std::max(2.0f, fontSize * 0.07f);
  return l;
}

// A raised, tinted button with an icon and a caption.
Button* AddButton(Transform* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                  const std::string& icon, const std::string& caption, float fontSize) {
  Sprite* face = AddSprite(parent, name, "button", pos, size, color, 1);
  face->sliceScale = 0.75f;
  // The Button shares the face's object, so the face's widget can be reached from the returned
  // button with GetComponent, as the options button does to set its anchor.
  Button* b = face->gameObject()->AddComponent<Button>();
  float iconSize = size.y * 0.55f;
  float lift = size.y * 0.05f;  // the face sits above the button's darker base
  // Without a caption the icon is centred and `fontSize` is not used, which is why the icon-only
  // buttons pass 0.
  if (caption.empty()) {
    AddSprite(face->transform(), "icon", icon, {0, lift}, glm::vec2(iconSize), glm::vec4(1.0f), 2);
  } else {
    // The 70 units are a 30 margin at each end and a 10 gap between icon and text. For PLAY, 380
    // by 140: the icon is 77 wide and covers -160 to -83, the text is 233 wide and covers -73 to
    // 160.
    float textWidth = size.x - iconSize - 70.0f;
    AddSprite(face->transform(), "icon", icon, {-0.5f * size.x + 30.0f + 0.5f * iconSize, lift},
              glm::vec2(iconSize), glm::vec4(1.0f), 2);
    Label* l = AddLabel(face->transform(), "caption", caption, {0.5f * iconSize + 5.0f, lift},
                        {textWidth, size.y * 0.7f}, fontSize);
    l->effectDistance = fontSize * 0.09f;
  }
  return b;
}

// A dark pill with an icon, an amount and a "+" button. The see-through backgrounds are
// siblings of the content: a widget's alpha also fades everything below it.
void AddBalance(Transform* parent, const std::string& name, glm::vec2 pos, const std::string& icon,
                const std::string& amount) {
  Transform* box = Node(name, parent, pos)->transform();
  AddSprite(box, "back", "rounded", {0, 0}, {262, 72}, Hex(0x0A1230, 0.55f), 1)->sliceScale = 0.9f;
  AddSprite(box, "icon", icon, {-112, 2}, {88, 88}, glm::vec4(1.0f), 3);
  Label* l = AddLabel(box, "amount", amount, {-2, 0}, {130, 56}, 40);
  // The amount's box covers -67 to 63, between the icon's right edge at -68 and the plus circle's
  // left edge at 75. Left alignment keeps the number beside the icon whatever its length.
  l->alignment = HorizontalAlign::Left;
  Sprite* plus = AddSprite(box, "add", "circle", {102, 0}, {54, 54}, kGreen, 2);
  plus->gameObject()->AddComponent<Button>();
  AddLabel(plus->transform(), "plus", "+", {0, 3}, {56, 56}, 46, glm::vec4(1.0f), 3)->effectDistance = 2.0f;
}

// A round power-up slot with a radial upgrade ring and a level caption.
void AddPowerUp(Transform* parent, const std::string& icon, glm::vec2 pos, float level, const std::string& caption,
                glm::vec4 ringColor) {
  Transform* slot = Node(icon + "Slot", parent, pos)->transform();
  AddSprite(slot, "back", "circle", {0, 0}, {128, 128}, Hex(0x0A1230, 0.55f), 1);
  // A faint full ring of the same size and place as the level ring, one depth below it, so the
  // part not yet earned still shows.
  AddSprite(slot, "track", "ring", {0, 0}, {140, 140}, glm::vec4(1, 1, 1, 0.18f), 2);
  Sprite* ring = AddSprite(slot, "level", "ring", {0, 0}, {140, 140}, ringColor, 3);
  // Filled makes `fillAmount` the share of the ring that is drawn, from 0 to 1: 0.25 for LV 1, the
  // whole ring for MAX.
  ring->type = SpriteType::Filled;
  ring->fillAmount = level;
  AddSprite(slot, "icon", icon, {0, 4}, {96, 96}, glm::vec4(1.0f), 4);
  AddLabel(slot, "lv", caption, {0, -90}, {150, 40}, 28, glm::vec4(1.0f), 4);
}

// A card is in one of three states: claimed (green with a check), locked (dark, faded icon, lock)
// or, with both flags false, open to claim (white). It is created at the origin because the grid
// that holds the cards places them.
GameObject* AddRewardCard(Transform* parent, int day, const std::string& icon, const std::string& amount,
                          bool claimed, bool locked) {
  GameObject* card = Node("day" + std::to_string(day), parent, {0, 0});
  Sprite* back = card->AddComponent<Sprite>();
  back->spriteName = "rounded";
  back->type = SpriteType::Sliced;
  back->sliceScale = 0.6f;
  back->SetSize({150, 168});
  back->depth = 3;
  // Claimed is tested first, so it would win the colour if both flags were set.
  back->color = claimed ? Hex(0x2FB36A) : locked ? Hex(0x34406B) : Hex(0xFFFFFF);
  card->AddComponent<Button>();
  // White text would vanish on the open card's white back, so that card uses the ink colour. Its
  // outline is switched off below because it would be the same ink as the letters.
  glm::vec4 text = claimed || locked ? glm::vec4(1.0f) : kInk;
  Label* title = AddLabel(card->transform(), "day", "DAY " + std::to_string(day), {0, 58}, {140, 40}, 28, text, 5);
  if (!claimed && !locked) title->effect = LabelEffect::None;
  AddSprite(card->transform(), "icon", icon, {0, 4}, {76, 76}, locked ? glm::vec4(1, 1, 1, 0.45f) : glm::vec4(1.0f), 5);
  Label* amt = AddLabel(card->transform(), "amount", amount, {0, -54}, {140, 40}, 32, text, 5);
  if (!claimed && !locked) amt->effect = LabelEffect::None;
  if (claimed) AddSprite(card->transform(), "check", "check", {46, -22}, {52, 52}, glm::vec4(1.0f), 6);
  if (locked) AddSprite(card->transform(), "lock", "lock", {46, -22}, {56, 56}, glm::vec4(1.0f), 6);
  return card;
}

// ---- 3D car over a widget ---------------------------------------------------------------------

class Spin : public Component {
 public:
  // Scaled by the frame time, so the speed does not depend on the frame rate: 40 degrees a second
  // is two thirds of a degree in a 1/60 s frame. The pose in a screenshot therefore depends on the
  // number of frames run.
  float degreesPerSecond = 40.0f;
  void Update() override { transform()->Rotate({0.0f, degreesPerSecond * Time::deltaTime, 0.0f}); }
};

GameObject* BuildCar(int layer) {
  const glm::vec4 paint = Hex(0xE53935), glass = Hex(0x9AD7FF), tyre = Hex(0x222222), light = Hex(0xFFF3B0);
  MeshBuilder b;
  b.AddBox({0, 0.16f, 0}, {0.50f, 0.16f, 1.05f}, paint);
  b.AddBox({0, 0.30f, -0.06f}, {0.44f, 0.14f, 0.52f}, glass);
  b.AddBox({0, 0.375f, -0.06f}, {0.42f, 0.02f, 0.48f}, paint);
  b.AddBox({0.17f, 0.17f, 0.53f}, {0.10f, 0.05f, 0.02f}, light);
  b.AddBox({-0.17f, 0.17f, 0.53f}, {0.10f, 0.05f, 0.02f}, light);
  // A quarter turn about z lays the wheels' cylinders along x, across the car.
  glm::quat axle = EulerToQuat({0, 0, 90});
  for (float x : {-0.26f, 0.26f})
    for (float z : {-0.34f, 0.34f}) b.AddCylinder({x, 0.1f, z}, 0.11f, 0.08f, tyre, 16, axle);
  // Created without a parent: the car is an object of the world, not a child of the menu, and is
  // tied to its place on screen by ModelOverWidget.
  GameObject* car = GameObject::Create("car");
  car->SetLayer(layer);
  car->AddComponent<MeshRenderer>(b.Build("demo car"), Material::Create("Street"));
  return car;
}

// ---- the menu ---------------------------------------------------------------------------------

void BuildMenu(UIRoot* root) {
  Transform* r = root->transform();
  auto* bg = Node("background", r, {0, 0})->AddComponent<TextureWidget>();
  bg->texture = Texture::Gradient(Hex(0x1B2A6B), Hex(0x0B0F2A));
  bg->SetAnchors(root, 0, 0, 0, 0);
  // The backdrop uses depths -10 to -8 (gradient, glow, streaks), below the positive depths used
  // in the menu.
  bg->depth = -10;
  // Soft light behind the car and diagonal speed streaks.
  AddSprite(r, "glow", "glow", {0, 170}, {760, 760}, Hex(0x4FC3F7, 0.35f), -9);
  for (int i = 0; i < 5; ++i) {
    // The five streaks stand at x -300, -150, 0, 150 and 300, with y alternating between -20 and
    // 40.
    Sprite* streak = AddSprite(r, "streak", "rounded", {-300.0f + 150.0f * i, -20.0f + 60.0f * (i % 2)},
                               {26, 900}, glm::vec4(1, 1, 1, 0.035f), -8);
    streak->sliceScale = 0.3f;
    streak->transform()->SetLocalEulerAngles({0, 0, -28});
  }

  Panel* menu = Node("menu", r, {0, 0})->AddComponent<Panel>();
  menu->SetAnchors(root, 0, 0, 0, 0);
  menu->depth = 1;
  Transform* m = menu->transform();

  // Top bar: balances and the options button, pinned to the top edge.
  Widget* top = Node("topBar", m, {0, 0})->AddComponent<Widget>();
  // The left and right anchors set the width, so the 10 is only a starting value. There is no
  // bottom anchor, so the height of 100 stands.
  top->SetSize({10, 100});
  top->leftAnchor = {root, 0.0f, 0.0f};
  top->rightAnchor = {root, 1.0f, 0.0f};
  top->topAnchor = {root, 1.0f, -12.0f};
  // The anchors must be resolved before the root's width is read on the next line, since the bar's
  // contents are placed from it.
  UI::LayoutNow();
  float half = 0.5f * root->width();
  // Offsets run from the screen's left edge. The coin icon reaches 156 left of its pill's centre,
  // which leaves a 10 unit margin at 166; the second pill, 290 further on, starts clear of the
  // first.
  AddBalance(top->transform(), "coins", {-half + 166, 0}, "coin", "12,345");
  AddBalance(top->transform(), "bills", {-half + 456, 0}, "bill", "87");
  Button* options = AddButton(top->transform(), "options", {half - 66, 0}, {96, 100}, kPurple, "gear", "", 0);
  // Keeps the button's right edge 18 in from the screen's edge when the width changes. The
  // position given above agrees with it: half - 66 plus half the button's 96 is half - 18.
  options->GetComponent<Widget>()->rightAnchor = {root, 1.0f, -18.0f};

  // Title.
  Label* title = AddLabel(m, "title", "GETAWAY\nRUN", {0, 420}, {680, 250}, 124, kYellow, 4);
  title->effectDistance = 9.0f;
  // Negative spacing pulls the title's two lines together.
  title->spacingY = -18.0f;
  Label* best = AddLabel(m, "best", "BEST  48,210", {20, 272}, {500, 56}, 40, glm::vec4(1.0f), 4);
  best->effectDistance = 4.0f;
  AddSprite(m, "bestStar", "star", {-168, 274}, {58, 58}, glm::vec4(1.0f), 5);

  // Car pedestal; the 3D car stands over it.
  AddSprite(m, "pedestal", "circle", {0, 52}, {420, 96}, Hex(0x000000, 0.35f), 1);
  GameObject* car = BuildCar(15);
  car->transform()->SetLocalScale(glm::vec3(0.55f));
  car->transform()->SetLocalEulerAngles({20, 215, 0});
  car->AddComponent<Spin>();
  auto* follow = car->AddComponent<ModelOverWidget>();
  // A widget with nothing to draw, there only to mark where the car stands: 53 units above the
  // pedestal's centre.
  Widget* carSpot = Node("carSpot", m, {0, 105})->AddComponent<Widget>();
  follow->widget = carSpot;

  // Power-ups with their upgrade level as a radial ring.
  AddPowerUp(m, "nitro", {-255, -60}, 0.25f, "LV 1", kBlue);
  AddPowerUp(m, "shield", {-85, -60}, 0.5f, "LV 2", Hex(0x4DD0E1));
  AddPowerUp(m, "magnet", {85, -60}, 0.75f, "LV 3", Hex(0xFF5252));
  AddPowerUp(m, "multiplier", {255, -60}, 1.0f, "MAX", kOrange);

  // Mission progress.
  Transform* mission = Node("mission", m, {20, -196})->transform();
  AddSprite(mission, "track", "rounded", {0, 0}, {520, 44}, Hex(0x0A1230, 0.6f), 1)->sliceScale = 0.5f;
  // 12 units smaller than the track both ways, which leaves a 6 unit rim. Its slice scale shrinks
  // with the height, 0.5 * 32 / 44 = 0.36, so the rounded ends stay parallel.
  Sprite* fill = AddSprite(mission, "fill", "rounded", {0, 0}, {508, 32}, kGreen, 2);
  fill->sliceScale = 0.36f;
  auto* bar = mission->gameObject()->AddComponent<ProgressBar>();
  bar->foreground = fill;
  bar->SetValue(0.66f);
  AddLabel(mission, "caption", "MISSIONS 2/3", {0, 1}, {400, 36}, 28, glm::vec4(1.0f), 4);
  AddSprite(m, "missionStar", "star", {-262, -198}, {72, 72}, glm::vec4(1.0f), 4);

  // Daily rewards: a horizontal scroll view of cards.
  AddLabel(m, "dailyTitle", "DAILY REWARDS", {0, -262}, {600, 44}, 32, glm::vec4(1.0f), 4)->effectDistance = 3.0f;
  Mask* view = Node("daily", m, {0, -370})->AddComponent<Mask>();
  view->SetSize({700, 180});
  view->depth = 2;
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  // Half a card is 75, so a first card at -270 begins at -345, just inside the mask's left edge at
  // -350. Seven cards at a pitch of 166 take 1146 units against the mask's 700, hence the
  // scrolling.
  GameObject* cards = Node("cards", view->transform(), {-270, 0});
  auto* grid = cards->AddComponent<Grid>();
  grid->cellWidth = 166;
  const char* icons[] = {"coin", "bill", "nitro", "box", "coin", "star", "box"};
  const char* amounts[] = {"200", "5", "x2", "1", "1,000", "x3", "MEGA"};
  // Days 1 and 2 are claimed, day 3 is open and days 4 to 7 are locked.
  for (int i = 0; i < 7; ++i) AddRewardCard(cards->transform(), i + 1, icons[i], amounts[i], i < 2, i > 2);
  scroll->centerOnChild = true;
  grid->Reposition();  // centring measures where the cards are
  // Child 2 is day 3, the open card. The index counts from 0 in the order the loop created the
  // cards.
  scroll->CenterOn(cards->transform()->GetChild(2), true);

  // Play, and the row under it.
  Button* play = AddButton(m, "play", {0, -530}, {380, 140}, kGreen, "play", "PLAY", 76);
  play->onClick.Add([](Button*) { Log::Info("ui_demo: play pressed"); });
  // The tween scales the button's own object, so icon and caption pulse with it. One way takes 0.6
  // s, a full beat 1.2 s; at 1.04 the button is about 395 wide and still clear of its neighbours,
  // whose near edges are at 218 on either side.
  auto* pulse = play->gameObject()->AddComponent<TweenScale>();
  pulse->from = glm::vec3(1.0f);
  pulse->to = glm::vec3(1.04f);
  pulse->duration = 0.6f;
  pulse->style = TweenStyle::PingPong;
  pulse->ease = Ease::EaseInOut;
  AddButton(m, "shop", {-278, -530}, {120, 124}, kOrange, "box", "", 0);
  AddButton(m, "sound", {278, -530}, {120, 124}, kBlue, "sound_on", "", 0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string shot;
  int frames = 60;
  int width = 540, height = 960;
  // A flag consumes the argument after it, so its value is not mistaken for the screenshot path.
  // An argument that is no flag is the path, and the last one given wins. "--size 720x1280" sets
  // both sides; "--size 720" sets the width and leaves the height as it was.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
    else shot = argv[i];
  }

  WindowDef def;
  def.title = "Getaway Run - UI demo";
  def.width = width;
  def.height = height;
  // Frames need not wait for the display: the loop below advances the world by a fixed step,
  // however fast it runs.
  def.vsync = false;
  if (!Window::Open(def)) {
    Log::Error("ui_demo: no window (run it under xvfb-run -a on a machine without a display)");
    return 1;
  }
  InstallInputSystem();
  // Comes after the window is open, because OpenGL needs the window's context. A failure here is
  // only a warning, and the demo goes on to build and run the menu.
  if (!Renderer::Install(Renderer::Backend::OpenGL)) Log::Warning("ui_demo: drawing with the null back end");
  UI::Install();

  // The world camera only clears here; a game draws its street with it.
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  Camera* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Hex(0x0B0F2A);
  // An empty mask selects no layer, so the car on layer 15 is not drawn by this camera.
  cam->cullingMask = 0;
  RenderSettings::fog = false;
  // The ambient and sun settings are there for the car, the one lit model in the scene; the sun
  // points downwards.
  RenderSettings::ambientLight = {0.55f, 0.55f, 0.62f, 1.0f};
  RenderSettings::sunDirection = {0.4f, -0.8f, 0.45f};
  RenderSettings::sunIntensity = 0.75f;

  UIRootDef rootDef;
  rootDef.cameraTag = "GUICamera";
  UIRoot* root = UIRoot::Create(rootDef);
  BuildMenu(root);

  bool running = true;
  for (int f = 0; f < frames && running; ++f) {
    running = Window::PollEvents();
    // Asked for before the last frame is run, so that this frame is the one captured: f = 59 with
    // the default 60. If the window is closed earlier, the loop ends without a screenshot.
    if (f == frames - 1 && !shot.empty()) Renderer::RequestScreenshot(shot);
    // A fixed step rather than the real time passed, so the same frame count gives the same
    // animation state on any machine: 60 frames are one second, in which the car turns 40 degrees.
    World::Get().RunFrame(1.0f / 60.0f);
    Window::SwapBuffers();
  }
  const RenderStats& stats = Renderer::stats();
  std::printf("ui_demo: %d frames, last frame %d draw calls (%d canvas), %d triangles\n", frames, stats.drawCalls,
              stats.canvasDrawCalls, stats.triangles);
  Window::Close();
  return 0;
}
