/*
 * Keeps two parallel arrays, a material and an own-copy flag for each slot. The shared setters
 * store pointers and clear flags; the material getters replace a slot by a clone once, set its
 * flag and return that same clone from then on. Enabling joins the live list that culling walks,
 * and disabling leaves it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/detail/scene_lists.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
  if (material) SetSharedMaterial(std::move(material));
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    ownCopy_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    ownCopy_[0] = false;
  }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ownCopy_.assign(materials_.size(), false);
}

// The slot owns the returned pointer, so callers should not keep it past a call that sets shared
// materials.
Material* MeshRenderer::material() {
  if (materials_.empty()) SetSharedMaterial(Materials::Default());
  if (!ownCopy_[0]) {
    materials_[0] = (materials_[0] ? materials_[0] : Materials::Default())->Clone();
    ownCopy_[0] = true;
  }
  return materials_[0].get();
}

// With no slots this returns an empty list, whereas material() first adds a default slot.
std::vector<Material*> MeshRenderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (!ownCopy_[i]) {
      materials_[i] = (materials_[i] ? materials_[i] : Materials::Default())->Clone();
      ownCopy_[i] = true;
    }
    out.push_back(materials_[i].get());
  }
  return out;
}

Aabb MeshRenderer::bounds() const {
  if (!mesh_) {
    glm::vec3 p = transform()->position();
    return {p, p};
  }
  return mesh_->bounds().Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::OnEnable() { detail::LiveRenderers().Add(this); }

void MeshRenderer::OnDisable() {
  detail::LiveRenderers().Remove(this);
  // Leaving the draw lists is leaving every camera; the components that stay live hear it next draw.
  if (visible_) {
    // Cleared so that being seen again after a re-enable counts as a change and is reported.
    visible_ = false;
    detail::PendingInvisible().emplace_back(gameObject());
  }
}

}  // namespace engine
