// The mission screen's three tab pages: the gameplay missions of the group with their skip
// buttons, the daily mission (four symbols, the time left, the day strip of rewards) and the
// weekly collect sequence, with the 3D rewards that sit over their 2D backs.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "game/content/layers.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/content/track_model_kit.h"
#include "game/screens/gui_controller.h"

namespace game {

using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::Widget;
using namespace screens_kit;

namespace {

// Back of the gameplay rows, the weekly rows and the daily symbols; kSlot below is for the day
// strip alone.
constexpr glm::vec4 kRow{0.16f, 0.22f, 0.42f, 1};
constexpr glm::vec4 kSlot{0.13f, 0.18f, 0.36f, 1};

// Turns a 3D reward slowly about its upright axis, in real frame time.
class SpinModel : public engine::Component {
 public:
  // At 50 degrees a second one full turn takes 7.2 seconds.
  float degreesPerSecond = 50;
  void Update() override {
    // The angle is summed from frame times, so the speed does not depend on the frame rate: at 60
    // frames a second each step is about 0.83 degrees.
    angle_ += degreesPerSecond * engine::Time::unscaledDeltaTime;
    // The whole local rotation is written on each update, so a rotation set on this object from
    // elsewhere does not last. The tilt of -12 stays fixed while only the middle angle moves.
    transform()->SetLocalRotation(trackkit::Euler(-12, angle_, 0));
  }

