// Internals shared by the UI's files: the ordered walk of a root's widgets, the draw list
// builder and its submission to the Canvas, and the registry of live tweens.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mask;
class ModelOverWidget;
class Tween;
class UIRoot;
class Widget;
struct DrawList;
}  // namespace engine

namespace engine::detail {

// A mask and the mask enclosing it (-1: none).
struct MaskNode {
  const Mask* mask;
  int parent;
};

// A live widget in draw order terms: sorted by (panelDepth, depth, order).
struct WalkItem {
  Widget* widget = nullptr;
  float alpha = 1.0f;            // inherited alpha, this widget's included
  glm::vec4 tint{1.0f};          // tint of the enclosing button (for sprites)
  int panelDepth = 0;
  int depth = 0;
  int order = 0;                 // pre-order index in the hierarchy
  int maskNode = -1;             // innermost enclosing mask (into WalkResult::masks)
};

struct WalkResult {
  std::vector<WalkItem> items;   // sorted, bottom first
  std::vector<MaskNode> masks;
};

// Every live widget under an active root, sorted bottom to top.
void WalkRoot(UIRoot* root, WalkResult& out);
// Whether a world point lies inside every mask of the chain starting at `node`.
bool InsideMasks(const WalkResult& walk, int node, const glm::vec3& world);

void BuildDrawList(UIRoot* root, DrawList& out);
void SubmitDrawList(const DrawList& list);

std::vector<Tween*>& LiveTweens();
std::vector<ModelOverWidget*>& LiveModelsOverWidgets();

}  // namespace engine::detail
