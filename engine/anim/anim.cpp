/*
 * Keeps the lists of registered Animation and Animator components and steps them from a frame hook
 * attached to the World. Components enter and leave the lists through AnimRegistry; Install and
 * Uninstall touch only the hook, not the lists.
 */
#include "engine/anim/anim.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/detail/anim_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

std::vector<Animation*>& Animations() {
  static std::vector<Animation*> list;
  return list;
}

std::vector<Animator*>& Animators() {
  static std::vector<Animator*> list;
  return list;
}

class AnimFrameSystem final : public FrameSystem {
 public:
  void BeforeLateUpdate() override { detail::AnimRegistry::StepAll(Time::deltaTime); }
};

AnimFrameSystem& FrameHooks() {
  static AnimFrameSystem system;
  return system;
}

}  // namespace

void Anim::Install() { World::Get().AddSystem(&FrameHooks()); }
void Anim::Uninstall() { World::Get().RemoveSystem(&FrameHooks()); }

namespace detail {

void AnimRegistry::Add(Animation* a) {
  // Adding a component twice keeps one entry, otherwise it would advance twice per frame.
  if (std::find(Animations().begin(), Animations().end(), a) == Animations().end()) Animations().push_back(a);
}
void AnimRegistry::Remove(Animation* a) { std::erase(Animations(), a); }
void AnimRegistry::Add(Animator* a) {
  if (std::find(Animators().begin(), Animators().end(), a) == Animators().end()) Animators().push_back(a);
}
void AnimRegistry::Remove(Animator* a) { std::erase(Animators(), a); }

void AnimRegistry::StepAll(float dt) {
  // Events may enable, disable or destroy components: step a snapshot of handles.
  std::vector<Ref<Animation>> animations(Animations().begin(), Animations().end());
  // Checked right before each step, so a component that an earlier one's event disabled or
  // destroyed is passed over.
  for (auto& a : animations)
    if (Animation* x = a.get(); x && x->isActiveAndEnabled()) x->Step(dt);
  // Taken after the animations have stepped: an Animator enabled by their events still advances in
  // this call, while an Animation enabled there waits for the next.
  std::vector<Ref<Animator>> animators(Animators().begin(), Animators().end());
  for (auto& a : animators)
    if (Animator* x = a.get(); x && x->isActiveAndEnabled()) x->Step(dt);
}

}  // namespace detail
}  // namespace engine
