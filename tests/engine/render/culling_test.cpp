// The culling pass remembers what it can (camera views, material bends, last frame's sort) and
// works four lanes at a time. Over a scene that keeps changing, what it finds visible must be
// exactly what the plain per-renderer test finds: view * model box, street bend, six planes.
#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/bend.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// The plain test, written out with glm.
struct PlainCull {
  struct Plane {
    glm::vec3 n;
    float d;
  };

  // Builds the view matrix from position and rotation only, so a scale on the camera or its
  // parents has no effect. The z flip turns the engine's +z forward into the -z forward that the
  // projection expects: a point 10 ahead of an unrotated camera at the origin gets z = -10.
  static glm::mat4 View(const Camera* cam) {
    const Transform* t = cam->transform();
    glm::mat4 toWorld = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(toWorld);
  }

  // Gives the axis-aligned box around a transformed box. The centre moves as a point, and each new
  // half-size adds up the old ones weighted by the absolute matrix entries; half-sizes of 1 turned
  // 45 degrees about y become about 1.41 in x and z. An empty box is returned as it is, since its
  // extents mean nothing.
  static Aabb Moved(const Aabb& b, const glm::mat4& m) {
    if (b.IsEmpty()) return b;
    glm::vec3 c = glm::vec3(m * glm::vec4(b.center(), 1.0f));
    glm::vec3 e = b.extents(), r(0.0f);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i] += std::abs(m[j][i]) * e[j];
    return {c - r, c + r};
  }

  // Takes a box already in view space and widens it for the bend of the material's shader kind.
  // Resolve lets a global stand in where the material sets no value, so a changed global moves
  // these bounds too. Flare reads its own pair of properties, and kinds not named here keep their
  // box.
  static Aabb Bent(const Aabb& box, const Material* m) {
    ShaderKind k = m->shader()->kind();
    if (k == ShaderKind::Street || k == ShaderKind::Unlit || k == ShaderKind::Particle)
      return BendBounds(box, m->Resolve(PropertyId("_QOffset")), m->Resolve(PropertyId("_Dist")).x);
    if (k == ShaderKind::Flare)
      return BendBounds(box, m->Resolve(PropertyId("_QOffset_Flare")), m->Resolve(PropertyId("_Dist_Flare")).x);
    return box;
  }

  static bool Sees(const Camera* cam, const MeshRenderer* r) {
    if (!cam->isActiveAndEnabled() || !(cam->cullingMask & (1u << r->gameObject()->layer()))) return false;
    const Mesh* mesh = r->mesh().get();
    if (!mesh || mesh->indices.empty()) return false;
    glm::mat4 p = cam->projectionMatrix();
    auto row = [&](int i) { return glm::vec4(p[0][i], p[1][i], p[2][i], p[3][i]); };
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Each sum or
    // difference of rows is one of those six limits written as a plane, with positive values
    // inside.
    const glm::vec4 rows[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // A renderer without a material is tested with the default one, whose shader kind then decides
    // the bend.
    const Material* mat = r->sharedMaterial() ? r->sharedMaterial().get() : Materials::Default().get();
    Aabb box = Bent(Moved(mesh->bounds(), View(cam) * r->transform()->localToWorldMatrix()), mat);
    for (const glm::vec4& pl : rows) {
      // Takes the corner farthest along the plane normal: n = (1, 0, -1) picks max.x, max.y and
      // min.z. If even that corner is outside, the whole box is. Only the sign counts, so the
      // planes need no normalising.
      glm::vec3 n(pl), far(n.x >= 0 ? box.max.x : box.min.x, n.y >= 0 ? box.max.y : box.min.y,
                        n.z >= 0 ? box.max.z : box.min.z);
      if (glm::dot(n, far) + pl.w < 0.0f) return false;
    }
    return true;
  }
};

}  // namespace

class CullingTest : public RenderTest {};

