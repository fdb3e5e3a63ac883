/*
 * Owns the game objects and drives their components through each frame, from fixed steps to
 * destruction. Components enter the live and hook lists through EnableComponent; leaving only
 * blanks their slots, and RunFrame closes the gaps before its passes begin. Template and scene
 * builds are wrapped in BeginDeferred and EndDeferred, so that Awake and OnEnable see a complete
 * build. Marked objects wait for FlushDestroyed near the end of the frame, while DestroyNow, Clear
 * and scene loads destroy at once.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

// ---- objects ------------------------------------------------------------------------------

void World::Register(std::unique_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

GameObject* World::FindByName(const std::string& name) const {
  for (auto& o : objects_)
    if (o->name() == name && !o->markedForDestroy() && o->activeInHierarchy() && !o->isPrototype())
      return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->CompareTag(tag) && !o->markedForDestroy() && o->activeInHierarchy() && !o->isPrototype())
      out.push_back(o.get());
  return out;
}

// ---- activation ---------------------------------------------------------------------------

namespace {

// Components of the active part of a subtree, parents first.
// The root itself is taken whatever its flag: it is the one being switched.
void CollectActive(GameObject* o, std::vector<Component*>& out, bool isRoot = true) {
  if (!isRoot && !o->activeSelf()) return;
  for (auto& c : o->components()) out.push_back(c.get());
  for (Transform* child : o->transform()->children()) CollectActive(child->gameObject(), out, false);
}

void CollectAll(GameObject* o, std::vector<Component*>& out) {
  for (auto& c : o->components()) out.push_back(c.get());
  for (Transform* child : o->transform()->children()) CollectAll(child->gameObject(), out);
}

std::vector<Ref<Component>>& PendingComponents() {
  static std::vector<Ref<Component>> pending;
  return pending;
}

}  // namespace

void World::BeginDeferred() { ++deferDepth_; }

void World::EndDeferred() {
  // An unmatched call does nothing, and an inner call only lowers the depth: with two builds
  // nested, the hooks wait for the second EndDeferred.
  if (deferDepth_ == 0 || --deferDepth_ > 0) return;
  // Taken out first, because an Awake or OnEnable below may instantiate something, which opens a
  // deferral of its own and fills this list again.
  auto pending = std::move(PendingComponents());
  PendingComponents().clear();
  // The flags go down before the first Awake, since ActivateTree passes over deferred components
  // and an Awake may activate another part of this build.
  for (auto& ref : pending)
    if (Component* c = ref.get()) c->deferred_ = false;
  // Every Awake of the build before any OnEnable.
  for (auto& ref : pending) {
    Component* c = ref.get();
    // A component can be awake already if an earlier Awake in this loop activated its object. One
    // on an inactive object stays asleep until ActivateTree reaches it.
    if (!c || c->destroyed_ || c->awoken_ || !c->gameObject()->activeInHierarchy() || c->gameObject()->isPrototype())
      continue;
    c->awoken_ = true;
    c->Awake();
  }
  // The conditions are tested afresh, because an Awake may have disabled, enabled or destroyed
  // other components of the batch.
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (c && c->awoken_ && !c->live_ && c->enabled_ && !c->destroyed_ && c->gameObject()->activeInHierarchy())
      EnableComponent(c);
  }
}

void World::AwakeAndEnable(Component* c) {
  if (deferDepth_ > 0) {
    c->deferred_ = true;
    PendingComponents().emplace_back(c);
    return;
  }
  if (!c->gameObject()->activeInHierarchy() || c->gameObject()->isPrototype()) return;
  // Set before the call, so that an ActivateTree triggered inside Awake does not wake the
  // component a second time.
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && !c->live_ && !c->destroyed_ && c->gameObject()->activeInHierarchy()) EnableComponent(c);
}

namespace {
// Switching a tree on or off snapshots its components. The snapshots are kept and reused, one
// per nesting level (an Awake or OnEnable may switch another tree), so that showing and hiding
// objects in steady play allocates nothing once the lists have grown.
struct TreeSnapshot {
  std::vector<Component*> comps;
  std::vector<Ref<Component>> refs;
};
class TreeSnapshotScope {
 public:
  explicit TreeSnapshotScope(GameObject* root) {
    static std::vector<std::unique_ptr<TreeSnapshot>> levels;
    // Each level is a separate allocation, so growing the vector leaves the snapshots of outer
    // scopes where they are.
    if (depth_ == levels.size()) levels.push_back(std::make_unique<TreeSnapshot>());
    snapshot_ = levels[depth_++].get();
    snapshot_->comps.clear();
    CollectActive(root, snapshot_->comps);
    snapshot_->refs.assign(snapshot_->comps.begin(), snapshot_->comps.end());
  }
  ~TreeSnapshotScope() {
    // Clearing keeps the capacity for the next use. Scopes must end in reverse order of creation,
    // as locals do, because depth_ is also the index of the next free level.
    snapshot_->refs.clear();
    --depth_;
  }
  TreeSnapshotScope(const TreeSnapshotScope&) = delete;
  TreeSnapshotScope& operator=(const TreeSnapshotScope&) = delete;
  std::vector<Ref<Component>>& refs() { return snapshot_->refs; }

 private:
  static inline size_t depth_ = 0;
  TreeSnapshot* snapshot_;
};
}  // namespace

void World::ActivateTree(GameObject* root) {
  if (root->isPrototype()) return;
  TreeSnapshotScope snapshot(root);
  std::vector<Ref<Component>>& refs = snapshot.refs();
  for (auto& ref : refs) {
    Component* c = ref.get();
    if (!c || c->deferred_ || c->awoken_ || c->destroyed_ || !c->gameObject()->activeInHierarchy()) continue;
    c->awoken_ = true;
    c->Awake();
  }
  for (auto& ref : refs) {
    Component* c = ref.get();
    if (c && !c->deferred_ && c->awoken_ && c->enabled_ && !c->live_ && !c->destroyed_ &&
        c->gameObject()->activeInHierarchy())
      EnableComponent(c);
  }
}

void World::DeactivateTree(GameObject* root) {
  TreeSnapshotScope snapshot(root);
  for (auto& ref : snapshot.refs()) {
    Component* c = ref.get();
    if (!c) continue;
    if (c->live_) DisableComponent(c);
    // Done for components that are not live too: DisableComponent leaves routines alone, so one
    // disabled earlier may still have some running.
    Routines::StopAll(c);
  }
}

namespace {
// The order gives the indices of hookLists_ and hookSlots_: 0 is FixedUpdate, 1 Update, 2
// LateUpdate. RunFrame uses these numbers directly.
constexpr uint8_t kListedHooks[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
}  // namespace

void World::EnableComponent(Component* c) {
  // The flag and slots are set before OnEnable runs, so a DisableComponent from inside it finds
  // what it has to clear.
  c->live_ = true;
  ++detail::hierarchyVersion;
  c->updateSlot_ = static_cast<int>(live_.size());
  live_.push_back(c);
  for (int h = 0; h < 3; ++h)
    if (c->hooks_ & kListedHooks[h]) {
      c->hookSlots_[h] = static_cast<int>(hookLists_[h].size());
      hookLists_[h].push_back(c);
    }
  if (!c->started_) pendingStart_.emplace_back(c);
  c->OnEnable();
}

void World::DisableComponent(Component* c) {
  c->live_ = false;
  ++detail::hierarchyVersion;
  Unlist(c);
  c->OnDisable();
}

// Blanks slots instead of erasing them, since ForEachLive may be walking a list by index and
// erasing would make it skip the next component. A slot is cleared only if it still holds c, and
// -1 means not listed, so a repeated call blanks nothing.
void World::Unlist(Component* c) {
  if (c->updateSlot_ >= 0 && c->updateSlot_ < static_cast<int>(live_.size()) && live_[c->updateSlot_] == c)
    live_[c->updateSlot_] = nullptr;
  c->updateSlot_ = -1;
  for (int h = 0; h < 3; ++h) {
    int& slot = c->hookSlots_[h];
    if (slot >= 0 && slot < static_cast<int>(hookLists_[h].size()) && hookLists_[h][slot] == c)
      hookLists_[h][slot] = nullptr;
    slot = -1;
  }
  listsDirty_ = true;
}

// Erasing moves components down, so the stored slots are rewritten: with A, null, B, the slot of B
// goes from 2 to 1. This must not run during a pass; RunFrame calls it before the first one.
void World::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  std::erase(live_, nullptr);
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->updateSlot_ = static_cast<int>(i);
  for (int h = 0; h < 3; ++h) {
    std::vector<Component*>& list = hookLists_[h];
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->hookSlots_[h] = static_cast<int>(i);
  }
}

template <typename Fn>
void World::ForEachLive(std::vector<Component*>& list, Fn fn) {
  // Components enabled during the pass join at the end and are reached if already started.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c && c->started_) fn(c);
  }
}

// ---- destruction --------------------------------------------------------------------------

void World::MarkForDestroy(GameObject* object, float delaySeconds) {
  // At time 10 a delay of 0.5 stores 10.5, and the first FlushDestroyed at or after that time
  // queues the object. Until then it is not marked, so lookups can still return it.
  if (delaySeconds > 0.0f) {
    delayed_.push_back({Ref<GameObject>(object), Time::time + delaySeconds});
    return;
  }
  if (object->markedForDestroy_) return;
  object->markedForDestroy_ = true;
  toDestroy_.push_back(object);
}

void World::MarkForDestroy(Component* component) {
  if (component->destroyed_) return;
  componentsToDestroy_.push_back(component);
}

void World::FlushDestroyed() {
  // Without a delay MarkForDestroy does not touch delayed_, so this loop may call it while walking
  // that list. The erase afterwards also drops entries whose object has gone by other means.
  for (auto& d : delayed_)
    if (d.object && Time::time >= d.when) MarkForDestroy(d.object.get(), 0.0f);
  std::erase_if(delayed_, [](const Delayed& d) { return !d.object || d.object->markedForDestroy(); });

  // OnDestroy handlers may destroy more: keep going until the lists stay empty.
  for (int guard = 0; guard < 16 && (!toDestroy_.empty() || !componentsToDestroy_.empty()); ++guard) {
    std::vector<Ref<Component>> comps(componentsToDestroy_.begin(), componentsToDestroy_.end());
    componentsToDestroy_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || c->destroyed_) continue;
      // Set first, so that a destroy request or an activation made from OnDisable or OnDestroy
      // passes over this component.
      c->destroyed_ = true;
      ++detail::hierarchyVersion;
      if (c->live_) DisableComponent(c);
      Routines::StopAll(c);
      if (c->awoken_) c->OnDestroy();
      GameObject* owner = c->gameObject();
      auto& list = owner->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        if (c->hooks_ & kHookVisibility) --owner->visibilityListeners_;
        list.erase(it);
        ++detail::hierarchyVersion;  // again: OnDestroy may have walked the hierarchy meanwhile
      }
    }
    std::vector<Ref<GameObject>> objects(toDestroy_.begin(), toDestroy_.end());
    toDestroy_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyImmediate(o);
  }
}

void World::DestroyNow(GameObject* object) { DestroyImmediate(object); }

// Destroys the object and its subtree at once. Live components get OnDisable, then routines stop
// and the components are marked and unlisted, then those that awoke get OnDestroy. The callbacks
// come before the links are cut and the memory is released, so they can still use the hierarchy.
void World::DestroyImmediate(GameObject* object) {
  ++detail::hierarchyVersion;
  std::vector<Component*> comps;
  CollectAll(object, comps);
  if (object->activeInHierarchy()) {
    std::vector<Component*> active;
    CollectActive(object, active);
    for (Component* c : active)
      if (c->live_) DisableComponent(c);
  }
  for (Component* c : comps) {
    Routines::StopAll(c);
    c->destroyed_ = true;
    Unlist(c);
  }
  for (Component* c : comps)
    if (c->awoken_) c->OnDestroy();

  Transform* t = object->transform();
  if (t->parent()) std::erase(t->parent()->children_, t);
  t->parent_ = nullptr;

  std::vector<GameObject*> doomed;
  std::vector<Transform*> stack{t};
  while (!stack.empty()) {
    Transform* cur = stack.back();
    stack.pop_back();
    doomed.push_back(cur->gameObject());
    for (Transform* c : cur->children()) stack.push_back(c);
  }
  for (GameObject* o : doomed) o->markedForDestroy_ = o->doomed_ = true;
  // Release in one sweep; destructors must not walk the (now half-freed) hierarchy.
  std::vector<std::unique_ptr<GameObject>> dying;
  for (auto& o : objects_)
    if (o->doomed_) dying.push_back(std::move(o));
  std::erase(objects_, nullptr);
  for (auto& o : dying) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  dying.clear();
  ++detail::hierarchyVersion;  // again: OnDestroy may have walked the hierarchy meanwhile
}

void World::Clear(bool everything) {
  // Held as Ref, because the OnDestroy of one root may destroy another. Only roots are tested,
  // since a child goes with its root: survives_ on a child does not save it.
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_) {
    if (o->transform()->parent()) continue;
    if (!everything && (o->prototype_ || o->survives_)) continue;
    roots.emplace_back(o.get());
  }
  for (auto& r : roots)
    if (GameObject* o = r.get()) DestroyImmediate(o);
}

void World::Reset() {
  // Routines go first, while the components that own them still exist. The queues are emptied
  // after Clear, because its callbacks may add to them. Frame systems and scene builders stay
  // registered.
  Routines::Clear();
  Templates::ClearAll();  // before the sweep below, which would leave it dangling prototypes
  Clear(true);
  live_.clear();
  for (auto& list : hookLists_) list.clear();
  pendingStart_.clear();
  delayed_.clear();
  toDestroy_.clear();
  componentsToDestroy_.clear();
  PendingComponents().clear();
  deferDepth_ = 0;
  fixedAccumulator_ = 0.0f;
  listsDirty_ = false;
  Scenes::Reset();
  Time::Reset();
}

// ---- systems ------------------------------------------------------------------------------

void World::AddSystem(FrameSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

// ---- frame loop ---------------------------------------------------------------------------

void World::RunFrame(float rawDeltaSeconds) {
  Time::BeginFrame(rawDeltaSeconds);
  CompactLists();
  for (FrameSystem* s : systems_) s->FrameBegin();

  // Fixed steps; a backlog beyond the cap is dropped rather than replayed later.
  fixedAccumulator_ += Time::deltaTime;
  int steps = 0;
  // Rounding can leave the accumulator a hair below a full step; the tolerance takes that step now
  // instead of a frame later. A frame of 0.05 s from an empty accumulator makes two steps and
  // carries over 0.01.
  const float eps = 1e-5f;
  while (fixedAccumulator_ + eps >= Time::fixedDeltaTime && steps < Time::kMaxFixedStepsPerFrame) {
    Time::BeginFixedStep();
    Routines::NoteFixedStepBegun();
    ForEachLive(hookLists_[0], [](Component* c) { c->FixedUpdate(); });
    for (FrameSystem* s : systems_) s->PhysicsStep(Time::fixedDeltaTime);
    Routines::ResumeFixedStep();
    Time::EndFixedStep();
    fixedAccumulator_ -= Time::fixedDeltaTime;
    ++steps;
  }
  // A frame of 1/3 s holds 16 steps: 8 of them use up 0.16, and the remaining 0.173 is cut to
  // 0.02, one step for the next frame.
  if (steps == Time::kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, Time::fixedDeltaTime);

  // Start for components enabled since last frame (and for those their Start enables).
  for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
    // Each round takes the whole queue, because a Start may enable more components. Entries still
    // waiting after eight rounds stay queued for the next frame.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      if (c && c->live_ && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
  }

  ForEachLive(hookLists_[1], [](Component* c) { c->Update(); });
  Routines::ResumeAfterUpdate();
  for (FrameSystem* s : systems_) s->BeforeLateUpdate();
  ForEachLive(hookLists_[2], [](Component* c) { c->LateUpdate(); });
  for (FrameSystem* s : systems_) s->Draw();
  Routines::ResumeEndOfFrame();
  Scenes::TickAsync();
  FlushDestroyed();
  for (FrameSystem* s : systems_) s->FrameEnd();
}

void World::SendApplicationPause(bool paused) {
  // A copy, since handlers may enable, disable or destroy components. Those gone or disabled by an
  // earlier handler are skipped, and those enabled meanwhile are not told.
  std::vector<Ref<Component>> refs(live_.begin(), live_.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->live_) c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
  std::vector<Ref<Component>> refs(live_.begin(), live_.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->live_) c->OnApplicationFocus(focused);
}

void World::SendApplicationQuit() {
  std::vector<Ref<Component>> refs(live_.begin(), live_.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->live_) c->OnApplicationQuit();
}

// ---- templates ----------------------------------------------------------------------------

namespace {
std::map<std::string, std::unique_ptr<Template>>& TemplateRegistry() {
  static std::map<std::string, std::unique_ptr<Template>> registry;
  return registry;
}
}  // namespace

const Template* Templates::Register(const std::string& name, std::function<GameObject*()> build) {
  // The reference stays valid if build registers further templates, because std::map does not move
  // its elements.
  auto& slot = TemplateRegistry()[name];
  if (slot && slot->prototype) World::Get().DestroyNow(slot->prototype);
  slot = std::make_unique<Template>();
  slot->name = name;
  slot->build = std::move(build);
  World& world = World::Get();
  world.BeginDeferred();
  GameObject* proto = slot->build();
  if (proto) {
    // Still inside the deferral, so EndDeferred finds the prototype flagged and inactive and does
    // not wake it. Setting sourceTemplate_ lets Instantiate take the prototype itself as its
    // original.
    proto->prototype_ = true;
    proto->SetActive(false);
    proto->sourceTemplate_ = slot.get();
  }
  world.EndDeferred();
  slot->prototype = proto;
  return slot.get();
}

const Template* Templates::Get(const std::string& name) {
  auto it = TemplateRegistry().find(name);
  if (it == TemplateRegistry().end()) {
    Log::ErrorOnce("template:" + name, Str("no template named ", name));
    return nullptr;
  }
  return it->second.get();
}

const Template* Templates::Find(const std::string& name) {
  auto it = TemplateRegistry().find(name);
  return it == TemplateRegistry().end() ? nullptr : it->second.get();
}

void Templates::ClearAll() {
  for (auto& [name, t] : TemplateRegistry())
    if (t->prototype) World::Get().DestroyNow(t->prototype);
  TemplateRegistry().clear();
}

GameObject* Instantiate(const Template* source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  if (!source) {
    Log::Error("Instantiate: no template");
    return nullptr;
  }
  World& world = World::Get();
  // Awake and OnEnable wait until name, parent and placement are set. Inside an outer deferral,
  // such as a scene build, the object is returned not yet awake.
  world.BeginDeferred();
  GameObject* object = source->build();
  if (object) {
    object->SetName(source->name + "(Clone)");
    object->sourceTemplate_ = source;
    if (parent) object->transform()->SetParent(parent, false);
    object->transform()->SetPositionAndRotation(position, rotation);
  }
  world.EndDeferred();
  return object;
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  // The template's builder runs again, so changes made to the original since it was built are not
  // carried over.
  if (!original || !original->sourceTemplate()) {
    Log::Error("Instantiate: object was not made from a template");
    return nullptr;
  }
  return Instantiate(original->sourceTemplate(), position, rotation, parent);
}

// ---- scenes -------------------------------------------------------------------------------

namespace {
struct SceneState {
  std::map<std::string, std::function<void()>> builders;
  std::string active;
  std::string pendingName;
  std::shared_ptr<SceneLoad> pendingOp;
  std::function<void(const std::string&)> loadedHook;
  int framesLeft = 0;
  int framesTotal = 1;
};
SceneState& SS() {
  static SceneState s;
  return s;
}
}  // namespace

void Scenes::Register(const std::string& name, std::function<void()> build) { SS().builders[name] = std::move(build); }

bool Scenes::Load(const std::string& name) {
  // Checked before Clear, so an unknown name leaves the current scene as it is.
  auto it = SS().builders.find(name);
  if (it == SS().builders.end()) {
    Log::Error(Str("no scene named ", name));
    return false;
  }
  World& world = World::Get();
  world.Clear(false);
  SS().active = name;
  world.BeginDeferred();
  it->second();
  world.EndDeferred();
  Time::MarkLevelLoaded();
  if (SS().loadedHook) SS().loadedHook(name);
  return true;
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& name, int frames) {
  auto op = std::make_shared<SceneLoad>();
  // An unknown name gives an operation that is already finished, so code waiting for isDone does
  // not wait forever.
  if (!SS().builders.count(name)) {
    Log::Error(Str("no scene named ", name));
    op->isDone = true;
    op->progress = 1.0f;
    return op;
  }
  SS().pendingName = name;
  SS().pendingOp = op;
  // TickAsync divides by framesTotal, so it must be at least 1; a request for 0 frames loads at
  // the next tick.
  SS().framesTotal = std::max(1, frames);
  SS().framesLeft = SS().framesTotal;
  return op;
}

const std::string& Scenes::ActiveName() { return SS().active; }

void Scenes::SetLoadedHook(std::function<void(const std::string&)> hook) { SS().loadedHook = std::move(hook); }

void Scenes::TickAsync() {
  SceneState& s = SS();
  if (!s.pendingOp) return;
  // With 5 frames, progress reads 0.18, 0.36, 0.54 and 0.72 after the first four ticks, and the
  // fifth tick does the whole load.
  if (--s.framesLeft > 0) {
    s.pendingOp->progress = 0.9f * static_cast<float>(s.framesTotal - s.framesLeft) / s.framesTotal;
    return;
  }
  auto op = std::move(s.pendingOp);
  s.pendingOp.reset();
  Load(s.pendingName);
  op->progress = 1.0f;
  op->isDone = true;
}

void Scenes::Reset() {
  SS().active.clear();
  SS().loadedHook = nullptr;
  SS().pendingOp.reset();
  SS().pendingName.clear();
}

}  // namespace engine
