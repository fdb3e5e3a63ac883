// Scene objects: GameObject, its Transform, Components, and Ref<T> handles.
// Coordinates follow the game's convention: y up, +z forward, +x right; Euler angles are
// degrees applied z, then x, then y.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Component;
class Collider;
struct Template;

// Liveness shared between an object and the handles that point at it.
struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can point at.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  const std::shared_ptr<LifeToken>& life() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
};

// A handle that reads as empty once its object is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

enum class Space { World, Self };

// Position, rotation and scale in a parent-child hierarchy. Owned by its GameObject.
class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}

  GameObject* gameObject() const { return gameObject_; }

  // ---- local values
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // ---- world values
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  const glm::mat4& localToWorldMatrix() const { return worldDirty_ ? RebuildWorld() : world_; }
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // ---- moving
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  // ---- hierarchy
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name; "a/b" walks down a path. Searches inactive children too.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // Bumped whenever this transform or an ancestor moves; physics uses it to skip still objects.
  uint64_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  const glm::mat4& RebuildWorld() const;  // world_ from the parent's and the local matrix

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool worldDirty_ = true;
  mutable bool inverseValid_ = false;  // cleared whenever world_ is recomputed
  uint64_t version_ = 1;
  // Last: culling reads world_, the flag and the version of every renderer each frame, and
  // they should share as few cache lines as they can.
  mutable glm::mat4 worldInverse_{1.0f};  // inverse of world_, valid while inverseValid_
  // translate * rotate * scale of the local values: children of a moving parent rebuild their
  // world matrix every frame while their own local values rarely change.
  mutable glm::mat4 local_{1.0f};
  mutable bool localDirty_ = true;
};

glm::quat EulerToQuat(const glm::vec3& degrees);  // z, then x, then y
glm::vec3 QuatToEuler(const glm::quat& q);        // degrees in [0, 360)
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

// The hooks a component class overrides, found when it is added: the frame loops walk only the
// components whose hook does something, and the renderer asks only about objects that listen.
enum ComponentHooks : uint8_t {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kHookVisibility = 8,  // OnBecameVisible or OnBecameInvisible
  kHookContacts = 16,   // OnTriggerEnter, OnTriggerStay, OnTriggerExit or OnCollisionEnter
  kAllHooks = 0xff,
};

// Base class of behaviour attached to a GameObject. Hooks, in frame order: Awake and OnEnable
// when the object first becomes active (a scene or template build runs every Awake before any
// OnEnable), Start at the first frame after the first enabling, then FixedUpdate / Update /
// LateUpdate while active and enabled, OnDisable when leaving that state, OnDestroy last.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // ---- routines (see routine.h)
  RoutineHandle StartRoutine(Routine routine) { return Routines::Start(this, "", std::move(routine)); }
  RoutineHandle StartRoutine(const std::string& name, Routine routine) {
    return Routines::Start(this, name, std::move(routine));
  }
  void StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
  void StopRoutine(const std::string& name) { Routines::StopNamed(this, name); }
  void StopAllRoutines() { Routines::StopAll(this); }

  // ---- hooks
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(Collider* /*other*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Frame-loop bookkeeping (read by the world; not for game code).
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool live() const { return live_; }
  uint8_t hooks() const { return hooks_; }

  template <typename T>
  static constexpr uint8_t OverriddenHooks() {
    // &T::Hook names the class that last declared it: Component's own means not overridden.
    uint8_t h = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
        !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>)
      h |= kHookVisibility;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider*)> ||
        !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider*)> ||
        !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider*)> ||
        !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collider*)>)
      h |= kHookContacts;
    return h;
  }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  uint8_t hooks_ = kAllHooks;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool deferred_ = false;  // attached while the world defers activation
  int updateSlot_ = -1;
  int hookSlots_[3] = {-1, -1, -1};  // in World::hookLists_
};

namespace detail {

// Bumped by every change of which objects are where, which are active, and which components
// they hold and have enabled: per-frame walks of a hierarchy reuse what they found while it holds.
inline uint64_t hierarchyVersion = 1;

// dynamic_cast<T*>(c), remembered per concrete class: T sits at the same offset inside every
// object of one class, so the class tree is searched once per class (and again only when two
// classes meet in the small table), not once per call. Main thread only.
template <typename T>
T* CachedCast(Component* c) {
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kNotA;
  };
  static Entry table[128];
  if (!c) return nullptr;
  const std::type_info* type = &typeid(*c);
  Entry& e = table[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 57];
  if (e.type != type) {
    T* t = dynamic_cast<T*>(c);
    e.type = type;
    e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
  }
  if (e.offset == kNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
}

}  // namespace detail

class GameObject : public Object {
 public:
  // Creates an active object at the origin of the current world (under `parent` if given).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  // Adds a component; on an active object its Awake and OnEnable run now.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->hooks_ = Component::OverriddenHooks<T>();
    Attach(std::move(component));
    return raw;
  }

  template <typename T> T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = detail::CachedCast<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = detail::CachedCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T> T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent() ? o->transform_.parent()->gameObject() : nullptr)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Components here that override OnBecameVisible / OnBecameInvisible.
  int visibilityListeners() const { return visibilityListeners_; }

  // Child (any depth) with the tag; searches inactive ones too.
  GameObject* FindChildWithTag(const std::string& tag) const;

  // The first active object of the current world with this name, or null.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  // Set by Instantiate; cloning an object rebuilds it from this template.
  const Template* sourceTemplate() const { return sourceTemplate_; }
  bool isPrototype() const;
  bool markedForDestroy() const { return markedForDestroy_; }
  bool survivesSceneChange() const { return survives_; }

 private:
  friend class World;
  friend class Component;
  friend struct Templates;
  friend void DontDestroyOnLoad(GameObject* object);
  friend GameObject* Instantiate(const Template*, const glm::vec3&, const glm::quat&, Transform*);
  GameObject(const std::string& name);
  void Attach(std::unique_ptr<Component> component);
  template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = detail::CachedCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool prototype_ = false;
  bool survives_ = false;
  bool markedForDestroy_ = false;
  bool doomed_ = false;  // in the subtree World::DestroyImmediate is releasing
  int visibilityListeners_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  const Template* sourceTemplate_ = nullptr;
};

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

// Destroys the object (with its children) or component at the end of the frame, or after
// `delaySeconds` of engine time. Ref handles read empty once it is gone.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
class GameObject;
// Keeps a root object (and its children) across scene changes.
void DontDestroyOnLoad(GameObject* object);

// True when the component's dynamic class is exactly T (not a subclass).
template <typename T> bool IsExactly(const Component* c) { return c && typeid(*c) == typeid(T); }

}  // namespace engine
