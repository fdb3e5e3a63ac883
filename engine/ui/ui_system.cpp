// The UI frame system: layout, pointer hit testing and event delivery, tweens, models over
// widgets, and the per-frame draw list build. Also the UI's static queries and helpers.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/anim/animated_property.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/detail/component_cast.h"
#include "engine/ui/detail/ui_internal.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

constexpr int kLayoutPasses = 3;  // anchors to widgets laid out later settle within a few passes

// ---- hit testing ------------------------------------------------------------------------------

bool TakesPointer(const detail::WalkItem& item) {
  const Widget* w = item.widget;
  const Button* b = detail::FindComponent<Button>(w->gameObject());
  // An active button decides alone: when it is not enabled the pointer passes through to what lies
  // below, even if the widget's raycastTarget is set.
  if (b && b->isActiveAndEnabled()) return b->isEnabled();
  return w->raycastTarget;
}

// Sorts a copy, leaving the live list in enable order. A root without a 2D camera counts as depth
// 0, and among equal depths the one enabled first is tried first.
std::vector<UIRoot*> RootsTopFirst() {
  std::vector<UIRoot*> roots = UIRoot::all();
  auto depthOf = [](UIRoot* r) { return r->camera() ? r->camera()->depth : 0.0f; };
  std::stable_sort(roots.begin(), roots.end(), [&](UIRoot* a, UIRoot* b) { return depthOf(a) > depthOf(b); });
  return roots;
}

// Tries roots from the highest camera depth down and scans each root's walk from its end, so the
// last widget in the walk that accepts the point wins. A root that yields nothing passes the point
// on to the next root, unless it holds a modal panel.
Widget* HitTest(glm::vec2 screen, UIRoot** rootOut) {
  // Reused between calls for its capacity, so its contents last only until the next HitTest.
  static detail::WalkResult walk;
  for (UIRoot* root : RootsTopFirst()) {
    if (!root->isActiveAndEnabled() || !root->ContainsScreenPoint(screen)) continue;
    detail::WalkRoot(root, walk);
    glm::vec3 world = root->ScreenToWorld(screen);
    // Index of the last modal panel in the walk, or -1. Only that one blocks; modal panels earlier
    // in the walk are treated as ordinary widgets.
    int modal = -1;
    for (int i = static_cast<int>(walk.items.size()) - 1; i >= 0; --i) {
      auto* p = detail::CachedCast<Panel>(walk.items[static_cast<size_t>(i)].widget);
      if (p && p->modal) {
        modal = i;
        break;
      }
    }
    const Transform* modalT = modal >= 0 ? walk.items[static_cast<size_t>(modal)].widget->transform() : nullptr;
    for (int i = static_cast<int>(walk.items.size()) - 1; i >= 0; --i) {
      const detail::WalkItem& item = walk.items[static_cast<size_t>(i)];
      // Under a modal panel only its own widgets count.
      if (modal >= 0 && i < modal && !item.widget->transform()->IsChildOf(modalT)) continue;
      if (!TakesPointer(item) || !item.widget->ContainsWorldPoint(world)) continue;
      if (!detail::InsideMasks(walk, item.maskNode, world)) continue;
      if (rootOut) *rootOut = root;
      return item.widget;
    }
    // Nothing took the point, but the panel blocks the whole viewport, so it answers itself and
    // roots with a lower depth are not asked.
    if (modal >= 0) {
      if (rootOut) *rootOut = root;
      return walk.items[static_cast<size_t>(modal)].widget;
    }
  }
  return nullptr;
}

// ---- event delivery ---------------------------------------------------------------------------

template <typename Fn>
void SendToObject(GameObject* go, Fn fn, bool childDragsOnly) {
  // Handlers may add, remove or destroy components, so the loop runs over a copy of Refs and
  // checks each again just before its call. A component added by a handler does not get the
  // current event.
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  for (Ref<Component>& ref : comps) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    auto* r = dynamic_cast<UIEventReceiver*>(c);
    if (r && (!childDragsOnly || r->ReceivesChildDrags())) fn(r);
  }
}

