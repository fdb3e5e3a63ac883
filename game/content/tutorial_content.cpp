#include "game/content/tutorial_content.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui.h"
#include "game/content/layers.h"
#include "game/content/screens_kit.h"
#include "game/core/translations_manager.h"
#include "game/race/game_controller.h"
#include "game/race/tutorial_colliders_follow.h"
#include "game/screens/gui_controller.h"

namespace game {

using engine::GameObject;
using engine::Widget;
using namespace screens_kit;

namespace {

constexpr glm::vec2 kHintSize{220, 150};  // UI units
constexpr float kHintY = 70;              // above the screen's centre, over the street ahead
constexpr float kTriggerHalfWidth = 0.6f; // units either side of a lane centre
constexpr float kTriggerLength = 3;       // units along the street, about a car

std::string HintText(const std::string& name) {
  const bool desktop = engine::Platform::Kind() == engine::PlatformKind::Desktop;
  return Localization::GetTermTranslation((desktop ? "DESKTOP/TUTORIAL_" : "TEXTOS/TUTORIAL_") + name);
}

// A hint: a box the tutorial slides by its side anchors, and its art, which it mirrors.
Widget* AddHint(Widget* overlay, const std::string& name) {
  Widget* hint = AddBox(overlay, name, kCenter, {0, kHintY}, kHintSize);
  Widget* art = AddBox(hint, "Art", kCenter, {0, 0}, kHintSize);
  Float(art, {0, 0});
  hint->gameObject()->SetActive(false);
  return art;
}

// An arrow pointing left (its art points right) or right, with a fainter one trailing it.
void AddArrows(Widget* art, bool left, glm::vec4 color) {
  for (int i = 0; i < 2; ++i) {
    const float x = (left ? 1.0f : -1.0f) * (i == 0 ? -10.0f : 60.0f);
    glm::vec4 c = color;
    if (i == 1) c.a = 0.45f;
    engine::Sprite* arrow = AddSprite(art, i == 0 ? "Arrow" : "Trail", "arrow", c, kCenter, {x, 0}, {130, 130}, 6 - i);
    Float(arrow, {x, 0});
    if (left) arrow->transform()->SetLocalEulerAngles({0, 0, 180});
  }
}

void AddNitroArt(Widget* art) {
  engine::Sprite* icon = AddSprite(art, "Icon", "nitro", kWhite, kCenter, {-30, 0}, {130, 130}, 6);
  Float(icon, {-30, 0});
  engine::Label* twice = AddLabel(art, "Twice", "x2", 56, kCenter, {70, -20}, {100, 70}, kYellow, 7);
  Float(twice, {70, -20});
}

GameObject* AddTrigger(GameObject* colliders, const char* name, float x) {
  GameObject* t = GameObject::Create(name, colliders->transform());
  t->SetLayer(layers::Tutorial);
  t->transform()->SetLocalPosition({x, 1, 0});
  auto* box = t->AddComponent<engine::BoxCollider>();
  box->SetSize({2 * kTriggerHalfWidth, 2, kTriggerLength});
  box->SetIsTrigger(true);
  t->SetActive(false);
  return t;
}

}  // namespace

void BuildTutorial(GameController* director, GUIController* gui) {
  Widget* overlay = gui && gui->tutorial ? gui->tutorial->GetComponent<Widget>() : nullptr;
  auto step = [&](const char* id, const char* term, Widget* art) {
    GameController::TutorialStep s;
    s.id_NeverChange = id;
    if (art) s.gui = art->transform()->parent()->gameObject();
    if (term) s.text = HintText(term);
    director->tutorialSteps.push_back(std::move(s));
  };
  Widget* left = overlay ? AddHint(overlay, "Left") : nullptr;
  Widget* right = overlay ? AddHint(overlay, "Right") : nullptr;
  Widget* nitro = overlay ? AddHint(overlay, "Nitro") : nullptr;
  Widget* enemy = overlay ? AddHint(overlay, "Enemy") : nullptr;
  if (left) AddArrows(left, true, kYellow);
  if (right) AddArrows(right, false, kYellow);
  if (nitro) AddNitroArt(nitro);
  if (enemy) AddArrows(enemy, true, kRed);
  // "left" and "right" first: the triggers and the lane test go by these two places.
  step("left", "LEFT", left);
  step("right", "RIGHT", right);
  step("nitro", "NITRO", nitro);
  step("shield", nullptr, nullptr);  // the shield on the road is its own hint
  step("enemy", "ENEMY", enemy);

  GameObject* colliders = GameObject::Create("TutorialColliders");
  colliders->AddComponent<TutorialCollidersFollow>();
  AddTrigger(colliders, "1", -1.8f);
  AddTrigger(colliders, "2", 1.8f);
  director->tutorialColliders = colliders;
  // Only the player's car passes the tutorial: a police car beside it must not.
  for (int layer = 0; layer < 32; ++layer)
    engine::Physics::IgnoreLayerCollision(layers::Tutorial, layer, layer != layers::Player);
}

}  // namespace game
