// The world: every live GameObject, the per-frame callback lists, activation and
// destruction, templates, scenes and the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Engine subsystems (physics, drawing, sound, input) plug into the frame at fixed points.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void FrameBegin() {}              // 1. after events are polled: input update
  virtual void PhysicsStep(float /*dt*/) {}  // 2. after FixedUpdates: step, contact events
  virtual void BeforeLateUpdate() {}        // 4/5. after routines, before LateUpdate
  virtual void Draw() {}                    // 6. cameras, visibility, UI
  virtual void FrameEnd() {}                // 7. after end-of-frame routines
  virtual void ObjectActivated(GameObject* /*o*/) {}    // object entered the active hierarchy
  virtual void ObjectDeactivated(GameObject* /*o*/) {}  // object left it (or is destroyed)
};

class World {
 public:
  static World& Get();

  // ---- objects
  void Register(std::unique_ptr<GameObject> object);
  GameObject* FindByName(const std::string& name) const;  // active, non-prototype objects
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t ObjectCount() const { return objects_.size(); }

  // While deferred, activation hooks wait; the outermost EndDeferred runs every Awake, then
  // every OnEnable, for what was built.
  void BeginDeferred();
  void EndDeferred();
  bool deferred() const { return deferDepth_ > 0; }

  // ---- activation (called by GameObject / Component)
  void ActivateTree(GameObject* root);    // root just became active in hierarchy
  void DeactivateTree(GameObject* root);  // root just left it
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void AwakeAndEnable(Component* c);

  // ---- destruction
  void MarkForDestroy(GameObject* object, float delaySeconds);
  void MarkForDestroy(Component* component);
  void FlushDestroyed();  // end of frame
  void DestroyNow(GameObject* object);

  // ---- systems
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);
  const std::vector<FrameSystem*>& systems() const { return systems_; }

  // ---- frame loop
  // Runs one frame of `rawDeltaSeconds` in the order of the design: fixed steps, Start,
  // Update, routines, LateUpdate, draw, end-of-frame routines, destruction.
  void RunFrame(float rawDeltaSeconds);
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Destroys every object except prototypes and (unless `everything`) survivors.
  void Clear(bool everything);
  // Back to an empty world with a fresh clock (tests).
  void Reset();

 private:
  void Unlist(Component* c);
  void CompactLists();
  template <typename Fn> void ForEachLive(std::vector<Component*>& list, Fn fn);
  void DestroyImmediate(GameObject* object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> live_;         // slots of live components, in enabling order
  // The same, each only with the components whose class has the hook (FixedUpdate, Update,
  // LateUpdate), so a frame calls no empty hooks.
  std::vector<Component*> hookLists_[3];
  std::vector<Ref<Component>> pendingStart_;
  std::vector<GameObject*> pendingActivation_;
  struct Delayed {
    Ref<GameObject> object;
    float when;
  };
  std::vector<Delayed> delayed_;
  std::vector<GameObject*> toDestroy_;
  std::vector<Component*> componentsToDestroy_;
  std::vector<FrameSystem*> systems_;
  int deferDepth_ = 0;
  float fixedAccumulator_ = 0.0f;
  bool listsDirty_ = false;
};

// A named builder plus one inactive prototype whose fields may be read without a copy.
struct Template {
  std::string name;
  std::function<GameObject*()> build;
  GameObject* prototype = nullptr;
};

struct Templates {
  // Registers a builder and builds its prototype (inactive, never awake, kept forever).
  static const Template* Register(const std::string& name, std::function<GameObject*()> build);
  static const Template* Get(const std::string& name);   // logs once when missing
  static const Template* Find(const std::string& name);  // null when missing, quietly
  static void ClearAll();  // tests
};

// A fresh copy of the template, named template name + "(Clone)", awake and enabled.
GameObject* Instantiate(const Template* source, const glm::vec3& position = glm::vec3(0.0f),
                        const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
// A fresh copy of an instanced object's template (an object not made from one gives null).
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

// Progress of an asynchronous scene load; progress runs 0 .. 0.9 while loading, 1 when done.
struct SceneLoad {
  float progress = 0.0f;
  bool isDone = false;
};

struct Scenes {
  static void Register(const std::string& name, std::function<void()> build);
  // Unloads the current scene (keeping survivors) and builds `name` now.
  static bool Load(const std::string& name);
  // Loads over several frames; the switch happens in a later frame's end.
  static std::shared_ptr<SceneLoad> LoadAsync(const std::string& name, int frames = 5);
  static const std::string& ActiveName();
  // Called with the scene's name once a scene is built and awake (every Awake and OnEnable ran).
  static void SetLoadedHook(std::function<void(const std::string&)> hook);
  static void Reset();  // tests
  static void TickAsync();  // frame loop only
};

}  // namespace engine
