// MeshRenderer: draws a shared mesh with one material per sub-mesh. Materials are shared by
// default; material() hands out a copy of its own on first use, as editors do. Renderers of
// inactive objects are not drawn. The renderer tells the components of its object when it
// starts and stops being seen by every camera (OnBecameVisible / OnBecameInvisible).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

  // ---- mesh
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  // ---- materials (slot i draws sub-mesh i; extra slots draw the last sub-mesh again)
  std::shared_ptr<Material> sharedMaterial() const;  // slot 0 (may be null: default white)
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0 as this renderer's own copy, made on first use (later changes of the shared one no longer show).
  Material* material();
  std::vector<Material*> materials();  // every slot as its own copy

  // ---- queries
  Aabb bounds() const;            // world box of the mesh
  bool isVisible() const { return visible_; }  // seen by some camera in the last drawn frame

  void OnEnable() override;
  void OnDisable() override;

  // Renderer bookkeeping (not for game code).
  bool visibleThisFrame = false;
  size_t liveSlot = static_cast<size_t>(-1);  // place in the live list
  void SetVisibleFlag(bool visible) { visible_ = visible; }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> ownCopy_;
  bool visible_ = false;
};

}  // namespace engine
