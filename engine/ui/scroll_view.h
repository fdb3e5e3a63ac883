// ScrollView: on a viewport widget (usually a Mask), drags move its content (a child, e.g. a
// Grid) along the allowed axes; on release the content coasts with momentum, and springs back
// inside the viewport when dragged past its ends. With centerOnChild, a release springs the
// nearest child of the content (where the momentum would carry it) to the viewport's centre.
// Drags that begin on widgets inside the content (cards, buttons) scroll it too and cancel their
// click. The content must be a child of the viewport object.
// Depends on engine/core, engine/ui (widget).
#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/ui/widget.h"

namespace engine {

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

class ScrollView : public Component, public UIEventReceiver {
 public:
  Ref<GameObject> content;  // null: the first child of this object
  ScrollMovement movement = ScrollMovement::Horizontal;
  float momentumDamping = 5.0f;  // 1/s: how fast a coasting content slows down
  float springStrength = 12.0f;  // 1/s: pull back into bounds or towards the centred child
  bool restrictWithinBounds = true;
  bool centerOnChild = false;
  std::function<void(GameObject*)> onCenter;  // the centred child changed

  // Springs `child` (a child of the content) to the centre, or puts it there now.
  void CenterOn(Transform* child, bool instant = false);
  // The child CenterOn chose last (null before any).
  GameObject* centeredObject() const { return centered_.get(); }
  bool isDragging() const { return dragging_; }
  glm::vec2 velocity() const { return velocity_; }  // viewport-local px per second
  // Moves the content by a viewport-local delta (axes the movement allows).
  void MoveContent(glm::vec2 delta);
  // Content bounds in viewport-local px: x, y, w, h (zero when empty).
  glm::vec4 ContentBounds() const;

  void OnPress(bool down) override;
  void OnDragStart() override;
  void OnDrag(glm::vec2 delta) override;
  void OnDragEnd() override;
  bool ReceivesChildDrags() const override { return true; }
  void Start() override;
  void Update() override;

 private:
  Transform* Content() const;
  glm::vec2 Constrain(glm::vec2 d) const;
  glm::vec2 RestrictOffset() const;  // how far the content is outside its allowed range
  glm::vec2 VirtualToLocal(glm::vec2 delta) const;
  Transform* NearestChild(glm::vec2 viewPoint) const;
  glm::vec2 ChildOffset(const Transform* child) const;  // move that centres the child

  bool dragging_ = false;
  int64_t lastDragFrame_ = -1;
  glm::vec2 velocity_{0.0f};
  Ref<GameObject> target_;  // spring goal of centerOnChild
  Ref<GameObject> centered_;
};

}  // namespace engine
