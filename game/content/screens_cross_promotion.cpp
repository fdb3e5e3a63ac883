// The home screen's row of other games: three round buttons under the balances, each with the
// game's icon on a white disc. Hidden until their icons have arrived.
#include "engine/ui/button.h"
#include "engine/ui/texture_widget.h"
#include "game/content/layers.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/gui_controller.h"
#include "game/services/cross_promotion_controller.h"

namespace game {

using namespace screens_kit;

void AddCrossPromotion(const ScreensBuild& b, engine::Widget* home) {
  constexpr float kSize = 88;
  constexpr float kGap = 18;
  constexpr float kIcon = kSize * 0.68f;  // a square that stays inside the disc
  engine::Widget* column = AddBox(home, "GameCrossPromotion", {0, 1}, {32 + 1.5f * kSize + kGap, -140},
                                  {3 * kSize + 2 * kGap, kSize});
  b.gui->GameCrossPromotion = column->gameObject();
  auto* controller = column->gameObject()->AddComponent<CrossPromotionController>();
  for (int i = 0; i < CrossPromotionController::MAX_NUM_GAMES; ++i) {
    ButtonDef def;
    def.name = "CrossPromotionButton" + std::to_string(i);
    def.round = true;
    def.face = kWhite;
    def.rel = {0, 0.5f};
    def.offset = {kSize * 0.5f + i * (kSize + kGap), 0};
    def.size = {kSize, kSize};
    def.depth = 3;
    engine::Button* button = AddButton(column, def);
    engine::GameObject* o = button->gameObject();
    engine::GameObject* iconObject = engine::GameObject::Create("Icon", o->transform());
    iconObject->SetLayer(layers::UI);
    auto* icon = iconObject->AddComponent<engine::TextureWidget>();
    icon->depth = def.depth + 1;
    Place(icon, button->GetComponent<engine::Widget>(), kCenter, {0, 0}, {kIcon, kIcon});
    auto* promo = o->AddComponent<GameCrossPromotionButton>();
    promo->icon = engine::Ref<engine::TextureWidget>(icon);
    button->BindOnClick(o, "OnClickButton");
    controller->crossPromotionButtons.emplace_back(promo);
  }
}

}  // namespace game