// To the widget's own receivers, then to ancestors that take their children's drags.
template <typename Fn>
void SendBubbling(Widget* w, Fn fn) {
  GameObject* go = w->gameObject();
  SendToObject(go, fn, false);
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) SendToObject(t->gameObject(), fn, true);
}

// Asks through SendToObject without delivering an event: the lambda only notes that a receiver
// matched. The search starts at the widget's own object, so a receiver there that takes child
// drags counts as well.
bool AncestorTakesDrags(Widget* w) {
  bool found = false;
  for (Transform* t = w->transform(); t && !found; t = t->parent())
    SendToObject(t->gameObject(), [&](UIEventReceiver*) { found = true; }, true);
  return found;
}

// One press, from its beginning to its end. The pressed widget can be dropped midway, while
// startedOnWidget keeps its answer. Positions are in screen pixels.
struct Pointer {
  Ref<Widget> pressed;
  Ref<UIRoot> root;
  glm::vec2 start{0.0f}, last{0.0f};
  bool dragging = false;
  bool startedOnWidget = false;
  int64_t beganFrame = -1;
};

// pointers is keyed by finger id, with the mouse as 0.
struct UIState {
  UISettings settings;
  std::map<int, Pointer> pointers;
  glm::vec2 pointerPosition{0.0f};
};

UIState& S() {
  static UIState s;
  return s;
}

void Begin(int finger, glm::vec2 pos) {
  Pointer p;
  UIRoot* root = nullptr;
  Widget* hit = HitTest(pos, &root);
  p.pressed = hit;
  p.root = root;
  p.start = p.last = pos;
  p.startedOnWidget = hit != nullptr;
  p.beganFrame = Time::frameCount;
  // Stored before OnPress is sent, so handlers find the press already recorded. A press that hit
  // nothing is stored too, and an old entry under the same finger id is replaced.
  S().pointers[finger] = p;
  if (hit) SendBubbling(hit, [](UIEventReceiver* r) { r->OnPress(true); });
}

void Move(Pointer& p, glm::vec2 pos) {
  Widget* w = p.pressed.get();
  UIRoot* root = p.root.get();
  // Once the pressed widget is gone or inactive the press is released for good: reactivating the
  // widget does not resume the drag.
  if (!w || !root || !w->gameObject()->activeInHierarchy()) {
    p.pressed.reset();
    p.last = pos;
    return;
  }
  // Converts pixels to virtual units, so dragging feels the same at each resolution; the floor
  // avoids a division by zero.
  float ppu = std::max(root->pixelsPerUnit(), 1e-4f);
  glm::vec2 delta = (pos - p.last) / ppu;
  // Example at 1.5 pixels per unit and threshold 16: the finger must travel more than 24 pixels
  // from the press point. If it went 18 and is now at 30, the first OnDrag carries 30 / 1.5 = 20
  // units, not just the last 12 pixels.
  if (!p.dragging && glm::length(pos - p.start) / ppu > S().settings.dragThreshold) {
    p.dragging = true;
    SendBubbling(w, [](UIEventReceiver* r) { r->OnDragStart(); });
    // The drag starts at the press point: hand over the travel so far.
    delta = (pos - p.start) / ppu;
  }
  // A finger that holds still also comes through here, and sends no OnDrag.
  if (p.dragging && (delta.x != 0.0f || delta.y != 0.0f))
    SendBubbling(w, [delta](UIEventReceiver* r) { r->OnDrag(delta); });
  p.last = pos;
}

void End(int finger, glm::vec2 pos, bool cancelled) {
  auto it = S().pointers.find(finger);
  if (it == S().pointers.end()) return;
  // Copied and erased before the handlers run, so they see the press as over and cannot end it a
  // second time.
  Pointer p = it->second;
  S().pointers.erase(it);
  Widget* w = p.pressed.get();
  if (!w || !w->gameObject()->activeInHierarchy()) return;
  // Delivers the last stretch of travel, which may even start the drag here. A cancelled touch
  // skips this because its position may be meaningless.
  if (!cancelled) Move(p, pos);
  // Receivers get the release first, then the end of the drag, then the click.
  SendBubbling(w, [](UIEventReceiver* r) { r->OnPress(false); });
  if (p.dragging) SendBubbling(w, [](UIEventReceiver* r) { r->OnDragEnd(); });
  // A drag cancels the click only if something on the widget or above it takes child drags, such
  // as a list being scrolled. Elsewhere a press that wandered past the threshold can still click.
  if (cancelled || (p.dragging && AncestorTakesDrags(w))) return;
  // The pointer must be let go over the widget it pressed. Unlike presses and drags, the click
  // does not go on to ancestors.
  if (HitTest(pos, nullptr) == w) SendToObject(w->gameObject(), [](UIEventReceiver* r) { r->OnClick(); }, false);
}

