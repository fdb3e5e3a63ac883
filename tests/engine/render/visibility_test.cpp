#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

struct VisibilityProbe : Component {
  int visible = 0;
  int invisible = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};

// Listens through its base class: still a listener.
struct DerivedProbe : VisibilityProbe {
  void Update() override {}
};

Camera* CameraAt(const glm::vec3& pos, float yawDegrees) {
  GameObject* o = GameObject::Create("cam");
  o->transform()->SetPosition(pos);
  o->transform()->SetEulerAngles({0, yawDegrees, 0});
  Camera* c = o->AddComponent<Camera>();
  c->farClipPlane = 100.0f;
  return c;
}

}  // namespace

// Every case runs with full frames and with visibility-only frames (headless runs), which cull
// only the renderers of objects that listen: the callbacks must be the same.
class VisibilityTest : public RenderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Renderer::SetVisibilityOnly(GetParam());
    object = GameObject::Create("thing");
    object->AddComponent<MeshRenderer>(Mesh::Box());
    probe = object->AddComponent<VisibilityProbe>();
    second = object->AddComponent<DerivedProbe>();
    // An object nobody listens to, seen by the same cameras, changes nothing for the others.
    GameObject::Create("silent")->AddComponent<MeshRenderer>(Mesh::Box());
  }
  void TearDown() override {
    Renderer::SetVisibilityOnly(false);
    RenderTest::TearDown();
  }
  GameObject* object = nullptr;
  VisibilityProbe* probe = nullptr;
  VisibilityProbe* second = nullptr;
};

TEST_P(VisibilityTest, ObjectHearsWhenItEntersAndLeavesEveryCamera) {
  CameraAt({0, 0, 0}, 0);     // looks down +z
  CameraAt({0, 0, 0}, 180);   // looks down -z
  object->transform()->SetPosition({0, 0, 10});
  Frame();
  EXPECT_EQ(probe->visible, 1);
  EXPECT_EQ(second->visible, 1) << "every live component of the object hears it";

  object->transform()->SetPosition({0, 0, -10});  // only the second camera sees it now
  Frame();
  EXPECT_EQ(probe->invisible, 0);

  object->transform()->SetPosition({0, 50, 0});  // above both
  Frame();
  EXPECT_EQ(probe->invisible, 1);
  EXPECT_EQ(probe->visible, 1);

  object->transform()->SetPosition({0, 0, 10});
  Frame();
  EXPECT_EQ(probe->visible, 2);
}

TEST_P(VisibilityTest, SwitchingTheRendererOffOrTheCameraAwayCountsAsLeaving) {
  Camera* cam = CameraAt({0, 0, 0}, 0);
  object->transform()->SetPosition({0, 0, 10});
  Frame();
  ASSERT_EQ(probe->visible, 1);
  object->GetComponent<MeshRenderer>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(probe->invisible, 1);
  object->GetComponent<MeshRenderer>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(probe->visible, 2);
  cam->cullingMask = ~(1u << 0);  // the object's layer 0 is no longer drawn
  Frame();
  EXPECT_EQ(probe->invisible, 2);
}

// Bent geometry shows up far from where it lies: culling must follow the bend.
TEST_P(VisibilityTest, CullingFollowsTheStreetBend) {
  CameraAt({0, 0, 0}, 0);  // half-width of the view at 40 ahead is about 41 units
  auto bent = Material::Create("Street");
  bent->SetVector("_QOffset", {30, 0, 0, 0});
  bent->SetFloat("_Dist", 20.0f);  // 40 ahead: +120 sideways
  object->GetComponent<MeshRenderer>()->SetSharedMaterial(bent);

  object->transform()->SetPosition({-80, 0, 40});  // outside unbent, bent to x = 40: seen
  Frame();
  EXPECT_EQ(probe->visible, 1);
  object->transform()->SetPosition({10, 0, 40});  // inside unbent, bent to x = 130: not seen
  Frame();
  EXPECT_EQ(probe->invisible, 1);
}

INSTANTIATE_TEST_SUITE_P(FullAndVisibilityOnly, VisibilityTest, ::testing::Bool());
