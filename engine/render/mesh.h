// Meshes made in code: flat-shaded low-poly shapes with a colour per face, and a builder that
// merges several shapes into one mesh (a car from a few boxes is one draw).
// Winding: a triangle is front-facing when its corners run clockwise seen from the front (the
// usual order of a left-handed, +x right / +z forward world); cross(b - a, c - a) is its normal.
// Depends on glm; the GPU copy is made by the back end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/bounds.h"
#include "engine/render/detail/gpu_handle.h"

namespace engine {

// A range of indices drawn with one material slot.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // ---- data (after editing, call Changed() so bounds and the GPU copy follow)
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // empty: computed per triangle by Changed()
  std::vector<glm::vec4> colors;   // empty: white
  std::vector<glm::vec2> uvs;      // empty: (0, 0)
  std::vector<uint32_t> indices;   // triangle list
  std::vector<SubMesh> submeshes;  // empty: one over every index

  void Changed();  // recomputes bounds, fills missing arrays, bumps version()

  // ---- queries
  const Aabb& bounds() const { return bounds_; }
  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  int subMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  SubMesh subMesh(int index) const;  // clamped to the last one
  uint64_t version() const { return version_; }

  // ---- primitives (centred on the origin, one colour)
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f), const glm::vec4& color = glm::vec4(1.0f));
  // A ramp: full base, rising from the front bottom edge (-z) to the back top edge (+z).
  static std::shared_ptr<Mesh> Wedge(const glm::vec3& size = glm::vec3(1.0f), const glm::vec4& color = glm::vec4(1.0f));
  // Axis along y.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12,
                                        const glm::vec4& color = glm::vec4(1.0f));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, const glm::vec4& color = glm::vec4(1.0f));
  // Lies in xz, facing +y. size: x and z extents.
  static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f), const glm::vec4& color = glm::vec4(1.0f),
                                     int subdivisions = 1);
  // Lies in xy, facing -z (toward a camera looking down +z).
  static std::shared_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1.0f), const glm::vec4& color = glm::vec4(1.0f));

  // Back end bookkeeping (not for game code).
  mutable detail::GpuHandle gpu;

 private:
  Aabb bounds_;
  uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Merges shapes into one mesh. Every Add places a shape by centre, size and rotation (local
// to the mesh). BeginSubMesh starts the index range of the next material slot.
class MeshBuilder {
 public:
  using Quat = glm::quat;

  MeshBuilder& AddBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
                      const Quat& rotation = Quat(1, 0, 0, 0));
  MeshBuilder& AddWedge(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
                        const Quat& rotation = Quat(1, 0, 0, 0));
  MeshBuilder& AddCylinder(const glm::vec3& center, float radius, float height, const glm::vec4& color,
                           int segments = 12, const Quat& rotation = Quat(1, 0, 0, 0));
  MeshBuilder& AddSphere(const glm::vec3& center, float radius, const glm::vec4& color, int segments = 12,
                         const Quat& rotation = Quat(1, 0, 0, 0));
  MeshBuilder& AddPlane(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color,
                        const Quat& rotation = Quat(1, 0, 0, 0), int subdivisions = 1);
  MeshBuilder& AddQuad(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color,
                       const Quat& rotation = Quat(1, 0, 0, 0));
  // Copies another mesh moved by `transform`; tint multiplies its colours.
  MeshBuilder& AddMesh(const Mesh& mesh, const glm::mat4& transform, const glm::vec4& tint = glm::vec4(1.0f));
  // One flat face from 3 or 4 corners in order around it; `normal` picks the front side.
  MeshBuilder& AddFace(const glm::vec3* corners, int count, const glm::vec3& normal, const glm::vec4& color,
                       const glm::vec2* uvs = nullptr);

  MeshBuilder& BeginSubMesh();
  bool empty() const { return positions_.empty(); }
  std::shared_ptr<Mesh> Build(const std::string& name = "mesh") const;

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colors_;
  std::vector<glm::vec2> uvs_;
  std::vector<uint32_t> indices_;
  std::vector<uint32_t> subMeshStarts_;
};

}  // namespace engine