void DispatchInput() {
  UIState& s = S();
  std::vector<int> seen;
  for (const Touch& t : Input::touches()) {
    seen.push_back(t.fingerId);
    // Set before each delivery, so that UI::pointerPosition gives handlers the finger they are
    // being called for.
    s.pointerPosition = t.position;
    switch (t.phase) {
      case TouchPhase::Began:
        Begin(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // A move from a finger with no recorded press is ignored.
        if (auto it = s.pointers.find(t.fingerId); it != s.pointers.end()) Move(it->second, t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        End(t.fingerId, t.position, t.phase == TouchPhase::Cancelled);
        break;
    }
  }
  // A mouse click pressed and released within one frame reads only as "began": finish it here.
  if (Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0) && s.pointers.count(0) &&
      s.pointers[0].beganFrame == Time::frameCount) {
    s.pointerPosition = Input::mousePosition();
    End(0, Input::mousePosition(), false);
  }
  // Fingers that vanished without an end are cancelled.
  for (auto it = s.pointers.begin(); it != s.pointers.end();) {
    int id = it->first;
    // Step on before End erases the entry; erasing from a map leaves the other iterators valid.
    ++it;
    // The position given here is never read, since a cancelled End neither moves nor hit-tests.
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) End(id, {0, 0}, true);
  }
}

// ---- per-frame steps --------------------------------------------------------------------------

struct LayoutItem {
  // Raw pointers, so a list is reused only while hierarchyVersion is unchanged.
  Widget* widget;
  UIRoot* root;  // widget->root()
};

// root->GetComponentsInChildren<Widget>() in the same order, each with its nearest root, found
// on the way down instead of by a walk up per widget and pass.
void CollectLayout(const GameObject* go, UIRoot* nearest, std::vector<Widget*>& scratch, std::vector<LayoutItem>& out) {
  // One scratch list serves the whole recursion: each object finishes with it before its children
  // clear it.
  scratch.clear();
  detail::AppendComponents<Widget>(go, scratch);
  // A root is a widget, so the object's first root (GetComponent<UIRoot>) is among these.
  for (Widget* w : scratch)
    if (UIRoot* own = detail::CachedCast<UIRoot>(w)) {
      // Settled before the loop below, so widgets listed ahead of the root on the same object get
      // that root too.
      nearest = own;
      break;
    }
  for (Widget* w : scratch) out.push_back({w, nearest});
  // An inactive child is skipped with everything under it.
  for (Transform* child : go->transform()->children())
    if (child->gameObject()->activeSelf()) CollectLayout(child->gameObject(), nearest, scratch, out);
}

// What CollectLayout found under a root, kept while the hierarchy holds.
struct CollectedLayout {
  uint64_t version = 0;
  std::vector<LayoutItem> widgets;
};

