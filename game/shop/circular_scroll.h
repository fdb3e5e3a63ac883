// The shop's endless horizontal carousel. CircularScroll lays out its slots (CircularScrollElement)
// under a centre object, takes the pointer drags of the hit widget it sits on (the UI toolkit's
// pointer events reach widgets, so an invisible widget over the carousel is its drag area),
// glides on after a release, recentres on the middle slot, scales the slots by their distance
// from the centre and wraps slots round from one end to the other with the next entry.
// What a slot shows comes from a ScrollSelectorController (cars, skins).
// Every tuning value is scene data: the builder sets it, the class defines none.
// Depends on engine/core, engine/ui.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
}

namespace game {

class CircularScroll;
class CircularScrollElement;

// What a carousel asks its content for, in the order it asks.
class ScrollSelectorController : public engine::Component {
 public:
  virtual int ElementsCount() = 0;
  // Shop index of the entry centred at the start.
  virtual int SelectedElementIndex() = 0;
  virtual void OnSelectedElementChanged(CircularScrollElement* selectedElement) = 0;
  virtual void OnElementChangedIndex(CircularScrollElement* element) = 0;
  virtual void InitStartingElements(const std::vector<CircularScrollElement*>& elements) = 0;
  // Whether some entry has this shop index; a gap in the shop order is stepped over.
  virtual bool HasElement(int /*shopIndex*/) { return true; }
};

class CircularScrollElement : public engine::Component {
 public:
  int Index = 0;                       // shop index of the entry shown
  bool AllowAutoRotate = true;         // scene data
  float AnglesRotationPerSecond = 0;   // degrees per second about the vertical axis
  bool autoRotate = false;
  CircularScroll* circularScroll = nullptr;

  void Init(CircularScroll* owner);
  void SetAutoRotate(bool on) { autoRotate = on && AllowAutoRotate; }
  bool AutoRotate() const { return autoRotate; }
  void Update() override;
};

class CircularScroll : public engine::Component, public engine::UIEventReceiver {
 public:
  // ---- scene data
  const engine::Template* slotTemplate = nullptr;  // null: a bare slot
  int dragElementsCount = 5;                        // n
  engine::Ref<engine::GameObject> centerTransform;  // the slots are its children
  float distanceBetweenElements = 1;                // d, local units of the centre
  float dragAmount = 0.01f;                         // local units per virtual pixel of drag
  float recenterSpeed = 2;                          // local units per second
  float scaleFactorWhenNotSelected = 0.7f;          // at one spacing or more from the centre
  ScrollSelectorController* scrollSelectorController = nullptr;
  float secondsOfInertMovement = 0.5f;
  engine::Ref<engine::Button> zoomItemButton;       // disabled while dragged

  // ---- run time
  std::vector<CircularScrollElement*> dragElements;  // left to right
  engine::Widget* dragCollider = nullptr;            // the hit widget on this object
  int elementsCount = 0;
  int focusedElementIndex = 0;
  float lastMovement = 0;

  CircularScrollElement* SelectedElement() const;
  int SelectedIndex() const;
  engine::GameObject* SelectedObject() const;
  float ScrollMargin() const { return distanceBetweenElements * dragElementsCount * 0.5f; }

  // Builds the slots (once; also done when first enabled).
  void Build();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Drag area on and off.
  void Enable();
  void Disable();
  void SetAutoRotationTo(bool on);
  void OnElementOutsideScreen(CircularScrollElement* element);
  void moveAllElements(float dx);
  void instantiateModels() {}

  // ---- pointer callbacks (drag delta in virtual pixels; only x is used)
  void OnDragStart() override;
  void OnDrag(glm::vec2 delta) override;
  void OnDragEnd() override;

  // The entry index a step of `step` (+1, -1) from `index` lands on, with gaps stepped over
  // and the ends joined (a true modulo: any count, any stored index).
  int StepIndex(int index, int step) const;

 private:
  engine::Routine inertMovement();
  engine::Routine centerSelection();
  float LocalX(const CircularScrollElement* e) const;
  bool built_ = false;
};

}  // namespace game
