// The catalogue's car templates (built by game/content from the catalogue's paths).
#include <gtest/gtest.h>

#include <set>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/cars.h"
#include "game/core/purchases_manager.h"
#include "game/race/controller.h"

namespace game {
namespace {

class CarModelsTest : public ::testing::Test {
 protected:
  // The templates must be registered before a test calls Vehicle() or Model(), which build their
  // objects from them.
  void SetUp() override {
    engine::World::Get().Reset();
    RegisterCarTemplates();
  }
  void TearDown() override { engine::World::Get().Reset(); }
};

// Gives null both when the path does not exist and when the object there has no renderer. It
// depends on the template's child names, so renaming Model or Body breaks these tests.
engine::MeshRenderer* Body(engine::GameObject* root) {
  engine::Transform* body = root->transform()->Find("Model/Body");
  return body ? body->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}

TEST_F(CarModelsTest, EveryCarHasItsOwnDriveableModelThatFitsItsCollider) {
  PurchasesManager* m = PurchasesManager::Instance();
  std::set<std::string> meshes;
  for (VehicleData& v : m->vehicles) {
    SCOPED_TRACE(v.id);
    engine::GameObject* car = v.Vehicle();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_NE(car->GetComponent<Controller>(), nullptr);
    auto* box = car->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    engine::MeshRenderer* body = Body(car);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sharedMaterial(), CarPaintMaterial());
    // insert reports false for a name already in the set, so two cars sharing a mesh fail here.
    EXPECT_TRUE(meshes.insert(body->mesh()->name).second);
    // The painted shell stays inside the collider (a little slack for trim).
    engine::Aabb shell = body->mesh()->bounds();
    glm::vec3 half = box->size() * 0.5f + glm::vec3(0.05f);
    EXPECT_LE(shell.max.x, half.x);
    EXPECT_GE(shell.min.x, -half.x);
    EXPECT_LE(shell.max.z, half.z);
    EXPECT_GE(shell.min.z, -half.z);
    // The top is held against the full box height, not half of it, because the mesh is measured
    // upwards from y = 0, while in x and z it spreads to both sides of the origin.
    EXPECT_LE(shell.max.y, box->size().y + 0.05f);
    for (const char* part : {"Model/HeadLights", "Model/TailLights", "Model/PoliceLights", "Model/Money", "Model/Shadow"})
      EXPECT_NE(car->transform()->Find(part), nullptr) << part;
    // The police lights have to exist in the model but start switched off.
    EXPECT_FALSE(car->transform()->Find("Model/PoliceLights")->gameObject()->activeSelf());

    engine::GameObject* preview = v.shopInfo.Model();
    ASSERT_NE(preview, nullptr);
    // The shop preview is a display object without a Controller. It uses the very same mesh as the
    // driveable car, since the pointers are compared and not the names.
    EXPECT_EQ(preview->GetComponent<Controller>(), nullptr);
    EXPECT_EQ(Body(preview)->mesh(), body->mesh());
  }
}

TEST_F(CarModelsTest, SkinPreviewsWearTheirOwnSkin) {
  PurchasesManager* m = PurchasesManager::Instance();
  for (CharacterData& c : m->characters) {
    SCOPED_TRACE(c.id);
    engine::GameObject* preview = c.shopInfo.Model();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Body(preview)->sharedMaterial()->mainTexture(), c.Skin());
  }
  // Checked after all previews were built: the paint shared by the cars still has the first skin,
  // so no preview wrote its own texture into that material.
  EXPECT_EQ(CarPaintMaterial()->mainTexture(), m->characters[0].Skin());
}

}  // namespace
}  // namespace game
