/*
 * Checks the bend that shifts points by an offset growing with the square of their distance ahead,
 * and the box that has to enclose the bent result. Points are tested against known values, boxes
 * by bending samples taken from them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/bend.h"

using namespace engine;

// View space: the camera looks down -z, so "ahead" is negative z.
TEST(Bend, ZeroDistanceMeansNoBendAndNoNaN) {
  // A plain division by the bend distance would give 0 / 0 for points at z = 0.
  for (glm::vec3 p : {glm::vec3(0.0f), glm::vec3(1, 2, -50), glm::vec3(-3, 0, 0)}) {
    glm::vec3 out = BendPoint(p, {10, -5, 0, 0}, 0.0f);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z));
    EXPECT_EQ(out, p);
  }
}

TEST(Bend, FarPointsMoveWithTheSquareOfTheirDistanceAndTheCameraPointStays) {
  const glm::vec4 q(10, -5, 0, 0);
  EXPECT_EQ(BendPoint({2, 1, 0}, q, 100.0f), glm::vec3(2, 1, 0));
  // The offset is scaled by (z / distance) squared: 1 at z = -100, and 4 at z = -200, so x goes
  // from 10 to 40.
  glm::vec3 far = BendPoint({0, 0, -100}, q, 100.0f);
  EXPECT_NEAR(far.x, 10.0f, 1e-4f);
  EXPECT_NEAR(far.y, -5.0f, 1e-4f);
  EXPECT_NEAR(far.z, -100.0f, 1e-4f);
  glm::vec3 farther = BendPoint({0, 0, -200}, q, 100.0f);
  EXPECT_NEAR(farther.x, 40.0f, 1e-3f);
}

// Culling relies on the bent box holding every bent point of the box.
TEST(Bend, BentBoundsHoldEveryBentPoint) {
  const Aabb boxes[] = {{{-1, -1, -60}, {2, 3, -40}}, {{-5, 0, -10}, {5, 2, 10}}, {{0, 0, -300}, {1, 1, -299}}};
  const glm::vec4 offsets[] = {{10, -5, 0, 0}, {-30, 4, 0, 0}, {0, 0, 20, 0}, {3, 3, -50, 0}};
  for (const Aabb& box : boxes)
    for (const glm::vec4& q : offsets) {
      Aabb bent = BendBounds(box, q, 80.0f);
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 4; ++j) {
          // Samples run along z with y falling as z rises, and x is varied separately.
          glm::vec3 p = glm::mix(box.min, box.max, glm::vec3(j / 4.0f, (8 - i) / 8.0f, i / 8.0f));
          glm::vec3 b = BendPoint(p, q, 80.0f);
          // Measures how far b lies outside the box, 0 when inside; the slack is for rounding.
          EXPECT_LT(glm::length(glm::max(glm::max(bent.min - b, b - bent.max), glm::vec3(0.0f))), 1e-3f)
              << "point " << b.x << "," << b.y << "," << b.z;
        }
    }
}
