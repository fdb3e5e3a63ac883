/*
 * Implements the object tree: transforms with lazily built matrices, components, and the game
 * objects that own them. Local position, rotation and scale are the source; their setters mark the
 * subtree dirty, and world-space setters convert into the parent's space and go through the local
 * ones. Changes of active or enabled state are passed to World, which also takes ownership of
 * created objects. Changes to links, sibling order, activity or attached components raise
 * detail::hierarchyVersion.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// ---- rotations ----------------------------------------------------------------------------

glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Read right to left: a vector is turned about z first, then x, then y. QuatToEuler relies on
  // this order.
  return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added; this brings it to 0, so
  // the result stays below 360.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

glm::vec3 QuatToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };
  // With the y * x * z order this element is -sin(x). Rounding can push it just past 1, where asin
  // would return NaN, hence the clamp.
  float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // Beyond about 89.7 degrees of pitch cos(x) is close to zero, and with it both arguments of each
  // atan2 in this branch, so yaw and roll can no longer be told apart.
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // looking straight up or down: fold the roll into the yaw
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 z = forward / len;
  glm::vec3 x = glm::cross(up, z);
  // An up that is zero or parallel to forward gives no side axis, so another is tried: world y, or
  // world x when forward is itself nearly vertical.
  if (glm::length(x) < 1e-6f) x = glm::cross(std::fabs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  x = glm::normalize(x);
  glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// ---- Transform ----------------------------------------------------------------------------

namespace {
// glm::vec3(m * glm::vec4(p, 1)) in glm's order of operations (the same bits), inlined: UI
// layout and physics call the point transforms thousands of times per frame.
inline glm::vec3 MulPoint(const glm::mat4& m, const glm::vec3& p) {
  glm::vec3 r;
  for (int i = 0; i < 3; ++i) r[i] = (m[0][i] * p.x + m[1][i] * p.y) + (m[2][i] * p.z + m[3][i] * 1.0f);
  return r;
}
// a * b in glm's order of operations, inlined (moving objects rebuild their matrix every frame).
inline glm::mat4 Mul(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 r;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) r[j][i] = a[0][i] * b[j][0] + a[1][i] * b[j][1] + a[2][i] * b[j][2] + a[3][i] * b[j][3];
  return r;
}
}  // namespace

void Transform::MarkDirty() {
  // A clean transform has clean ancestors, so a dirty one's subtree is already dirty.
  if (worldDirty_) return;
  worldDirty_ = true;
  ++version_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  localDirty_ = true;
  worldDirty_ = false;  // force the walk even if a read is pending
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalized on every store, so repeated Rotate calls do not drift away from unit length.
  localRotation_ = glm::normalize(q);
  localDirty_ = true;
  worldDirty_ = false;
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  localDirty_ = true;
  worldDirty_ = false;
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::RebuildWorld() const {
  if (localDirty_) {
    // Scale acts first, then rotation, then translation: without rotation, scale 2 and position 10
    // take a local 3 to 16.
    local_ = Mul(Mul(glm::translate(glm::mat4(1.0f), localPosition_), glm::mat4_cast(localRotation_)),
                 glm::scale(glm::mat4(1.0f), localScale_));
    localDirty_ = false;
  }
  // The parent's matrix is brought up to date before this one is marked clean, which keeps the
  // rule MarkDirty relies on: a clean transform has clean ancestors.
  world_ = parent_ ? Mul(parent_->localToWorldMatrix(), local_) : local_;
  worldDirty_ = false;
  inverseValid_ = false;
  return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const {
  // UI layout and SetPosition under a parent ask for this many times per frame; world_ changes
  // only in RebuildWorld, which drops the cached inverse.
  const glm::mat4& world = localToWorldMatrix();
  if (!inverseValid_) {
    worldInverse_ = glm::inverse(world);
    inverseValid_ = true;
  }
  return worldInverse_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
  // Composed from the quaternions rather than read off world_, so scale cannot distort it.
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
// A componentwise product: it leaves out the skew that a rotated child of an unevenly scaled
// parent has in its matrix.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // A Self delta is rotated but not scaled: on an object of scale 5, a delta of 1 still moves it 1
  // world unit.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}
void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat r = EulerToQuat(eulerDegrees);
  // Multiplying r on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}
void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return MulPoint(localToWorldMatrix(), p); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  worldToLocalMatrix();  // refreshes the cached inverse
  return MulPoint(worldInverse_, p);
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // A cycle would make the walks up parent_ in root and activeInHierarchy endless, so it is
  // refused before anything changes.
  if (parent && parent->IsChildOf(this)) {
    Log::Error(Str("SetParent: ", gameObject_->name(), " cannot become a child of its own child"));
    return;
  }
  bool wasActive = gameObject_->activeInHierarchy();
  // The world values must be read before parent_ changes; afterwards they would be worked out from
  // the new parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++detail::hierarchyVersion;
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 cannot be
    // divided out, so the world value is stored as it is.
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    SetLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z));
  } else {
    // The local values stand, but the world matrix now depends on another parent. Clearing the
    // flag lets MarkDirty walk the subtree even if this transform was already dirty.
    worldDirty_ = false;
    MarkDirty();
  }
  bool isActive = gameObject_->activeInHierarchy();
  // Moving between active and inactive parents changes the effective state while activeSelf_ stays
  // the same. World is told last, once the links and local values are set.
  if (wasActive != isActive) {
    if (isActive)
      World::Get().ActivateTree(gameObject_);
    else
      World::Get().DeactivateTree(gameObject_);
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  // "arm/hand" looks for a direct child arm, then a hand directly under it. If the first arm has
  // none, the next child of that name is tried.
  for (Transform* c : children_) {
    if (c->gameObject_->name() != head) continue;
    if (slash == std::string::npos) return c;
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // The index counts places in the list without this child: among A, B, C, moving A to 1 gives B,
  // A, C, and an index of 2 or more puts it last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  ++detail::hierarchyVersion;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// ---- Component ----------------------------------------------------------------------------

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before the component has awoken, after it is destroyed or under an inactive object, only the
  // flag is recorded.
  if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (enabled)
    World::Get().EnableComponent(this);
  else
    World::Get().DisableComponent(this);
}

// ---- GameObject ---------------------------------------------------------------------------

GameObject::GameObject(const std::string& name) : name_(name), transform_(this) {}

GameObject::~GameObject() {
  // Components go first so their destructors still see the object.
  components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* raw = object.get();
  World::Get().Register(std::move(object));
  // Done after registration, because under an inactive parent SetParent calls World about this
  // object. With false, the local values are kept and now count relative to the parent.
  if (parent) raw->transform_.SetParent(parent, false);
  return raw;
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* c : transform_.children()) c->gameObject()->SetLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool parentActive = !transform_.parent() || transform_.parent()->gameObject()->activeInHierarchy();
  // Stored before World is called, so activeInHierarchy already gives the new state there. Under
  // an inactive ancestor the effective state does not change, and World is not called.
  activeSelf_ = active;
  ++detail::hierarchyVersion;
  if (!parentActive) return;
  if (active)
    World::Get().ActivateTree(this);
  else
    World::Get().DeactivateTree(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  if (raw->hooks_ & kHookVisibility) ++visibilityListeners_;
  components_.push_back(std::move(component));
  ++detail::hierarchyVersion;
  // Comes last, so the component already has its object and its place in the list when it is
  // awoken.
  World::Get().AwakeAndEnable(raw);
}

GameObject* GameObject::FindChildWithTag(const std::string& tag) const {
  // Depth first: a child's whole subtree is searched before its next sibling. This object's own
  // tag is not tested.
  for (Transform* c : transform_.children()) {
    if (c->gameObject()->CompareTag(tag)) return c->gameObject();
    if (GameObject* deeper = c->gameObject()->FindChildWithTag(tag)) return deeper;
  }
  return nullptr;
}

bool GameObject::isPrototype() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->prototype_;
}

GameObject* GameObject::Find(const std::string& name) { return World::Get().FindByName(name); }

GameObject* GameObject::FindWithTag(const std::string& tag) {
  auto all = World::Get().FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  return World::Get().FindAllWithTag(tag);
}

// ---- destruction --------------------------------------------------------------------------

void Destroy(GameObject* object, float delaySeconds) {
  if (object) World::Get().MarkForDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (component) World::Get().MarkForDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag goes on the topmost ancestor, not on the object passed in.
  object->transform()->root()->gameObject()->survives_ = true;
}

}  // namespace engine