 private:
  float angle_ = 0;
};

// The meshes of the 3D rewards, each about 0.3 units across (some 80 virtual px at the 3D UI
// camera's distance).
engine::MeshPtr RewardMesh(const std::string& kind) {
  using trackkit::Rgb;
  using trackkit::Euler;
  // The kind is part of the cache key, so two different shapes must not share a kind. The lambda
  // holds the kind by reference, which may be a temporary made from the caller's literal, so it is
  // valid only while this call runs.
  return trackkit::Cached("ui_reward_" + kind, [&] {
    engine::MeshBuilder b;
    const glm::vec4 gold = Rgb(1.0f, 0.78f, 0.15f), goldDark = Rgb(0.8f, 0.55f, 0.08f);
    if (kind == "coin") {
      // The quarter turn makes the discs face along z. The inner disc is 0.05 deep against the
      // rim's 0.04, so it stands 0.005 proud on both faces; the diamond at -0.027 reaches -0.032
      // and so shows on the -z side only.
      b.AddCylinder({0, 0, 0}, 0.15f, 0.04f, goldDark, 20, Euler(90, 0, 0))
          .AddCylinder({0, 0, 0}, 0.12f, 0.05f, gold, 20, Euler(90, 0, 0))
          .AddBox({0, 0, -0.027f}, {0.07f, 0.07f, 0.01f}, Rgb(1, 0.93f, 0.5f), Euler(0, 0, 45));
    } else if (kind == "bill") {
      // The layers are stacked towards -z, each a little further out: the body ends at -0.0075,
      // the light panel at -0.0125 and the round seal at -0.0165. With the outer faces at
      // different depths they do not fight for the same pixels.
      b.AddBox({0, 0, 0}, {0.3f, 0.15f, 0.015f}, Rgb(0.3f, 0.68f, 0.32f))
          .AddBox({0, 0, -0.01f}, {0.25f, 0.11f, 0.005f}, Rgb(0.62f, 0.86f, 0.6f))
          .AddCylinder({0, 0, -0.014f}, 0.04f, 0.005f, Rgb(0.2f, 0.45f, 0.22f), 14, Euler(90, 0, 0));
    } else if (kind == "safe") {
      const glm::vec4 purple = Rgb(0.45f, 0.18f, 0.68f);
      // The gold bands measure 0.25 against the body's 0.24, so they stand 0.005 proud of the
      // purple faces; at equal size the two colours would lie in one plane and flicker.
      b.AddBox({0, 0, 0}, {0.24f, 0.24f, 0.24f}, purple)
          .AddBox({0, 0, 0}, {0.25f, 0.25f, 0.05f}, gold)
          .AddBox({0, 0, 0}, {0.05f, 0.25f, 0.25f}, gold)
          .AddSphere({0, 0.14f, 0}, 0.04f, gold, 8);
    } else if (kind == "nitro") {
      b.AddCylinder({0, 0, 0}, 0.06f, 0.22f, Rgb(0.2f, 0.55f, 1.0f), 14)
          .AddCylinder({0, 0.13f, 0}, 0.03f, 0.05f, Rgb(0.8f, 0.8f, 0.85f), 10)
          .AddBox({0, -0.02f, -0.06f}, {0.08f, 0.06f, 0.01f}, Rgb(1, 0.5f, 0.1f));
    } else if (kind == "shield") {
      // Six sides turn the cylinders into hexagonal plates. The lighter one is shifted by -0.01,
      // so it shows on the -z side and stays sunk in the larger plate on the other.
      b.AddCylinder({0, 0, 0}, 0.13f, 0.03f, Rgb(0.2f, 0.75f, 0.95f), 6, Euler(90, 0, 0))
          .AddCylinder({0, 0, -0.01f}, 0.09f, 0.03f, Rgb(0.85f, 0.95f, 1.0f), 6, Euler(90, 0, 0));
    } else {  // the weekly collect item: a small trophy
      // This branch takes every kind not named above, so "trophy" arrives here, and a misspelt
      // kind would also come out as a trophy.
      b.AddCylinder({0, -0.11f, 0}, 0.08f, 0.03f, goldDark, 12)
          .AddCylinder({0, -0.06f, 0}, 0.02f, 0.08f, gold, 8)
          .AddCylinder({0, 0.04f, 0}, 0.09f, 0.12f, gold, 12)
          .AddBox({-0.11f, 0.05f, 0}, {0.03f, 0.07f, 0.02f}, gold)
          .AddBox({0.11f, 0.05f, 0}, {0.03f, 0.07f, 0.02f}, gold);
    }
    return b.Build("ui_reward_" + kind);
  });
}

// A 3D reward on the 3D UI camera's layer, under the tab page so it hides with the page: one
// child per kind, named by it; the screen shows the one its reward needs.
GameObject* AddReward3D(Widget* page, const std::string& name, std::initializer_list<std::pair<const char*, const char*>> kinds,
                        float scale = 1) {
  GameObject* model = GameObject::Create(name, page->transform());
  model->SetLayer(layers::UI3D);
  model->transform()->SetLocalScale(glm::vec3(scale));
  bool first = true;
  for (const auto& [childName, mesh] : kinds) {
    GameObject* child = trackkit::MeshChild(model, childName, RewardMesh(mesh), trackkit::Lit());
    // The mesh hangs on the child, not on the root, so the child needs the 3D UI layer too.
    child->SetLayer(layers::UI3D);
    // Only the first kind in the list starts visible, so a list that begins with "Coin" shows the
    // coin until another child is switched on.
    child->SetActive(first);
    first = false;
  }
  // The spin sits on the root, so all kinds share one angle and a change of the shown child does
  // not make the model jump.
  model->AddComponent<SpinModel>();
  return model;
}

// A label that grows in with its tab (floated: its scale is tweened).
Label* AddGrowingLabel(Widget* parent, const std::string& name, const std::string& term, float size, glm::vec2 pos,
                       glm::vec2 box, glm::vec4 color) {
  // With an empty term the label starts blank, for text that is set at run time such as the time
  // left; otherwise the term supplies the text.
  Label* l = term.empty() ? AddLabel(parent, name, "", size, kCenter, pos, box, color, 4)
                          : AddTermLabel(parent, name, term, size, kCenter, pos, box, color, 4);
  Float(l, pos);
  AddPop(l->gameObject(), 0.25f);
  return l;
}

// Fills the controller's per-row lists in step: entry i of each list belongs to row i, so every
// pass of the loop must push exactly once to each of them.
void BuildGameplayTab(const ScreensBuild& b, Widget* page) {
  GUIController* gui = b.gui;
  // One holder carries the three title pieces, so a single pop scales them together as one line.
  Widget* title = AddBox(page, "Title", kCenter, {0, 128}, {1100, 60});
  Float(title, {0, 128});
  AddPop(title->gameObject(), 0.25f);
  gui->missionTitleMM = title->gameObject();
  // The three boxes meet edge to edge: the lead ends at -230 + 280 = 50, the reward covers 50 to
  // 170 and the tail starts at 320 - 150 = 170. Right and left alignment push both texts against
  // the reward, whatever their length.
  Label* lead = AddTermLabel(title, "Text", "TEXTOS/MISSIONS_GP_LEAD", 28, kCenter, {-230, 0}, {560, 50}, kWhite, 4);
  lead->alignment = engine::HorizontalAlign::Right;
  gui->missionTitleTextMM = lead;
  gui->rewardMissionsMM = AddLabel(title, "Reward", "X2", 46, kCenter, {110, 2}, {120, 60}, kGold, 4);
  Label* tail = AddTermLabel(title, "Text2", "TEXTOS/MISSIONS_GP_TAIL", 28, kCenter, {320, 0}, {300, 50}, kWhite, 4);
  tail->alignment = engine::HorizontalAlign::Left;
  gui->missionTitleText2MM = tail;
  for (float x : {-190.0f, 190.0f}) {
    Sprite* star = AddSprite(page, x < 0 ? "StarLeft" : "StarRight", "star", kWhite, kCenter, {x, 182}, {50, 50}, 4);
    Float(star, {x, 182});
    AddPop(star->gameObject(), 0.35f);
    gui->missionStarsMM.push_back(star->gameObject());
  }
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    // Gives 52, -34 and -120; a pitch of 86 with rows 74 high leaves 12 between them.
    const float y = 52 - 86.0f * static_cast<float>(i);
    Sprite* row = AddCard(page, "Row" + n, kRow, kCenter, {0, y}, {1060, 74}, 3);
    Float(row, {0, y});
    AddPop(row->gameObject(), 0.25f + 0.05f * static_cast<float>(i));
    gui->backMissionMM.push_back(row->gameObject());
    Sprite* arrow = AddSprite(row, "Arrow", "circle", kBlue, {0, 0.5f}, {44, 0}, {56, 56}, 4);
    gui->arrowMissionsMM.push_back(arrow->gameObject());
    gui->numberArrowMissionsMM.push_back(AddLabel(arrow, "Number", n, 28, kCenter, {0, 0}, {52, 52}, kWhite, 5));
    // The offset places the centre of the box, so 90 + 330 means a left edge at 90 plus half of
    // the width of 660. The text then ends at 750, before the skip button, which starts at 1060 -
    // 140 - 120 = 800.
    Label* text = AddLabel(row, "Text", "", 28, {0, 0.5f}, {90 + 330, 0}, {660, 70}, kWhite, 4);
    text->alignment = engine::HorizontalAlign::Left;
    gui->buyMissionLabelsMM.push_back(text);
    // The check lies inside the area of the skip button, at the same depth, so a row has room for
    // one of the two at a time.
    gui->completeMissionsMM.push_back(AddSprite(row, "Complete", "check", kGreen, {1, 0.5f}, {-60, 0}, {56, 56}, 5)->gameObject());
    ButtonDef skip;
    skip.name = "SkipButton";
    skip.face = kGreen;
    skip.rel = {1, 0.5f};
    skip.offset = {-140, 3};
    skip.size = {240, 62};
    skip.target = b.handlers;
    // All three rows name the same method and the definition holds no row number; the row is known
    // only by the button's place in buyMissionButtons.
    skip.method = "OnClickMMBuyMission";
    skip.depth = 5;
    engine::Button* button = AddButton(row, skip);
    Widget* face = button->GetComponent<Widget>();
    // Caption, coin and price are children of the button's own widget, so they move and hide with
    // it, and depth 7 draws them over its face at 5.
    AddTermLabel(face, "Caption", "TEXTOS/MISSIONS_SKIP", 24, {0, 0.5f}, {52, 4}, {90, 40}, kWhite, 7);
    AddSprite(face, "Coin", "coin", kWhite, kCenter, {10, 4}, {40, 40}, 7);
    Label* price = AddLabel(face, "Price", "0", 28, {1, 0.5f}, {-50, 4}, {90, 44}, kWhite, 7);
    gui->buyMissionPrices.push_back(price);
    gui->buyMissionButtons.push_back(button);
  }
  engine::ProgressBar* bar = AddBar(page, "Progress", kCenter, {0, -190}, {900, 26}, kGreen);
  auto* track = bar->GetComponent<Widget>();
  Float(track, {0, -190});
  AddPop(bar->gameObject(), 0.3f);
  gui->progressBarMissionsMM = bar;
}

void BuildDailyTab(const ScreensBuild& b, Widget* page) {
  GUIController* gui = b.gui;
  gui->titleDMText = AddGrowingLabel(page, "Title", "TEXTOS/DAILY_HINT", 28, {0, 128}, {800, 44}, kWhite);
  for (int i = 0; i < 4; ++i) {
    // Gives -165, -55, 55 and 165, which centres the four frames on the page with 18 between them.
    const float x = -165 + 110.0f * static_cast<float>(i);
    Widget* frame = AddBox(page, "Symbol" + std::to_string(i + 1), kCenter, {x, 52}, {92, 92});
    Float(frame, {x, 52});
    AddPop(frame->gameObject(), 0.25f + 0.04f * static_cast<float>(i));
    Fill(AddCard(frame, "Back", kRow, kCenter, {0, 0}, {92, 92}, 3), frame);
    gui->symbolDMLabel.push_back(AddLabel(frame, "Digit", "0", 58, kCenter, {0, 0}, {88, 88}, kWhite, 4));
    gui->symbolDMComplete.push_back(AddSprite(frame, "Done", "check", kGreen, {1, 0}, {-10, 12}, {42, 42}, 5)->gameObject());
  }
  gui->timeDM = AddGrowingLabel(page, "Time", "", 30, {0, -22}, {300, 44}, kGrey);
  // Two 3D rewards beside the symbols: what the days pay, and the safe at the end of the week.
  struct Deco {
    // The last two members point at the controller's own fields, so the loop below can build both
    // rewards with the same code and store each result in its place.
    const char* name;
    float x;
    const char* kind;
    GUIController::Obj* model;
    engine::Ref<Widget>* back;
  };
  const Deco decos[] = {{"RewardDM1", -440, "coin", &gui->rewardDM1, &gui->rewardDM1_Back},
                        {"RewardDM2", 440, "safe", &gui->rewardDM2, &gui->rewardDM2_Back}};
  for (const Deco& d : decos) {
    // The glow is built before its model, and both are handed to the controller: the model gets a
    // parent and a scale here but no position, while the back has a fixed place on the page.
    Sprite* back = AddSprite(page, std::string(d.name) + "_Back", "glow", {1, 0.8f, 0.3f, 0.55f}, kCenter, {d.x, 52},
                             {190, 190}, 3);
    Float(back, {d.x, 52});
    AddPop(back->gameObject(), 0.3f);
    *d.back = back;
    *d.model = AddReward3D(page, d.name, {{d.kind, d.kind}}, 1.3f);
  }
  // The day strip: one slot per step of the shipped ladder.
  // Seven days, as the shipped ladder; the screen hides the slots a shorter one does not use.
  const int days = 7;
  // For seven days this is 1100 / 7, about 157.1, so the strip fills 1100; the cap of 158 would
  // keep the slots from growing wide with fewer days.
  const float step = std::min(158.0f, 1100.0f / static_cast<float>(days));
  for (int i = 0; i < days; ++i) {
    // Subtracting half of days - 1 centres the strip: slot 0 lands at about -471, slot 3 at 0 and
    // slot 6 at about 471.
    const float x = (static_cast<float>(i) - (days - 1) * 0.5f) * step;
    Widget* slot = AddBox(page, "Day" + std::to_string(i + 1), kCenter, {x, -135}, {step - 10, 150});
    Float(slot, {x, -135});
    AddPop(slot->gameObject(), 0.25f + 0.03f * static_cast<float>(i));
    Sprite* card = AddCard(slot, "Back", kSlot, kCenter, {0, 0}, {step - 10, 150}, 3);
    Fill(card, slot);
    // The outline is 6 larger than the card both ways, so it shows 3 beyond each edge.
    Sprite* current = AddSprite(slot, "Current", "rounded_outline", kYellow, kCenter, {0, 0}, {step - 4, 156}, 4);
    current->type = engine::SpriteType::Sliced;
    current->sliceScale = 0.6f;
    gui->currentDM.push_back(current->gameObject());
    gui->dayDM.push_back(AddLabel(slot, "Day", "", 22, kTop, {0, -20}, {step - 16, 32}, kWhite, 5));
    // The last slot stands out with a box instead of a coin, and its reward text below is set at
    // 18 instead of 26.
    gui->iconDM.push_back(AddSprite(slot, "Icon", i + 1 == days ? "box" : "coin", kWhite, kCenter, {0, 4}, {60, 60}, 5)->gameObject());
    gui->rewardDM.push_back(AddLabel(slot, "Reward", "", i + 1 == days ? 18 : 26, {0.5f, 0}, {0, 22}, {step - 14, 32}, kGold, 5));
    // The dark shade at depth 6 covers the slot's icon and texts at 5, while the check at 7 stays
    // bright above it.
    Sprite* done = AddSprite(slot, "Done", "rounded", {0.02f, 0.04f, 0.1f, 0.55f}, kCenter, {0, 0}, {step - 10, 150}, 6);
    done->type = engine::SpriteType::Sliced;
    done->sliceScale = 0.6f;
    gui->doneDM.push_back(done->gameObject());
    gui->completeDM.push_back(AddSprite(slot, "Complete", "check", kGreen, kCenter, {0, 4}, {64, 64}, 7)->gameObject());
  }
}

// As on the gameplay tab, entry k of each list belongs to row k, so the pushes in the loop must
// stay in step.
void BuildCollectTab(const ScreensBuild& b, Widget* page) {
  GUIController* gui = b.gui;
  // Sprite names for the two states of a row's arrow; the rows are built with "ring", the same as
  // the grey state.
  gui->arrowCLgreen = "play";
  gui->arrowCLgray = "ring";
  gui->amountCLcolor = kGold;
  Sprite* icon = AddSprite(page, "TitleIcon", "glow", {1, 0.75f, 0.25f, 0.6f}, kCenter, {-480, 116}, {130, 130}, 3);
  Float(icon, {-480, 116});
  AddPop(icon->gameObject(), 0.3f);
  gui->titleIconCL = icon->gameObject();
  gui->titleIconCL_Back = icon;
  gui->titleIconCL_3D = AddReward3D(page, "TitleIcon3D", {{"Trophy", "trophy"}}, 1.2f);
  Label* title = AddGrowingLabel(page, "TitleText", "TEXTOS/WEEKLY_TITLE", 34, {-180, 130}, {480, 46}, kYellow);
  title->alignment = engine::HorizontalAlign::Left;
  gui->titleTextCL = title;
  Label* desc = AddGrowingLabel(page, "TitleDesc", "TEXTOS/WEEKLY_HINT", 22, {-180, 96}, {480, 34}, kWhite);
  desc->alignment = engine::HorizontalAlign::Left;
  gui->titleDescCL = desc;
  Label* ends = AddGrowingLabel(page, "TitleText2", "TEXTOS/WEEKLY_ENDS", 22, {380, 130}, {300, 32}, kGrey);
  gui->titleText2CL = ends;
  gui->timeCL = AddGrowingLabel(page, "Time", "", 32, {380, 96}, {300, 44}, kWhite);
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    // Gives 22, -66 and -154; rows 80 high at a pitch of 88 leave 8 between them.
    const float y = 22 - 88.0f * static_cast<float>(k);
    Sprite* row = AddCard(page, "Row" + n, kRow, kCenter, {0, y}, {1060, 80}, 3);
    Float(row, {0, y});
    gui->arrowCL.push_back(AddSprite(row, "Arrow", "ring", kWhite, {0, 0.5f}, {40, 0}, {40, 40}, 4)->gameObject());
    // The left edge is at 80 and the box ends at 380, which leaves the icon at 430 and the amount
    // at 530 clear of the text.
    Label* name = AddLabel(row, "Title", "", 28, {0, 0.5f}, {80 + 150, 0}, {300, 60}, kWhite, 4);
    name->alignment = engine::HorizontalAlign::Left;
    gui->indCL.push_back(name);
    gui->iconCL.push_back(AddSprite(row, "Icon", "star", kWhite, {0, 0.5f}, {430, 0}, {52, 52}, 4)->gameObject());
    Label* amount = AddLabel(row, "Amount", "0/0", 32, {0, 0.5f}, {530, 0}, {140, 60}, kGold, 4);
    gui->amountCL.push_back(amount);
    gui->doneCL.push_back(AddSprite(row, "Done", "check", kGreen, {0, 0.5f}, {620, 0}, {44, 44}, 5)->gameObject());
    gui->rayosCL.push_back(AddSprite(row, "Rays", "glow", {1, 0.85f, 0.35f, 0.6f}, {1, 0.5f}, {-330, 0}, {130, 130}, 4)->gameObject());
    gui->rewardCL.push_back(AddSprite(row, "RewardBack", "circle", {0.3f, 0.38f, 0.62f, 1}, {1, 0.5f}, {-330, 0}, {64, 64}, 4)->gameObject());
    // A plain box without a picture, the same size and place as the disc above; it gives the
    // controller a widget in the row that goes with the 3D model.
    Widget* back = AddBox(row, "Reward3D_Back", {1, 0.5f}, {-330, 0}, {64, 64});
    gui->rewardCL_Back.push_back(back);
    // The model hangs under the page and not under its row, so the row number in its name keeps
    // the three apart. Child names and mesh kinds differ: "Impulse" shows the "nitro" mesh.
    gui->rewardCL_3D.push_back(AddReward3D(
        page, "Reward3D" + n, {{"Coin", "coin"}, {"Impulse", "nitro"}, {"Shield", "shield"}, {"Bill", "bill"}}, 0.9f));
    Label* reward = AddLabel(row, "RewardAmount", "", 32, {1, 0.5f}, {-210, 0}, {150, 60}, kGold, 5);
    reward->alignment = engine::HorizontalAlign::Left;
    gui->amountRewardCL.push_back(reward);
    Widget* marks = AddBox(row, "Marks", {1, 0.5f}, {-60, 0}, {60, 60});
    // Float takes the offset from the parent's centre, not from the right edge: 1060 * 0.5 - 60 =
    // 470 is the same point as the -60 above.
    Float(marks, {1060 * 0.5f - 60, 0});
    AddPop(marks->gameObject(), 0.3f + 0.05f * static_cast<float>(k));
    // Star and cross share one spot inside the holder, so the holder's single pop serves whichever
    // of them is shown.
    gui->completeCL.push_back(AddSprite(marks, "Complete", "star", kWhite, kCenter, {0, 0}, {56, 56}, 6)->gameObject());
    gui->incompleteCL.push_back(AddSprite(marks, "Incomplete", "close", kRed, kCenter, {0, 0}, {46, 46}, 6)->gameObject());
  }
}

