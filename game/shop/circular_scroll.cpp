/*
 * Runs an endless row of slots by moving a fixed set of them and reusing the one that leaves an
 * end. `dragElements` stays sorted left to right and `focusedElementIndex` stays at its middle, so
 * the selection changes when the list rotates, not when the index does. A release runs
 * inertMovement, which hands over to centerSelection; a new drag stops both. Each slot watches its
 * own position in Update and reports to OnElementOutsideScreen, which gives it the next entry and
 * tells the controller.
 */
#include "game/shop/circular_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace game {

using engine::GameObject;
using engine::Time;

namespace {
// C++ `%` keeps the sign of the left side, so n is added back: -1 with n = 5 gives -1, then 4. An
// n of 0 or less gives 0 instead of a division by zero.
int Modulo(int a, int n) { return n <= 0 ? 0 : ((a % n) + n) % n; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ---- slot ---------------------------------------------------------------------------------

void CircularScrollElement::Init(CircularScroll* owner) {
  circularScroll = owner;
  autoRotate = AllowAutoRotate;
}

void CircularScrollElement::Update() {
  if (autoRotate) {
    glm::vec3 e = transform()->localEulerAngles();
    e.y += AnglesRotationPerSecond * Time::deltaTime;
    transform()->SetLocalEulerAngles(e);
  }
  // A slot without an owner can still spin but takes no part in wrapping.
  if (!circularScroll) return;
  float x = transform()->localPosition().x;
  // With 5 slots at spacing 1 the margin is 2.5 while the outer slots rest at -2 and 2, so a slot
  // wraps after drifting half a spacing outwards.
  float margin = circularScroll->ScrollMargin();
  if (x < -margin || x > margin) circularScroll->OnElementOutsideScreen(this);
}

// ---- carousel -----------------------------------------------------------------------------

CircularScrollElement* CircularScroll::SelectedElement() const {
  // Before Build the list is empty and this gives null. A negative index turns into a huge size_t
  // and fails the same test.
  size_t i = static_cast<size_t>(focusedElementIndex);
  return i < dragElements.size() ? dragElements[i] : nullptr;
}

int CircularScroll::SelectedIndex() const {
  CircularScrollElement* e = SelectedElement();
  // No selection also reads as 0, so a caller that must tell it from entry 0 has to ask
  // SelectedElement.
  return e ? e->Index : 0;
}

GameObject* CircularScroll::SelectedObject() const {
  CircularScrollElement* e = SelectedElement();
  return e ? e->gameObject() : nullptr;
}

// With 5 indexes and a gap at 3, a step of +1 from 2 tries 3, then returns 4; from 4 it returns 0.
// The tries are limited to `elementsCount`, so a catalogue with no entries ends the search and
// gives the start index back.
int CircularScroll::StepIndex(int index, int step) const {
  int i = Modulo(index, elementsCount);
  for (int tries = 0; tries < elementsCount; ++tries) {
    i = Modulo(i + step, elementsCount);
    if (!scrollSelectorController || scrollSelectorController->HasElement(i)) return i;
  }
  return Modulo(index, elementsCount);
}

void CircularScroll::Awake() {
  dragCollider = GetComponent<engine::Widget>();
  Build();
}

void CircularScroll::Build() {
  // `built_` is set only once the controller and the centre are known, so a call from Awake that
  // comes too early does nothing and OnEnable tries again.
  if (built_ || !scrollSelectorController || !centerTransform) return;
  built_ = true;
  dragCollider = GetComponent<engine::Widget>();
  elementsCount = std::max(0, scrollSelectorController->ElementsCount());
  const int n = std::max(1, dragElementsCount);
  dragElementsCount = n;
  focusedElementIndex = n / 2;
  // The centre shows the stored selection; its neighbours step out from it both ways, so a
  // catalogue shorter than the slot row repeats round and gaps in the shop order never show.
  std::vector<int> indexes(static_cast<size_t>(n));
  int start = Modulo(scrollSelectorController->SelectedElementIndex(), elementsCount);
  if (!scrollSelectorController->HasElement(start)) start = StepIndex(start, 1);
  indexes[static_cast<size_t>(focusedElementIndex)] = start;
  // With 3 entries, 5 slots and entry 0 selected, the right side gets 1, 2 and the left side 2, 1
  // going outwards, so the row reads 1 2 0 1 2.
  for (int i = focusedElementIndex + 1; i < n; ++i)
    indexes[static_cast<size_t>(i)] = StepIndex(indexes[static_cast<size_t>(i - 1)], 1);
  for (int i = focusedElementIndex - 1; i >= 0; --i)
    indexes[static_cast<size_t>(i)] = StepIndex(indexes[static_cast<size_t>(i + 1)], -1);
  for (int i = 0; i < n; ++i) {
    GameObject* slot = slotTemplate ? engine::Instantiate(slotTemplate) : GameObject::Create("Slot");
    slot->SetLayerRecursively(centerTransform->layer());
    slot->transform()->SetParent(centerTransform->transform(), false);
    // Set after SetParent, since local values are relative to the parent. Five slots at spacing 1
    // land at -2, -1, 0, 1, 2.
    slot->transform()->SetLocalPosition({distanceBetweenElements * static_cast<float>(i - n / 2), 0, 0});
    slot->transform()->SetLocalEulerAngles({0, 0, 0});
    slot->transform()->SetLocalScale({1, 1, 1});
    auto* element = slot->GetComponent<CircularScrollElement>();
    if (!element) element = slot->AddComponent<CircularScrollElement>();
    element->Index = indexes[static_cast<size_t>(i)];
    element->Init(this);
    dragElements.push_back(element);
    // Index and owner are in place before the controller hears of the slot.
    scrollSelectorController->OnElementChangedIndex(element);
  }
}

void CircularScroll::OnEnable() {
  Build();
  if (!built_) return;
  if (centerTransform) centerTransform->SetActive(true);
  // The first enabling tells the controller about slots that Build may have just announced, so
  // OnElementChangedIndex has to accept the same Index twice.
  for (CircularScrollElement* e : dragElements) scrollSelectorController->OnElementChangedIndex(e);
  StartRoutine("centerSelection", centerSelection());
  scrollSelectorController->InitStartingElements(dragElements);
  scrollSelectorController->OnSelectedElementChanged(SelectedElement());
}

void CircularScroll::OnDisable() {
  if (centerTransform) centerTransform->SetActive(false);
}

void CircularScroll::Update() {
  const float d = distanceBetweenElements;
  for (CircularScrollElement* e : dragElements) {
    float a = d == 0 ? 0.0f : Clamp01(std::fabs(LocalX(e)) / d);
    // At half a spacing from the centre, with a factor of 0.7, a is 0.5 and the scale is 1 + 0.5 *
    // -0.3 = 0.85. Beyond one spacing the clamp holds it at 0.7.
    float s = 1 + a * (scaleFactorWhenNotSelected - 1);
    e->transform()->SetLocalScale({s, s, s});
  }
}

float CircularScroll::LocalX(const CircularScrollElement* e) const { return e->transform()->localPosition().x; }

void CircularScroll::Enable() {
  if (dragCollider) dragCollider->raycastTarget = true;
}

void CircularScroll::Disable() {
  if (dragCollider) dragCollider->raycastTarget = false;
}

void CircularScroll::SetAutoRotationTo(bool on) {
  for (CircularScrollElement* e : dragElements) e->SetAutoRotate(on);
}

void CircularScroll::OnElementOutsideScreen(CircularScrollElement* element) {
  // A single slot would be its own neighbour and be placed relative to itself.
  if (dragElements.size() < 2 || !scrollSelectorController) return;
  const float d = distanceBetweenElements;
  if (element == dragElements.front() && LocalX(element) < 0) {
    CircularScrollElement* last = dragElements.back();
    element->Index = StepIndex(last->Index, 1);
    glm::vec3 p = element->transform()->localPosition();
    // Placed from the last slot, not from its own position, so overshoot never alters the spacing:
    // with the last slot at 1.4 and spacing 1, the slot goes to 2.4. Reading the last slot's Index
    // and position must come before the list is rotated.
    p.x = LocalX(last) + d;
    element->transform()->SetLocalPosition(p);
    dragElements.erase(dragElements.begin());
    dragElements.push_back(element);
  } else if (element == dragElements.back() && LocalX(element) > 0) {
    CircularScrollElement* first = dragElements.front();
    element->Index = StepIndex(first->Index, -1);
    glm::vec3 p = element->transform()->localPosition();
    p.x = LocalX(first) - d;
    element->transform()->SetLocalPosition(p);
    dragElements.pop_back();
    dragElements.insert(dragElements.begin(), element);
  } else {
    return;  // a slot in the middle of the row keeps its place
  }
  scrollSelectorController->OnElementChangedIndex(element);
  // Sent after the rotation, because the same middle index now names another slot.
  scrollSelectorController->OnSelectedElementChanged(SelectedElement());
}

void CircularScroll::moveAllElements(float dx) {
  for (CircularScrollElement* e : dragElements) {
    glm::vec3 p = e->transform()->localPosition();
    p.x += dx;
    e->transform()->SetLocalPosition(p);
  }
}

// ---- drags --------------------------------------------------------------------------------

void CircularScroll::OnDragStart() {
  if (zoomItemButton) zoomItemButton->SetIsEnabled(false);
  // A glide or recentring left running would go on moving the slots under the pointer.
  StopRoutine("inertMovement");
  StopRoutine("centerSelection");
}

void CircularScroll::OnDrag(glm::vec2 delta) {
  // Kept as the raw delta; inertMovement applies `dragAmount` itself.
  lastMovement = delta.x;
  moveAllElements(delta.x * dragAmount);
}

void CircularScroll::OnDragEnd() {
  if (zoomItemButton) zoomItemButton->SetIsEnabled(true);
  StartRoutine("inertMovement", inertMovement());
}

// The glide's step is a fixed share of the last drag per frame (not scaled by frame time),
// fading to nothing over the glide time.
engine::Routine CircularScroll::inertMovement() {
  float t = 0;
  while (t < secondsOfInertMovement) {
    t += Time::deltaTime;
    float fade = secondsOfInertMovement <= 0 ? 0.0f : 1 - Clamp01(t / secondsOfInertMovement);
    // `lastMovement` is not changed, so the fade is linear: with 0.5 s of glide, frames of 0.1 s
    // and a last drag of 20 at 0.01, the steps are 0.16, 0.12, 0.08 and so on.
    moveAllElements(dragAmount * lastMovement * fade);
    co_await engine::NextFrame();
  }
  StartRoutine("centerSelection", centerSelection());
}

// Compared in world x (the centre object may be scaled); stops on the frame the centred slot
// crosses the centre, with no snap.
engine::Routine CircularScroll::centerSelection() {
  // The selected slot is looked up on each call, as a wrap can change it during the move. With no
  // slot or no centre the result is 0, which ends either loop.
  auto worldX = [this] {
    CircularScrollElement* e = SelectedElement();
    return e && centerTransform ? e->transform()->position().x - centerTransform->transform()->position().x : 0.0f;
  };
  if (worldX() < 0) {
    while (worldX() < 0) {
      // The direction is fixed by the branch, so `recenterSpeed` has to be positive for the slot
      // to reach the centre. The overshoot is less than one step: 0.04 at speed 2 and 0.02 s.
      moveAllElements(recenterSpeed * Time::deltaTime);
      co_await engine::NextFrame();
    }
  } else if (worldX() > 0) {
    while (worldX() > 0) {
      moveAllElements(-recenterSpeed * Time::deltaTime);
      co_await engine::NextFrame();
    }
  }
}

}  // namespace game
