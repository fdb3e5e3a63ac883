// The live Animation and Animator components the frame system steps.
#pragma once

namespace engine {
class Animation;
class Animator;
}  // namespace engine

namespace engine::detail {

struct AnimRegistry {
  static void Add(Animation* a);
  static void Remove(Animation* a);
  static void Add(Animator* a);
  static void Remove(Animator* a);
  static void StepAll(float dtSeconds);
};

}  // namespace engine::detail