// A glint that sweeps across a tab button when its tab opens.
GameObject* AddTabSpark(GameObject* tab) {
  auto* face = tab->GetComponent<Widget>();
  Sprite* spark = AddSprite(face, "Spark", "glow", {1, 0.95f, 0.6f, 0.55f}, kCenter, {0, 0}, {120, 120}, 3);
  // Moves the glint from the centre to the start of its sweep, so it does not jump when the tween
  // begins.
  Float(spark, {-100, 6});
  auto* sweep = spark->gameObject()->AddComponent<engine::TweenPosition>();
  sweep->from = {-100, 6, 0};
  sweep->to = {100, 6, 0};
  sweep->duration = 0.45f;
  // Left disabled so that building the screen does not play the sweep; it runs once the component
  // is enabled.
  sweep->SetEnabled(false);
  return spark->gameObject();
}

}  // namespace

// The three panels, each with a Widget, and the three tab buttons must already be set on the
// controller, since the pages and sparks are built inside them.
void BuildMissionTabs(const ScreensBuild& b) {
  GUIController* gui = b.gui;
  BuildGameplayTab(b, gui->panelMissionGP->GetComponent<Widget>());
  BuildDailyTab(b, gui->panelMissionDaily->GetComponent<Widget>());
  BuildCollectTab(b, gui->panelMissionCollect->GetComponent<Widget>());
  gui->gpSpark = AddTabSpark(gui->buyMissionGpBtt.get());
  gui->dailySpark = AddTabSpark(gui->buyMissionDailyBtt.get());
  gui->weeklySpark = AddTabSpark(gui->buyMissionCollectBtt.get());
}

}  // namespace game
