// Transforms keep their local matrix, world matrix and its inverse between reads. Whatever moves
// (the object, a parent, a grandparent, a new parent), every read must give the very bits a
// fresh composition of the local values gives.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// The reference value, built from local values alone, so it can't inherit an error from a cached
// world matrix. Scale applies first, then rotation, then translation, and the parent's matrix
// stands on the left. The recursion ends at an object without a parent.
glm::mat4 Composed(const Transform* t) {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                    glm::scale(glm::mat4(1.0f), t->localScale());
  return t->parent() ? Composed(t->parent()) * local : local;
}

void ExpectFresh(const Transform* t, const std::string& step) {
  const glm::mat4 world = Composed(t);
  // Compared with == on purpose. Multiplying the same matrices in another order can differ in the
  // last bits, so the engine must compose them exactly as `Composed` does.
  EXPECT_TRUE(t->localToWorldMatrix() == world) << step << ": " << t->gameObject()->name();
  // The inverse is taken of the finished world matrix. A product of the inverted local matrices
  // would be equal on paper but not bit for bit.
  EXPECT_TRUE(t->worldToLocalMatrix() == glm::inverse(world)) << step << ": " << t->gameObject()->name();
  const glm::vec3 p(1.5f, -2.0f, 7.25f);
  EXPECT_TRUE(t->InverseTransformPoint(p) == glm::vec3(glm::inverse(world) * glm::vec4(p, 1.0f))) << step;
  EXPECT_TRUE(t->TransformPoint(p) == glm::vec3(world * glm::vec4(p, 1.0f))) << step;
}

}  // namespace

TEST(TransformCacheTest, EveryReadMatchesAFreshCompositionAfterEveryKindOfMove) {
  World::Get().Reset();
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  // A second root with its own offset, so that moving the leaf under it really changes the
  // matrices above the leaf.
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({-4.0f, 1.0f, 2.0f});
  Transform* const all[] = {top->transform(), mid->transform(), leaf->transform(), other->transform()};

  // The steps build on each other: each starts from the pose the one before left behind, so their
  // order is part of the test.
  const struct {
    std::string name;
    std::function<void()> move;
  } steps[] = {
      {"leaf local values", [&] {
         leaf->transform()->SetLocalPosition({0.5f, 0.25f, -3.0f});
         leaf->transform()->SetLocalScale({2.0f, 0.5f, 1.0f});
       }},
      {"middle rotates", [&] { mid->transform()->SetLocalRotation(EulerToQuat({10.0f, 35.0f, -5.0f})); }},
      {"middle stretches", [&] { mid->transform()->SetLocalScale({1.0f, 1.0f, 4.0f}); }},
      {"top moves twice before a read", [&] {
         // Two writes with no read between them: the second meets a cache that is already out of
         // date and must still count.
         top->transform()->SetLocalPosition({3.0f, 0.0f, 100.0f});
         top->transform()->SetLocalScale({1.0f, 3.0f, 1.0f});
       }},
      {"leaf placed in world space", [&] {
         leaf->transform()->SetPosition({7.0f, -1.0f, 2.0f});
         leaf->transform()->SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));
       }},
      {"spin and step", [&] {
         mid->transform()->Rotate({0.0f, 1.0f, 0.0f}, 12.5f);
         leaf->transform()->Translate({0.0f, 0.0f, 1.0f});
       }},
      {"leaf changes parent", [&] { leaf->transform()->SetParent(other->transform()); }},
      {"old and new parents move", [&] {
         // The leaf hangs under `other` by now, so its world matrix must follow that one and no
         // longer `mid`.
         mid->transform()->SetLocalPosition({1.0f, 1.0f, 1.0f});
         other->transform()->SetLocalRotation(EulerToQuat({0.0f, 0.0f, 30.0f}));
       }},
      {"back without keeping the world pose", [&] { leaf->transform()->SetParent(mid->transform(), false); }},
  };
  // This first read fills the caches. Without it the first move would find nothing stale to
  // expose.
  for (Transform* t : all) ExpectFresh(t, "start");
  for (const auto& step : steps) {
    // Every step moves the leaf or one of its ancestors, so its version must rise even when its
    // own local values stay untouched.
    uint64_t before = leaf->transform()->version();
    step.move();
    EXPECT_GT(leaf->transform()->version(), before) << step.name << ": the leaf moved with it";
    // Reading all four after each step also refills their caches, so the next move again has old
    // values to invalidate. Objects the step did not touch must still read correctly.
    for (Transform* t : all) ExpectFresh(t, step.name);
  }
  World::Get().Reset();
}
