/*
 * Checks textures and meshes from their pixel and vertex data alone, with no world, window or
 * renderer set up. The texture test pins down the row order and the null result for bad input; the
 * mesh test goes through the triangles of each primitive and compares winding with normals.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

using namespace engine;

TEST(Texture, DecodedImagesKeepTheirBottomRowFirstAndBadBytesGiveNull) {
  // A 2x2 PNG whose top row is red and bottom row blue.
  const uint8_t topDown[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  std::vector<uint8_t> png;
  // The encoder hands over its output in pieces through a C callback. A lambda can only serve as
  // one if it captures nothing, so the vector travels in ctx.
  stbi_write_png_to_func([](void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  }, &png, 2, 2, 4, topDown, 8);
  auto t = Texture::FromEncoded(png, "test.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetPixel(0, 0), glm::vec4(0, 0, 1, 1)) << "pixel (0, 0) is the bottom-left one";
  EXPECT_EQ(t->GetPixel(1, 1), glm::vec4(1, 0, 0, 1));

  Log::SetStderrMuted(true);
  const uint8_t garbage[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Texture::FromEncoded(garbage, sizeof garbage, "garbage.png"), nullptr);
  EXPECT_EQ(Texture::Create(0, 4), nullptr);
  Log::SetStderrMuted(false);

  // The first colour belongs to the top row, 7 of 8, and the second to row 0; both ends are exact,
  // not blended.
  auto g = Texture::Gradient({1, 1, 1, 1}, {0, 0, 0, 1}, 8);
  EXPECT_EQ(g->GetPixel(0, 7), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(g->GetPixel(0, 0), glm::vec4(0, 0, 0, 1));
}

// Every triangle of every primitive must face the way its vertex normals point (front faces run
// clockwise, so cross(b - a, c - a) is the outward normal), and normals point away from the centre.
TEST(Mesh, PrimitivesFaceOutward) {
  const std::pair<const char*, MeshPtr> meshes[] = {
      {"box", Mesh::Box({1, 2, 3})},
      {"wedge", Mesh::Wedge({1, 1, 2})},
      {"cylinder", Mesh::Cylinder(0.5f, 2.0f, 9)},
      {"sphere", Mesh::Sphere(1.0f, 10)},
      {"plane", Mesh::Plane({4, 4}, glm::vec4(1), 3)},
      {"quad", Mesh::Quad({2, 1})},
      {"rotated box", MeshBuilder().AddBox({1, 0, 0}, {1, 1, 1}, glm::vec4(1), glm::angleAxis(0.7f, glm::vec3(0, 1, 0))).Build()},
  };
  for (auto& [name, mesh] : meshes) {
    // A mesh without triangles would pass the loop below with nothing checked.
    ASSERT_GT(mesh->triangleCount(), 0u) << name;
    glm::vec3 centre = mesh->bounds().center();
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
      const glm::vec3& a = mesh->positions[mesh->indices[t]];
      const glm::vec3& b = mesh->positions[mesh->indices[t + 1]];
      const glm::vec3& c = mesh->positions[mesh->indices[t + 2]];
      // The length of this vector is twice the triangle's area, so a triangle with no area gives 0
      // and fails the check too.
      glm::vec3 face = glm::cross(b - a, c - a);
      const glm::vec3& n = mesh->normals[mesh->indices[t]];
      EXPECT_GT(glm::dot(face, n), 0.0f) << name << " triangle " << t / 3;
      // The centre of a flat mesh lies in its own surface, so it cannot tell outward from inward.
      if (std::string(name) != "plane" && std::string(name) != "quad") {
        // Measures how far the triangle's middle lies from the mesh centre along the normal; the
        // small negative limit allows for rounding.
        EXPECT_GE(glm::dot((a + b + c) / 3.0f - centre, n), -1e-4f) << name << " triangle " << t / 3;
      }
    }
  }
  EXPECT_EQ(Mesh::Box({1, 2, 3})->bounds().size(), glm::vec3(1, 2, 3));
}
