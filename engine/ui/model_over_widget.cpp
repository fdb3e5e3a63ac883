/*
 * Enabled components sit in one shared list and are placed at once; disabling takes them out.
 */
#include "engine/ui/model_over_widget.h"

#include <algorithm>

#include "engine/ui/detail/ui_internal.h"
#include "engine/ui/ui.h"

namespace engine {

namespace detail {
std::vector<ModelOverWidget*>& LiveModelsOverWidgets() {
  static std::vector<ModelOverWidget*> list;
  return list;
}
}  // namespace detail

void ModelOverWidget::Place() {
  // Without a widget the transform stays where it was.
  if (Widget* w = widget.get()) UI::PlaceModelOverWidget(transform(), w, depthOffset);
}

void ModelOverWidget::OnEnable() {
  auto& live = detail::LiveModelsOverWidgets();
  // A repeated enable must not add a second entry.
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
  Place();
}

void ModelOverWidget::OnDisable() { std::erase(detail::LiveModelsOverWidgets(), this); }

}  // namespace engine
