/*
 * Lays out a row of pips by proportion and colours them. PipEdges gives the fractions, BuildPips
 * turns them into anchors, and the returned row is what the paint functions work on.
 */
#include "game/screens/upgrade_pips.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/sprite.h"

namespace game {

// For n 3 and s 4 the width is 16 units: the pips span 1 to 5, 6 to 10 and 11 to 15 sixteenths.
glm::vec2 PipEdges(int i, int n, float s) {
  const float u = 1.0f / (s * static_cast<float>(n) + static_cast<float>(n) + 1.0f);
  const float fi = static_cast<float>(i);
  return {u * (fi + 1) + u * s * fi, u * (fi + 1) + u * s * (fi + 1)};
}

PipRow BuildPips(const engine::Template* pip, engine::Widget* container, int n, float s, int depth) {
  PipRow row;
  if (!pip || !container || n <= 0) return row;
  row.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* o = engine::Instantiate(pip, glm::vec3(0), glm::quat(1, 0, 0, 0), container->transform());
    auto* sprite = o ? o->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite) {
      engine::Log::ErrorOnce("pips:template", "upgrade pips: the pip template has no sprite; no pips built");
      if (o) engine::Destroy(o);
      return row;
    }
    const glm::vec2 edges = PipEdges(i, n, s);
    sprite->leftAnchor = {engine::Ref<engine::Widget>(container), edges.x, 0};
    sprite->rightAnchor = {engine::Ref<engine::Widget>(container), edges.y, 0};
    // Insets of 6 at the top and 4 at the bottom: a container 30 high gives pips 20 high.
    sprite->topAnchor = {engine::Ref<engine::Widget>(container), 1, -6};
    sprite->bottomAnchor = {engine::Ref<engine::Widget>(container), 0, 4};
    sprite->depth = depth;
    o->transform()->SetLocalScale(glm::vec3(1));
    row.emplace_back(sprite);
  }
  return row;
}

void PaintPip(const PipRow& pips, int i, glm::vec4 color) {
  // An index outside the row is ignored, so callers may pass level - 1 at level 0.
  if (i < 0 || i >= static_cast<int>(pips.size()) || !pips[static_cast<size_t>(i)]) return;
  pips[static_cast<size_t>(i)]->color = color;
}

void PaintPips(const PipRow& pips, int firstCount, glm::vec4 first, int secondCount, glm::vec4 second,
               glm::vec4 rest) {
  // Both counts run from the row's start: with 2 and 4, pips 2 and 3 take `second`.
  for (int i = 0; i < static_cast<int>(pips.size()); ++i)
    PaintPip(pips, i, i < firstCount ? first : i < secondCount ? second : rest);
}

}  // namespace game
