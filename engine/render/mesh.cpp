/*
 * Builds flat-shaded primitives and merged meshes on the CPU. MeshBuilder's shape methods reduce
 * each shape to triangles and quads and pass them to AddFace, which gives every face its own
 * vertices and picks the winding from the normal; AddMesh appends an existing mesh instead. Build
 * copies the collected arrays into a Mesh and calls Changed, which fills in missing attributes,
 * recomputes the bounds and raises the version. Code that edits a mesh's arrays directly has to
 * call Changed itself for these to follow.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"

namespace engine {

// ---- Mesh ---------------------------------------------------------------------------------

Mesh::~Mesh() { detail::ReleaseGpu(detail::GpuKind::Mesh, gpu); }

void Mesh::Changed() {
  size_t n = positions.size();
  size_t before = indices.size();
  // Has to run before the normals are computed, since that loop uses the indices to address
  // positions unchecked.
  std::erase_if(indices, [n](uint32_t i) { return i >= n; });
  // Integer division keeps whole triangles only: 8 indices become 6.
  indices.resize(indices.size() / 3 * 3);
  if (indices.size() != before)
    Log::Error(Str("render: mesh ", name, " had indices past its ", n, " vertices; dropped them"));
  // Existing entries are kept and only the missing ones padded, with white here and (0, 0) for the
  // uvs.
  if (colors.size() != n) colors.resize(n, glm::vec4(1.0f));
  if (uvs.size() != n) uvs.resize(n, glm::vec2(0.0f));
  // Normals are rebuilt only when their count is off. After moving vertices without changing their
  // number, clear `normals` first to have them recomputed.
  if (normals.size() != n) {
    normals.assign(n, glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const glm::vec3& a = positions[indices[t]];
      // Left unnormalized on purpose of weighting: the cross product is twice the triangle's area
      // long, so large faces pull a shared vertex's normal more than small ones.
      glm::vec3 face = glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
      for (int k = 0; k < 3; ++k) normals[indices[t + k]] += face;
    }
    for (auto& nrm : normals) {
      float len = glm::length(nrm);
      // A vertex used by no triangle, or only by ones without area, has a sum near zero; it gets
      // an up normal instead of a division by zero.
      nrm = len > 1e-12f ? nrm / len : glm::vec3(0, 1, 0);
    }
  }
  bounds_ = Aabb();
  for (const auto& p : positions) bounds_.Encapsulate(p);
  // A mesh without vertices gets a zero-size box at the origin rather than an empty one.
  if (bounds_.IsEmpty()) bounds_ = Aabb{glm::vec3(0.0f), glm::vec3(0.0f)};
  ++version_;
}

// Without submeshes the whole index list counts as one. Otherwise the index is clamped: with two
// submeshes, -1 gives the first and 5 the second.
SubMesh Mesh::subMesh(int index) const {
  if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return submeshes[std::clamp(index, 0, static_cast<int>(submeshes.size()) - 1)];
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size, const glm::vec4& color) {
  return MeshBuilder().AddBox(glm::vec3(0.0f), size, color).Build("box");
}

std::shared_ptr<Mesh> Mesh::Wedge(const glm::vec3& size, const glm::vec4& color) {
  return MeshBuilder().AddWedge(glm::vec3(0.0f), size, color).Build("wedge");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, const glm::vec4& color) {
  return MeshBuilder().AddCylinder(glm::vec3(0.0f), radius, height, color, segments).Build("cylinder");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, const glm::vec4& color) {
  return MeshBuilder().AddSphere(glm::vec3(0.0f), radius, color, segments).Build("sphere");
}

std::shared_ptr<Mesh> Mesh::Plane(const glm::vec2& size, const glm::vec4& color, int subdivisions) {
  return MeshBuilder().AddPlane(glm::vec3(0.0f), size, color, glm::quat(1, 0, 0, 0), subdivisions).Build("plane");
}

std::shared_ptr<Mesh> Mesh::Quad(const glm::vec2& size, const glm::vec4& color) {
  return MeshBuilder().AddQuad(glm::vec3(0.0f), size, color).Build("quad");
}

// ---- MeshBuilder --------------------------------------------------------------------------

MeshBuilder& MeshBuilder::AddFace(const glm::vec3* corners, int count, const glm::vec3& normal,
                                  const glm::vec4& color, const glm::vec2* uvs) {
  // Any other corner count adds nothing, without a message.
  if (count != 3 && count != 4) return *this;
  static const glm::vec2 kQuadUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Taken before the corners are pushed, so that the face's local indices 0 to 3 land on its own
  // vertices.
  auto base = static_cast<uint32_t>(positions_.size());
  glm::vec3 n = glm::length(normal) > 1e-12f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
  for (int i = 0; i < count; ++i) {
    positions_.push_back(corners[i]);
    normals_.push_back(n);
    colors_.push_back(color);
    // A triangle without uvs takes the first three quad corners: (0, 0), (1, 0) and (1, 1).
    uvs_.push_back(uvs ? uvs[i] : kQuadUv[i]);
  }
  // Front faces run clockwise seen from the front: cross(b - a, c - a) points along the normal.
  bool keep = glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), n) >= 0.0f;
  // Swaps the last two corners when the given order runs against the normal, so callers may list
  // corners in either direction. AddQuad's corners give a cross product along +z but its normal is
  // -z, so its triangles come out as 0, 2, 1 and 0, 3, 2.
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    indices_.push_back(base + a);
    indices_.push_back(base + (keep ? b : c));
    indices_.push_back(base + (keep ? c : b));
  };
  tri(0, 1, 2);
  // The quad is split along the diagonal from corner 0 to 2, so its corners must go round the
  // outline in order.
  if (count == 4) tri(0, 2, 3);
  return *this;
}

MeshBuilder& MeshBuilder::AddBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
                                 const Quat& rotation) {
  glm::vec3 e = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      glm::vec3 n(0.0f);
      n[axis] = static_cast<float>(sign);
      // The two axes that span the face: for axis 1 (y) these are z and x. The sign tables walk
      // round its outline, and AddFace sorts out the winding for the negative side.
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      glm::vec3 c[4];
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        glm::vec3 p(0.0f);
        p[axis] = sign * e[axis];
        p[u] = su[i] * e[u];
        p[v] = sv[i] * e[v];
        c[i] = center + rotation * p;
      }
      AddFace(c, 4, rotation * n, color);
    }
  }
  return *this;
}

// The slope rises from the bottom edge at -z to the top edge at +z; the full-height wall is at +z.
MeshBuilder& MeshBuilder::AddWedge(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
                                   const Quat& rotation) {
  glm::vec3 e = size * 0.5f;
  auto P = [&](float x, float y, float z) { return center + rotation * glm::vec3(x * e.x, y * e.y, z * e.z); };
  auto N = [&](const glm::vec3& n) { return rotation * n; };
  glm::vec3 bottom[4] = {P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)};
  AddFace(bottom, 4, N({0, -1, 0}), color);
  glm::vec3 back[4] = {P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)};
  AddFace(back, 4, N({0, 0, 1}), color);
  glm::vec3 slope[4] = {P(-1, -1, -1), P(1, -1, -1), P(1, 1, 1), P(-1, 1, 1)};
  // Perpendicular to the slope: for a size of y 1 and z 2 the slope runs along (0, 1, 2) and the
  // normal is (0, 2, -1), whose dot product is 0. AddFace normalizes it.
  AddFace(slope, 4, N({0, size.z, -size.y}), color);
  glm::vec3 left[3] = {P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1)};
  AddFace(left, 3, N({-1, 0, 0}), color);
  glm::vec3 right[3] = {P(1, -1, -1), P(1, -1, 1), P(1, 1, 1)};
  AddFace(right, 3, N({1, 0, 0}), color);
  return *this;
}

// The axis is local y. Each segment adds one side quad and one triangle for each cap, so 3
// segments make 12 triangles.
MeshBuilder& MeshBuilder::AddCylinder(const glm::vec3& center, float radius, float height, const glm::vec4& color,
                                      int segments, const Quat& rotation) {
  segments = std::clamp(segments, 3, 128);
  float h = height * 0.5f;
  auto P = [&](float a, float y) {
    return center + rotation * glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius);
  };
  const float step = glm::two_pi<float>() / segments;
  for (int i = 0; i < segments; ++i) {
    float a0 = i * step, a1 = (i + 1) * step, mid = (i + 0.5f) * step;
    glm::vec3 side[4] = {P(a0, -h), P(a1, -h), P(a1, h), P(a0, h)};
    glm::vec2 uv[4] = {{float(i) / segments, 0}, {float(i + 1) / segments, 0}, {float(i + 1) / segments, 1},
                       {float(i) / segments, 1}};
    // The normal is taken at the middle angle of the segment, which is the true normal of the flat
    // side.
    AddFace(side, 4, rotation * glm::vec3(std::cos(mid), 0, std::sin(mid)), color, uv);
    glm::vec3 top[3] = {center + rotation * glm::vec3(0, h, 0), P(a0, h), P(a1, h)};
    AddFace(top, 3, rotation * glm::vec3(0, 1, 0), color);
    glm::vec3 bottom[3] = {center + rotation * glm::vec3(0, -h, 0), P(a0, -h), P(a1, -h)};
    AddFace(bottom, 3, rotation * glm::vec3(0, -1, 0), color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddSphere(const glm::vec3& center, float radius, const glm::vec4& color, int segments,
                                    const Quat& rotation) {
  segments = std::clamp(segments, 4, 64);
  // At least 2 rings, so the first and the last are different rows and each pole gets its own
  // triangles. With 4 segments there are 2 rings and 8 triangles in all.
  int rings = std::max(2, segments / 2);
  auto dir = [&](int ring, int seg) {
    float theta = glm::pi<float>() * ring / rings;  // from +y down
    float phi = glm::two_pi<float>() * seg / segments;
    return glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      glm::vec3 d[4] = {dir(r, s), dir(r, s + 1), dir(r + 1, s + 1), dir(r + 1, s)};
      // One normal per patch, from the sum of its corner directions; they are unit vectors from
      // the centre, so the sum points outward.
      glm::vec3 n = glm::normalize(d[0] + d[1] + d[2] + d[3]);
      glm::vec3 c[4];
      for (int i = 0; i < 4; ++i) c[i] = center + rotation * (d[i] * radius);
      // At the top pole corners 0 and 1 coincide, and at the bottom corners 2 and 3 do. Leaving
      // one of the pair out avoids a triangle without area.
      if (r == 0) {
        glm::vec3 t[3] = {c[0], c[2], c[3]};
        AddFace(t, 3, rotation * n, color);
      } else if (r == rings - 1) {
        glm::vec3 t[3] = {c[0], c[1], c[2]};
        AddFace(t, 3, rotation * n, color);
      } else {
        AddFace(c, 4, rotation * n, color);
      }
    }
  }
  return *this;
}

// Lies in local x and z and faces +y; size.y is the extent along z. Cells don't share vertices, so
// 2 subdivisions make 4 cells and 16 vertices, while the uvs still run from 0 to 1 across the
// whole plane.
MeshBuilder& MeshBuilder::AddPlane(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color,
                                   const Quat& rotation, int subdivisions) {
  subdivisions = std::clamp(subdivisions, 1, 256);
  glm::vec3 n = rotation * glm::vec3(0, 1, 0);
  for (int iz = 0; iz < subdivisions; ++iz) {
    for (int ix = 0; ix < subdivisions; ++ix) {
      float u0 = float(ix) / subdivisions, u1 = float(ix + 1) / subdivisions;
      float v0 = float(iz) / subdivisions, v1 = float(iz + 1) / subdivisions;
      auto P = [&](float u, float v) {
        return center + rotation * glm::vec3((u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y);
      };
      glm::vec3 c[4] = {P(u0, v0), P(u1, v0), P(u1, v1), P(u0, v1)};
      glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      AddFace(c, 4, n, color, uv);
    }
  }
  return *this;
}

// Stands in local x and y and faces -z.
MeshBuilder& MeshBuilder::AddQuad(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color,
                                  const Quat& rotation) {
  glm::vec2 e = size * 0.5f;
  glm::vec3 c[4] = {center + rotation * glm::vec3(-e.x, -e.y, 0), center + rotation * glm::vec3(e.x, -e.y, 0),
                    center + rotation * glm::vec3(e.x, e.y, 0), center + rotation * glm::vec3(-e.x, e.y, 0)};
  return AddFace(c, 4, rotation * glm::vec3(0, 0, -1), color);
}

// Appends a transformed copy with colours multiplied by the tint. The source's submesh ranges are
// not carried over: all its indices join the range currently open in this builder.
MeshBuilder& MeshBuilder::AddMesh(const Mesh& mesh, const glm::mat4& transform, const glm::vec4& tint) {
  auto base = static_cast<uint32_t>(positions_.size());
  // Normals need the inverse transpose to stay perpendicular under uneven scale: a scale of (2, 1,
  // 1) turns (1, 1, 0) into (0.5, 1, 0) before normalizing.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    positions_.push_back(glm::vec3(transform * glm::vec4(mesh.positions[i], 1.0f)));
    glm::vec3 n = i < mesh.normals.size() ? normalMatrix * mesh.normals[i] : glm::vec3(0, 1, 0);
    normals_.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : n);
    colors_.push_back((i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f)) * tint);
    uvs_.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f));
  }
  // A mirroring transform turns faces inside out unless the winding flips with it.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    indices_.push_back(base + mesh.indices[t]);
    indices_.push_back(base + mesh.indices[t + (mirrored ? 2 : 1)]);
    indices_.push_back(base + mesh.indices[t + (mirrored ? 1 : 2)]);
  }
  return *this;
}

// Call it before adding the faces of the new range. Faces added before the first call get a range
// of their own from 0: after 36 indices the starts become 0 and 36. A repeated call with nothing
// added in between changes nothing.
MeshBuilder& MeshBuilder::BeginSubMesh() {
  auto start = static_cast<uint32_t>(indices_.size());
  if (subMeshStarts_.empty() && start > 0) subMeshStarts_.push_back(0);
  if (subMeshStarts_.empty() || subMeshStarts_.back() != start) subMeshStarts_.push_back(start);
  return *this;
}

// Copies the arrays and leaves the builder as it was, so more can be added and built again as a
// separate mesh.
std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  mesh->positions = positions_;
  mesh->normals = normals_;
  mesh->colors = colors_;
  mesh->uvs = uvs_;
  mesh->indices = indices_;
  for (size_t i = 0; i < subMeshStarts_.size(); ++i) {
    uint32_t start = subMeshStarts_[i];
    // Each range ends where the next begins, and the last at the end of the indices: starts 0 and
    // 36 with 60 indices give counts of 36 and 24.
    uint32_t end = i + 1 < subMeshStarts_.size() ? subMeshStarts_[i + 1] : static_cast<uint32_t>(indices_.size());
    mesh->submeshes.push_back({start, end - start});
  }
  mesh->Changed();
  return mesh;
}

}  // namespace engine
