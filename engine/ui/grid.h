// Grid: keeps the active children of its object in cells, in sibling order (row by row, or
// column by column). The first cell sits at the object's origin and rows grow downwards, unless
// centred. Repositions by itself when the children change (added, removed, shown, hidden or
// reordered); Reposition() does it at once.
// Depends on engine/core.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {

enum class GridArrangement { Horizontal, Vertical };

class Grid : public Component {
 public:
  GridArrangement arrangement = GridArrangement::Horizontal;
  float cellWidth = 200.0f;   // virtual px
  float cellHeight = 200.0f;  // virtual px
  int maxPerLine = 0;         // cells per row (Horizontal) or column (Vertical); 0: one line
  bool hideInactive = true;   // inactive children take no cell
  bool centered = false;      // the block of cells is centred on the origin

  void Reposition();

  void Start() override { Reposition(); }
  void Update() override;

 private:
  std::vector<Transform*> Cells() const;
  std::vector<Transform*> laidOut_;
};

}  // namespace engine