void LayoutRoot(UIRoot* root) {
  // Refresh runs even for an inactive root and must come first, because the anchors are resolved
  // against the root's size.
  root->Refresh();
  const GameObject* go = root->gameObject();
  if (!go->activeInHierarchy()) return;
  static std::unordered_map<const UIRoot*, CollectedLayout> collected;
  static std::vector<Widget*> scratch;
  static bool inUse = false;
  // A layout started from inside one (by a widget's handler) walks afresh into lists of its own.
  std::vector<Widget*> ownScratch;
  CollectedLayout own;
  const bool nested = inUse;
  // Only an outermost layout may clear the map: a nested one would pull away the list that the
  // outer call is still iterating.
  if (!nested && collected.size() > 64) collected.clear();  // roots of scenes long gone
  CollectedLayout& found = nested ? own : collected[root];
  if (nested || found.version != detail::hierarchyVersion) {
    found.widgets.clear();
    const Transform* parent = go->transform()->parent();
    CollectLayout(go, parent ? parent->gameObject()->GetComponentInParent<UIRoot>() : nullptr,
                  nested ? ownScratch : scratch, found.widgets);
    found.version = detail::hierarchyVersion;
  }
  // Clears the flag on the way out, exceptions included. A nested call leaves it set, since the
  // outer layout still uses the shared lists.
  struct Release {
    bool nested;
    ~Release() {
      if (!nested) inUse = false;
    }
  } release{nested};
  inUse = true;
  for (int pass = 0; pass < kLayoutPasses; ++pass) {
    bool changed = false;
    // The root is left out because Refresh has sized it from the viewport. The |= has no short
    // circuit, so anchors are applied to each widget even after one has changed.
    for (const LayoutItem& item : found.widgets)
      if (item.widget != root) changed |= item.widget->ApplyAnchors(false, item.root);
    // Example: A is anchored to B, which comes later in the list. Pass 1 places A by B's old
    // position, pass 2 corrects it, and pass 3 covers one more link of such a chain. A pass
    // without changes ends the loop early.
    if (!changed) break;
  }
}

void LayoutAll() {
  // The roots as they were when it began (a layout may enable or disable some), in a list kept
  // for its capacity.
  const std::vector<UIRoot*>& roots = UIRoot::all();
  static std::vector<Ref<UIRoot>> snapshot;
  static int depth = 0;
  if (depth > 0) {  // a layout asked for from inside one: a snapshot of its own
    std::vector<Ref<UIRoot>> own(roots.begin(), roots.end());
    for (auto& r : own)
      if (UIRoot* root = r.get()) LayoutRoot(root);
    return;
  }
  // While depth is above 0 the snapshot is being iterated, and refilling it from a nested call
  // would invalidate that loop.
  ++depth;
  snapshot.assign(roots.begin(), roots.end());
  for (auto& r : snapshot)
    if (UIRoot* root = r.get()) LayoutRoot(root);
  snapshot.clear();
  --depth;
}

// Steps over a copy, because a finishing tween disables itself and its onFinished may start or
// stop others. Each one is checked again before its step, so a tween stopped by an earlier
// callback does not move.
void StepTweens() {
  std::vector<Ref<Tween>> tweens(detail::LiveTweens().begin(), detail::LiveTweens().end());
  for (auto& ref : tweens)
    if (Tween* t = ref.get(); t && t->isActiveAndEnabled()) t->Step(Time::deltaTime);
}

void PlaceModels() {
  std::vector<Ref<ModelOverWidget>> models(detail::LiveModelsOverWidgets().begin(),
                                           detail::LiveModelsOverWidgets().end());
  // Models with everyFrame off are left where they were last placed.
  for (auto& ref : models)
    if (ModelOverWidget* m = ref.get(); m && m->everyFrame) m->Place();
}

class UISystem final : public FrameSystem {
 public:
  void FrameBegin() override {
    Font::TrimAtlases();
    LayoutAll();
  }
  void BeforeLateUpdate() override {
    // The order matters: handlers may move widgets or start tweens, which then take their first
    // step this frame; the second layout settles anchors after both; models come last because they
    // read final widget positions.
    DispatchInput();
    StepTweens();
    LayoutAll();
    PlaceModels();
  }
  void Draw() override {
    // The 2D camera's onPostRender builds the list itself when the renderer draws first.
    std::vector<Ref<UIRoot>> roots(UIRoot::all().begin(), UIRoot::all().end());
    // Skips roots whose camera callback has already built this frame's list.
    for (auto& r : roots)
      if (UIRoot* root = r.get(); root && root->drawListFrame() != Time::frameCount) root->BuildDrawList();
  }
};

// A single static object, so Install and Uninstall hand the world the same address.
UISystem& System() {
  static UISystem system;
  return system;
}

}  // namespace

// ---- UI -----------------------------------------------------------------------------------------