TEST_F(CullingTest, VisibilityMatchesThePlainTestWhileEverythingMoves) {
  // The fixed seed repeats the same scene on each run, so a failing frame can be reproduced.
  std::mt19937 rng(12345);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };

  std::vector<std::shared_ptr<Material>> materials;
  for (const char* shader : {"Street", "Street", "Unlit", "Flare", "Particle", "Skybox"})
    materials.push_back(Material::Create(shader));
  // Only this material carries a bend of its own; the others depend on the globals set in the
  // frame loop.
  materials[0]->SetVector("_QOffset", {6.0f, -3.0f, 0.0f, 0.0f});
  materials[0]->SetFloat("_Dist", 40.0f);
  // The last mesh has no indices, so its renderers must stay invisible wherever they are.
  const std::shared_ptr<Mesh> meshes[] = {Mesh::Box({1, 2, 1}), Mesh::Sphere(0.7f), Mesh::Wedge({2, 1, 3}),
                                          Mesh::Plane({6, 6}), std::make_shared<Mesh>()};

  GameObject* car = GameObject::Create("car");
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 400; ++i) {
    // Every fifth object hangs under the car and moves with it, though its own local transform is
    // not touched again.
    GameObject* o = GameObject::Create("thing", i % 5 == 0 ? car->transform() : nullptr);
    o->transform()->SetLocalPosition({uniform(-40, 40), uniform(-3, 8), uniform(-30, 260)});
    o->transform()->SetLocalRotation(EulerToQuat({uniform(0, 360), uniform(0, 360), uniform(0, 360)}));
    o->transform()->SetLocalScale(glm::vec3(uniform(0.3f, 4.0f)));
    o->SetLayer(i % 4);
    auto* r = o->AddComponent<MeshRenderer>(meshes[i % 5], i % 7 == 6 ? nullptr : materials[i % 6]);
    renderers.push_back(r);
  }
  Camera* main = GameObject::Create("main")->AddComponent<Camera>();
  main->farClipPlane = 120.0f;
  // As a child of main this camera moves without being set itself, and its narrow field of view
  // gives it other planes than main has.
  Camera* layerTwo = GameObject::Create("layer two", main->transform())->AddComponent<Camera>();
  layerTwo->cullingMask = 1u << 2;
  layerTwo->depth = 1.0f;
  layerTwo->fieldOfView = 20.0f;
  // This camera draws no layer. It is left out of the expected values below, so anything it added
  // would show up as a mismatch.
  Camera* none = GameObject::Create("none")->AddComponent<Camera>();
  none->cullingMask = 0;
  none->depth = 2.0f;

  int seenTotal = 0;
  for (int frame = 0; frame < 90; ++frame) {
    // Over 90 frames the camera goes from z = 0 to 222.5, inside the -30 to 260 range of the
    // scenery, so objects keep entering and leaving the view.
    main->transform()->SetPosition({std::sin(frame * 0.1f) * 6.0f, 3.0f, frame * 2.5f});
    main->transform()->SetRotation(EulerToQuat({8.0f, std::sin(frame * 0.07f) * 40.0f, 0.0f}));
    car->transform()->SetLocalPosition({0.0f, 0.0f, frame * 1.5f});
    // Bends that change between frames, on a material and as globals.
    materials[0]->SetVector("_QOffset", {6.0f * std::cos(frame * 0.2f), -3.0f, 0.0f, 0.0f});
    Shader::SetGlobalVector("_QOffset", {-4.0f * std::sin(frame * 0.15f), 2.0f, 0.0f, 0.0f});
    // Flips between 50 and 0 every ten frames, which changes the bend of materials that were not
    // touched themselves.
    Shader::SetGlobalFloat("_Dist", frame % 20 < 10 ? 50.0f : 0.0f);
    Shader::SetGlobalVector("_QOffset_Flare", {3.0f, frame % 3 * 1.0f, 0.0f, 0.0f});
    Shader::SetGlobalFloat("_Dist_Flare", 30.0f);
    if (frame % 15 == 7) renderers[static_cast<size_t>(frame)]->gameObject()->SetLayer(2);
    // Renderer 3 started with the Flare material, so this swap changes its shader kind and with it
    // the properties its bend comes from.
    if (frame == 40) renderers[3]->SetSharedMaterial(materials[1]);
    if (frame == 60) layerTwo->SetEnabled(false);
    Frame();

    int seen = 0, perCamera = 0;
    for (MeshRenderer* r : renderers) {
      bool byMain = PlainCull::Sees(main, r), byLayerTwo = PlainCull::Sees(layerTwo, r);
      ASSERT_EQ(r->isVisible(), byMain || byLayerTwo) << "frame " << frame << ", renderer at z "
                                                      << r->transform()->position().z;
      seen += byMain || byLayerTwo;
      // The renderer statistics count per camera: an object seen by both adds 2 here but only 1 to
      // seen.
      perCamera += byMain + byLayerTwo;
    }
    EXPECT_EQ(Renderer::stats().visibleRenderers, perCamera) << "frame " << frame;
    seenTotal += seen;
  }
  // Asks for more than 20 visible objects a frame on average, so the comparison cannot pass on
  // nearly empty views.
  EXPECT_GT(seenTotal, 90 * 20) << "the scene keeps plenty in view";
}
