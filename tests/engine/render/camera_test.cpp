/*
 * Checks the camera's projections in both modes, the clipping of its viewport, and the static
 * lookups for the main camera and the list of enabled ones. Cameras come from a shared helper and
 * are enabled as soon as they are made, so creation order is the initial list order. Expected
 * pixels follow from the 1280 x 720 screen, whose centre is (640, 360).
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "render_fixture.h"

using namespace engine;

using CameraTest = RenderTest;  // null back end: the screen is Platform's 1280 x 720

namespace {

// Makes a new object with each call. The pose is set before the Camera is added, and the caller
// changes projection and rect afterwards.
Camera* MakeCamera(const glm::vec3& pos, const glm::vec3& euler) {
  GameObject* o = GameObject::Create("cam");
  o->transform()->SetPosition(pos);
  o->transform()->SetEulerAngles(euler);
  return o->AddComponent<Camera>();
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraTest, PlusXIsOnTheRightAndPlusYOnTopLookingDownPlusZ) {
  for (bool ortho : {false, true}) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->orthographic = ortho;
    glm::vec3 right = cam->WorldToScreenPoint({2, 0, 10});
    glm::vec3 up = cam->WorldToScreenPoint({0, 2, 10});
    EXPECT_GT(right.x, 640.0f) << (ortho ? "ortho" : "perspective");
    EXPECT_NEAR(right.y, 360.0f, 1e-3f);
    // Screen y grows upwards, so a point above the centre line has the larger y.
    EXPECT_GT(up.y, 360.0f);
    EXPECT_NEAR(right.z, 10.0f, 1e-4f) << "z is the distance ahead";
  }
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
  struct Case {
    bool ortho;
    glm::vec4 rect;
    glm::vec3 pos, euler, point;
  };
  // The cases mix full and partial viewports with turned cameras, one looking straight down, so an
  // error in offset, scale or rotation cannot cancel out in all of them.
  const Case cases[] = {
      {false, {0, 0, 1, 1}, {0, 3, -5}, {12, 0, 0}, {1.8f, 0.5f, 20}},
      {false, {0.5f, 0.25f, 0.5f, 0.5f}, {2, 1, 0}, {0, 30, 0}, {-4, 2, 15}},
      {true, {0, 0, 1, 1}, {0, 10, 0}, {90, 0, 0}, {3, 0, 2}},
      {true, {0.1f, 0.1f, 0.3f, 0.6f}, {1, 2, 3}, {5, -20, 0}, {0, 2, 9}},
  };
  for (const Case& c : cases) {
    Camera* cam = MakeCamera(c.pos, c.euler);
    cam->orthographic = c.ortho;
    cam->orthographicSize = 6.0f;
    cam->rect = c.rect;
    glm::vec3 s = cam->WorldToScreenPoint(c.point);
    ExpectNear(cam->ScreenToWorldPoint(s), c.point, 1e-3f);
    glm::vec3 v = cam->WorldToViewportPoint(c.point);
    ExpectNear(cam->ViewportToWorldPoint(v), c.point, 1e-3f);
    glm::vec4 pr = cam->pixelRect();
    // Viewport coordinates are fractions of the camera's own rectangle, so scaling by its size and
    // adding its corner must give the screen point, with the same depth.
    ExpectNear({v.x * pr.z + pr.x, v.y * pr.w + pr.y, v.z}, s, 1e-2f);
  }
}

TEST_F(CameraTest, ViewportRectIsClippedToTheScreen) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->rect = {0.5f, 0.5f, 1.0f, 1.0f};
  // The rect asks for 0.5 to 1.5 of the screen. Cutting it at 1 leaves 640 x 360 pixels from (640,
  // 360), whose middle is (640 + 320, 360 + 180) = (960, 540).
  EXPECT_EQ(cam->pixelRect(), glm::vec4(640, 360, 640, 360));
  // The middle of the visible part is the camera's centre line.
  glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 960.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 540.0f, 1e-2f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* plain = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Being enabled is not enough: without the tag there is no main camera, and the result is null.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The tags are set after the cameras were enabled, so the lookup has to see a tag given later.
  a->gameObject()->SetTag("MainCamera");
  b->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
  (void)plain;
}

// Cameras are listed in the order they were enabled, through disabling, re-enabling,
// deactivating and destroying, and each once however often it is enabled.
TEST_F(CameraTest, AllCamerasKeepTheOrderOfEnabling) {
  Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* c = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* d = MakeCamera({0, 0, 0}, {0, 0, 0});
  using List = std::vector<Camera*>;
  EXPECT_EQ(Camera::allCameras(), (List{a, b, c, d}));
  b->SetEnabled(false);
  // Repeated on purpose: a second disable must change nothing, and the second enable below must
  // not list b twice.
  b->SetEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (List{a, c, d}));
  b->SetEnabled(true);
  b->SetEnabled(true);
  // Enabling again puts b at the end and does not restore its old place.
  EXPECT_EQ(Camera::allCameras(), (List{a, c, d, b}));
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::allCameras(), (List{c, d, b}));
  c->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  // Deactivating the object counts like disabling the camera: c drops out, and a returns behind b.
  EXPECT_EQ(Camera::allCameras(), (List{d, b, a}));
  // Destroys the object at once, so the list must not keep a pointer to its camera.
  World::Get().DestroyNow(d->gameObject());
  EXPECT_EQ(Camera::allCameras(), (List{b, a}));
  c->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::allCameras(), (List{b, a, c}));
}