void UI::Install() {
  World::Get().AddSystem(&System());
  // Clips drive widgets by these names (registered again after a registry reset).
  if (!AnimatedProperties::IsRegistered("alpha")) {
    // "alpha" stands for the whole group: if it is registered, the other three names are taken to
    // be as well, so a new property belongs inside this block.
    AnimatedProperties::RegisterFor<Widget>("alpha", [](Widget& w, float v) { w.SetAlpha(v); });
    AnimatedProperties::RegisterFor<Widget>("width", [](Widget& w, float v) { w.SetWidth(v); });
    AnimatedProperties::RegisterFor<Widget>("height", [](Widget& w, float v) { w.SetHeight(v); });
    AnimatedProperties::RegisterFor<Sprite>("fillAmount", [](Sprite& s, float v) { s.fillAmount = v; });
  }
}

void UI::Uninstall() {
  World::Get().RemoveSystem(&System());
  // Presses in progress are forgotten without a release or drag end being sent. Settings and
  // registered properties stay.
  S().pointers.clear();
}

// Returns the live settings; a new dragThreshold applies from the next pointer move.
UISettings& UI::settings() { return S().settings; }

Widget* UI::WidgetAt(glm::vec2 screen) { return HitTest(screen, nullptr); }

bool UI::PointerOverWidget() {
  // The mouse is consulted only when there are no touches. Otherwise each listed touch counts,
  // including one that ended this frame.
  if (Input::touchCount() == 0) return HitTest(Input::mousePosition(), nullptr) != nullptr;
  for (const Touch& t : Input::touches())
    if (HitTest(t.position, nullptr)) return true;
  return false;
}

// Hit-tests afresh instead of reading the stored presses, because game code in Update runs before
// DispatchInput has recorded this frame's touches.
bool UI::ConsumedTouchThisFrame() {
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began && HitTest(t.position, nullptr)) return true;
  return false;
}

// A touch that began this frame may not be recorded yet, so it is hit-tested directly. Later
// frames use the answer stored at the press, which holds even if the widget has since moved or
// gone.
bool UI::TouchStartedOnWidget(int fingerId) {
  for (const Touch& t : Input::touches())
    if (t.fingerId == fingerId && t.phase == TouchPhase::Began) return HitTest(t.position, nullptr) != nullptr;
  auto it = S().pointers.find(fingerId);
  return it != S().pointers.end() && it->second.startedOnWidget;
}

glm::vec2 UI::pointerPosition() { return S().pointerPosition; }

void UI::LayoutNow() { LayoutAll(); }

GameObject* UI::InstantiateUnder(const Template* source, Transform* parent) {
  GameObject* go = Instantiate(source, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), parent);
  if (!go) return nullptr;
  // Overwrites the pose after parenting, so the template's own offset, rotation and scale do not
  // carry over. With a null parent the object keeps its own layer.
  go->transform()->SetLocalPosition(glm::vec3(0.0f));
  go->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  go->transform()->SetLocalScale(glm::vec3(1.0f));
  if (parent) go->SetLayerRecursively(parent->gameObject()->layer());
  return go;
}

void UI::PlaceModelOverWidget(Transform* model, const Widget* widget, float depthOffset) {
  if (!model || !widget) return;
  UIRoot* root = widget->root();
  Camera* cam3D = root ? root->camera3D() : nullptr;
  if (!root || !cam3D) {
    Log::WarningOnce("ui:model3d", "ui: a model over a widget needs the widget's root to have a 3D UI camera");
    return;
  }
  // Both cameras made by UIRoot::Create share one viewport, so a pixel from the 2D camera means
  // the same place in the 3D one. The 2D depth in screen.z is not used.
  glm::vec3 screen = root->WorldToScreenPoint(widget->worldCenter());
  // The depth is measured from the 3D camera: with Create's near plane of 0.3 and the default
  // offset the model sits at 2.3 units. The camera is a perspective one, so a larger offset also
  // makes the model look smaller.
  model->SetPosition(cam3D->ScreenToWorldPoint({screen.x, screen.y, cam3D->nearClipPlane + depthOffset}));
}

}  // namespace engine
