/*
 * Each update gathers the children that take a cell and places them again only when that list has
 * changed.
 */
#include "engine/ui/grid.h"

#include <algorithm>

namespace engine {

std::vector<Transform*> Grid::Cells() const {
  std::vector<Transform*> cells;
  for (Transform* child : transform()->children())
    if (!hideInactive || child->gameObject()->activeSelf()) cells.push_back(child);
  return cells;
}

void Grid::Update() {
  // Compares pointers and their order only, so a changed cell size or arrangement needs a direct
  // Reposition().
  if (Cells() != laidOut_) Reposition();
}

void Grid::Reposition() {
  laidOut_ = Cells();
  int n = static_cast<int>(laidOut_.size());
  if (n == 0) return;
  int perLine = maxPerLine > 0 ? maxPerLine : n;
  // Rounds up: 5 children at 2 per line make 3 lines.
  int lines = (n + perLine - 1) / perLine;
  int across = std::min(perLine, n);
  bool horizontal = arrangement == GridArrangement::Horizontal;
  int cols = horizontal ? across : lines, rows = horizontal ? lines : across;
  glm::vec2 origin(0.0f);
  // Three columns 200 wide start at x = -200.
  if (centered) origin = {-0.5f * (cols - 1) * cellWidth, 0.5f * (rows - 1) * cellHeight};
  for (int i = 0; i < n; ++i) {
    int a = i % perLine, b = i / perLine;
    int col = horizontal ? a : b, row = horizontal ? b : a;
    Transform* t = laidOut_[static_cast<size_t>(i)];
    glm::vec3 p = t->localPosition();
    p.x = origin.x + col * cellWidth;
    p.y = origin.y - row * cellHeight;
    t->SetLocalPosition(p);
  }
}

}  // namespace engine
