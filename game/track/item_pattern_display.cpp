#include "game/track/item_pattern_display.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_root.h"
#include "game/track/pattern_system.h"

namespace game {

void ItemPatternDisplay::Update() {
  PatternSystem* generator = PatternSystem::instance;
  if (generator && generator->loadingComplete) Record(generator->CurrentItemPatternIndex());
  if (engine::Input::GetKeyDown(toggleKey)) shown = !shown;
  UpdateLabel();
}

void ItemPatternDisplay::OnDestroy() {
  if (label_) engine::Destroy(label_->gameObject());
}

void ItemPatternDisplay::UpdateLabel() {
  if (!shown) {
    if (label_) label_->gameObject()->SetActive(false);
    return;
  }
  const auto& roots = engine::UIRoot::all();
  if (roots.empty()) return;
  engine::UIRoot* root = roots.front();
  if (!label_) {
    engine::GameObject* o = engine::GameObject::Create("ItemPatternDisplay", root->transform());
    o->SetLayer(root->gameObject()->layer());
    label_ = o->AddComponent<engine::Label>();
    label_->alignment = engine::HorizontalAlign::Left;
    label_->verticalAlignment = engine::VerticalAlign::Top;
    label_->depth = 1000;  // over every screen
    labelShows_ = {-3, -3};
    // The rectangle is given in screen pixels from the top; the root works in virtual pixels
    // from its bottom edge.
    const float ppu = root->pixelsPerUnit() > 0 ? root->pixelsPerUnit() : 1.0f;
    const int screenH = static_cast<int>(root->activeHeight() * ppu + 0.5f);
    const int screenW = static_cast<int>(root->width() * ppu + 0.5f);
    const glm::ivec4 r = LabelRect(screenW, screenH);
    label_->leftAnchor = {root, 0.0f, static_cast<float>(r.x) / ppu};
    label_->rightAnchor = {root, 0.0f, static_cast<float>(r.x + r.z) / ppu};
    label_->bottomAnchor = {root, 0.0f, static_cast<float>(screenH - r.y - r.w) / ppu};
    label_->topAnchor = {root, 0.0f, static_cast<float>(screenH - r.y) / ppu};
    label_->fontSize = static_cast<float>(FontSize(screenH)) / ppu;
    label_->UpdateAnchors();
  }
  label_->gameObject()->SetActive(true);
  // The text is remade only when the entries it shows change.
  if (labelShows_[0] != patternIndexes[0] || labelShows_[1] != patternIndexes[1]) {
    labelShows_ = {patternIndexes[0], patternIndexes[1]};
    label_->SetText(Label());
  }
}

// Entries fill in order, each only when the one before holds a value other than "unseen" and
// other than the current one; once all four hold values, a new value shifts them down.
void ItemPatternDisplay::Record(int current) {
  if (patternIndexes[0] == -2) {
    patternIndexes[0] = current;
    return;
  }
  for (size_t i = 1; i < patternIndexes.size(); ++i) {
    if (patternIndexes[i] != -2) continue;
    if (patternIndexes[i - 1] != -2 && patternIndexes[i - 1] != current) patternIndexes[i] = current;
    return;
  }
  if (patternIndexes[3] == current) return;
  for (size_t i = 0; i + 1 < patternIndexes.size(); ++i) patternIndexes[i] = patternIndexes[i + 1];
  patternIndexes[3] = current;
}

std::string ItemPatternDisplay::Label() const {
  return engine::Str("Current Pattern: ", patternIndexes[0], "\nNextPattern: ", patternIndexes[1]);
}

glm::ivec4 ItemPatternDisplay::LabelRect(int screenWidth, int screenHeight) {
  return {0, screenHeight - screenHeight / 25, screenWidth, screenHeight / 50};
}

}  // namespace game
