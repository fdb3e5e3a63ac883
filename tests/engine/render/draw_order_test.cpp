// Opaque batches go nearest first (hidden pixels then fail the depth test before shading);
// see-through ones stay far first and after them; equal distances keep the material order.
#include <functional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/detail/backend.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

class DrawOrder : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    GameObject::Create("cam")->AddComponent<Camera>();  // at the origin, looking along +z
    box_ = Mesh::Box(glm::vec3(2.0f));
  }
  void Place(const glm::vec3& at, const std::shared_ptr<Material>& m) {
    GameObject* o = GameObject::Create("box");
    o->transform()->SetPosition(at);
    o->AddComponent<MeshRenderer>(box_, m);
  }
  static std::vector<const Material*> Order(const std::vector<detail::InstanceBatch>& batches) {
    std::vector<const Material*> out;
    for (const auto& b : batches) out.push_back(b.material);
    return out;
  }
  std::shared_ptr<Mesh> box_;
};

}  // namespace

// Both ways round, so one of them goes against the material order the batches had before.
TEST_F(DrawOrder, OpaqueBatchesDrawNearestFirstAndSeeThroughOnesFarFirst) {
  for (bool firstIsNear : {true, false}) {
    World::Get().Reset();
    SetUp();
    auto a = Material::Create("Unlit"), b = Material::Create("Unlit");
    auto glassA = Material::Create("Unlit"), glassB = Material::Create("Unlit");
    glassA->SetBlendMode(BlendMode::Alpha);
    glassB->SetBlendMode(BlendMode::Alpha);
    const auto& nearM = firstIsNear ? a : b;
    const auto& farM = firstIsNear ? b : a;
    Place({0, 0, 40}, farM);
    Place({0, 0, 8}, nearM);
    Place({0.5f, 0, 30}, firstIsNear ? glassA : glassB);
    Place({0.5f, 0, 12}, firstIsNear ? glassB : glassA);
    Frame();
    const auto& lists = detail::LastCameraLists();
    EXPECT_EQ(Order(lists.opaque), (std::vector<const Material*>{nearM.get(), farM.get()})) << firstIsNear;
    const Material* farGlass = (firstIsNear ? glassA : glassB).get();
    const Material* nearGlass = (firstIsNear ? glassB : glassA).get();
    EXPECT_EQ(Order(lists.transparent), (std::vector<const Material*>{farGlass, nearGlass})) << firstIsNear;
  }
}

// Mirror places: the same distance, so the order is the one of shader, material and mesh, and
// a surface the two share (equal depth) is won by the same one as before. A box around the
// camera (a street under it) is at distance 0 and comes first.
TEST_F(DrawOrder, EqualDistancesKeepTheMaterialOrder) {
  auto a = Material::Create("Unlit"), b = Material::Create("Unlit"), ground = Material::Create("Unlit");
  Place({-3, 0, 20}, a);
  Place({3, 0, 20}, b);
  GameObject* street = GameObject::Create("street");
  street->AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(10, 1, 200)), ground);
  Frame();
  const Material* lo = std::less<const Material*>()(a.get(), b.get()) ? a.get() : b.get();
  const Material* hi = lo == a.get() ? b.get() : a.get();
  EXPECT_EQ(Order(detail::LastCameraLists().opaque), (std::vector<const Material*>{ground.get(), lo, hi}));
}
