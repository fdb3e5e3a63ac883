/*
 * Pieces under one parent find each other by their flags, and the getters then answer from the
 * found ramp, the found platform or a box collider. When one of these is missing they fall back to
 * this piece's own transform or to zero.
 */
#include "game/track/ramp.h"

#include "engine/physics/collider.h"

namespace game {

void Ramp::FindSiblings() {
  engine::Transform* parent = transform()->parent();
  if (!parent) return;
  // The parent's children include this piece, so a piece flagged as ramp or platform finds itself
  // too.
  for (engine::Transform* sibling : parent->children()) {
    Ramp* r = sibling->gameObject()->GetComponent<Ramp>();
    if (!r) continue;
    if (r->groundRamp) ramp = sibling->gameObject();
    if (r->groundPlatform) platform = sibling->gameObject();  // the last one wins
  }
}

glm::quat Ramp::GetRampRot() const {
  if (!ramp) return transform()->rotation();
  return engine::LookRotation(ramp->transform()->forward(), ramp->transform()->up());
}

glm::quat Ramp::GetRampInvRot() const {
  if (!ramp) return transform()->rotation();
  glm::vec3 f = ramp->transform()->forward();
  glm::vec3 up(0, 1, 0);
  // Mirrors the slope in the horizontal plane: a forward of (0, 0.5, 0.87) becomes (0, -0.5,
  // 0.87), the same angle going down instead of up.
  glm::vec3 mirrored = f - 2.0f * glm::dot(f, up) * up;
  return engine::LookRotation(mirrored, up);
}

const engine::BoxCollider* Ramp::OwnBox(const engine::BoxCollider* box) const {
  return box ? box : GetComponent<engine::BoxCollider>();
}

glm::vec3 Ramp::GetBoxCenter(const engine::BoxCollider* box) const {
  const engine::BoxCollider* b = OwnBox(box);
  // Only the local scale is applied, not position or rotation, so this is an offset and not a
  // place on the road.
  return b ? b->center() * transform()->localScale() : glm::vec3(0.0f);
}

glm::vec3 Ramp::GetBoxSize(const engine::BoxCollider* box) const {
  const engine::BoxCollider* b = OwnBox(box);
  return b ? b->size() * transform()->localScale() : glm::vec3(0.0f);
}

glm::vec3 Ramp::GetBoxMax(const engine::BoxCollider* box) const {
  const engine::BoxCollider* b = OwnBox(box);
  return b ? b->bounds().max : transform()->position();
}

glm::vec3 Ramp::GetBoxMin(const engine::BoxCollider* box) const {
  const engine::BoxCollider* b = OwnBox(box);
  return b ? b->bounds().min : transform()->position();
}

glm::vec3 Ramp::GetGroundRampMax() const {
  // The box is read from the ramp's object, but the fallback is the position of this piece.
  const engine::BoxCollider* b = ramp ? ramp->GetComponent<engine::BoxCollider>() : nullptr;
  return b ? b->bounds().max : transform()->position();
}

glm::vec3 Ramp::GetGroundRampMin() const {
  const engine::BoxCollider* b = ramp ? ramp->GetComponent<engine::BoxCollider>() : nullptr;
  return b ? b->bounds().min : transform()->position();
}

float Ramp::GetPlatformHeight() const {
  // No platform gives 0, while a platform without a box counts as flat, with its top at its own y.
  if (!platform) return 0.0f;
  const engine::BoxCollider* b = platform->GetComponent<engine::BoxCollider>();
  glm::vec3 scale = transform()->localScale();
  float centerY = b ? b->center().y * scale.y : 0.0f;
  float halfY = b ? b->size().y * scale.y * 0.5f : 0.0f;
  return platform->transform()->position().y + centerY + halfY;
}

}  // namespace game
