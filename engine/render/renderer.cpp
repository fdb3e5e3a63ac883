// The renderer core: per camera it culls (with the street bend), sorts and batches what is live,
// hands the lists to the back end, runs onPostRender with the canvas open, and after every
// camera delivers the visibility callbacks. Back ends: detail/gl_backend.cpp, detail/null_backend.cpp.
#include "engine/render/renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "engine/render/bend.h"
#include "engine/render/detail/backend.h"
#include "engine/render/detail/scene_lists.h"
#include "engine/render/lens_flare.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"

namespace engine {

namespace detail {

LiveList<Camera>& LiveCameras() {
  static LiveList<Camera> list;
  return list;
}
LiveList<MeshRenderer>& LiveRenderers() {
  static LiveList<MeshRenderer> list;
  return list;
}
LiveList<LensFlare>& LiveFlares() {
  static LiveList<LensFlare> list;
  return list;
}
LiveList<ParticleSystem>& LiveParticleSystems() {
  static LiveList<ParticleSystem> list;
  return list;
}
std::vector<Ref<GameObject>>& PendingInvisible() {
  static std::vector<Ref<GameObject>> list;
  return list;
}

}  // namespace detail

namespace {

using detail::BillboardBatch;
using detail::BillboardVertex;
using detail::CameraLists;
using detail::CameraView;
using detail::InstanceBatch;

struct DrawItem {
  const Material* material;
  const Mesh* mesh;
  int subMesh;
  uint32_t model;  // index into RendererState::models
  float depth;  // view distance of the bounds' centre
};

struct Plane {
  glm::vec3 n;
  float d;
};

class RendererSystem : public FrameSystem {
 public:
  void Draw() override { Renderer::DrawFrame(); }
};

struct RendererState {
  RendererSystem system;
  std::unique_ptr<detail::Backend> backend;
  bool installed = false;
  std::string screenshotPath;
  RenderStats stats;
  CameraLists lists;
  std::vector<DrawItem> opaque, transparent;
  std::vector<glm::mat4> models;  // one per visible renderer of this camera
};

RendererState& R() {
  static RendererState state;
  return state;
}

const Material* DefaultFlareMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>("Flare");
    mat->name = "default flare";
    return mat;
  }();
  return m.get();
}

const Material* DefaultParticleMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>("Particle");
    mat->name = "default particle";
    return mat;
  }();
  return m.get();
}

// ---- culling ------------------------------------------------------------------------------

void FrustumPlanes(const glm::mat4& proj, Plane out[6]) {
  auto row = [&](int i) { return glm::vec4(proj[0][i], proj[1][i], proj[2][i], proj[3][i]); };
  glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) out[i] = {glm::vec3(p[i]), p[i].w};
}

bool BoxInFrustum(const Plane planes[6], const Aabb& box) {
  for (int i = 0; i < 6; ++i) {
    const Plane& pl = planes[i];
    glm::vec3 far(pl.n.x >= 0 ? box.max.x : box.min.x, pl.n.y >= 0 ? box.max.y : box.min.y,
                  pl.n.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(pl.n, far) + pl.d < 0.0f) return false;
  }
  return true;
}

bool ReadsMaterialBend(const Material* m) {
  ShaderKind k = m->shader()->kind();
  return k == ShaderKind::Street || k == ShaderKind::Unlit || k == ShaderKind::Particle;
}

Aabb BentViewBox(const Aabb& viewBox, const Material* m) {
  static const int qId = PropertyId("_QOffset"), dId = PropertyId("_Dist");
  static const int qfId = PropertyId("_QOffset_Flare"), dfId = PropertyId("_Dist_Flare");
  if (ReadsMaterialBend(m)) return BendBounds(viewBox, m->Resolve(qId), m->Resolve(dId).x);
  if (m->shader()->kind() == ShaderKind::Flare) return BendBounds(viewBox, m->Resolve(qfId), m->Resolve(dfId).x);
  return viewBox;
}

// ---- lists --------------------------------------------------------------------------------

void CollectRenderers(const CameraView& view, const Plane planes[6], uint32_t mask) {
  RendererState& s = R();
  s.opaque.clear();
  s.transparent.clear();
  s.models.clear();
  for (MeshRenderer* r : detail::LiveRenderers().items) {
    const Mesh* mesh = r->mesh().get();
    if (!mesh || mesh->indices.empty()) continue;
    if (!(mask & (1u << (r->gameObject()->layer() & 31)))) continue;
    const glm::mat4& model = r->transform()->localToWorldMatrix();
    Aabb viewBox = mesh->bounds().Transformed(view.view * model);
    const auto& mats = r->sharedMaterials();
    const Material* first = !mats.empty() && mats[0] ? mats[0].get() : Materials::Default().get();
    if (!BoxInFrustum(planes, BentViewBox(viewBox, first))) continue;
    r->visibleThisFrame = true;
    ++s.stats.visibleRenderers;
    auto m = static_cast<uint32_t>(s.models.size());
    s.models.push_back(model);
    float depth = -viewBox.center().z;
    size_t slots = std::max<size_t>(mats.size(), 1);
    for (size_t i = 0; i < slots; ++i) {
      const Material* mat = i < mats.size() && mats[i] ? mats[i].get() : Materials::Default().get();
      DrawItem item{mat, mesh, std::min(static_cast<int>(i), mesh->subMeshCount() - 1), m, depth};
      (mat->blendMode() == BlendMode::Opaque ? s.opaque : s.transparent).push_back(item);
    }
  }
}

void Batch(const std::vector<DrawItem>& items, std::vector<InstanceBatch>& out, CameraLists& lists) {
  const std::vector<glm::mat4>& models = R().models;
  for (const DrawItem& it : items) {
    if (!out.empty()) {
      InstanceBatch& last = out.back();
      if (last.material == it.material && last.mesh == it.mesh && last.subMesh == it.subMesh) {
        lists.instances.push_back(models[it.model]);
        ++last.count;
        continue;
      }
    }
    out.push_back({it.mesh, it.material, it.subMesh, static_cast<uint32_t>(lists.instances.size()), 1});
    lists.instances.push_back(models[it.model]);
  }
}

void PushQuad(std::vector<BillboardVertex>& out, const glm::vec3& center, float size, const glm::vec4& color) {
  static const glm::vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const glm::vec2& c : kCorners) out.push_back({center, c, size, color});
}

void CollectParticles(uint32_t mask, CameraLists& lists) {
  std::vector<ParticleSystem*> systems;
  for (ParticleSystem* ps : detail::LiveParticleSystems().items)
    if (ps->particleCount() > 0 && (mask & (1u << (ps->gameObject()->layer() & 31)))) systems.push_back(ps);
  auto materialOf = [](const ParticleSystem* ps) {
    return ps->material ? ps->material.get() : DefaultParticleMaterial();
  };
  std::stable_sort(systems.begin(), systems.end(),
                   [&](auto* a, auto* b) { return std::less<const Material*>()(materialOf(a), materialOf(b)); });
  for (ParticleSystem* ps : systems) {
    const Material* mat = materialOf(ps);
    if (lists.particles.empty() || lists.particles.back().material != mat)
      lists.particles.push_back({mat, static_cast<uint32_t>(lists.billboards.size()), 0});
    bool local = ps->simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = ps->transform()->localToWorldMatrix();
    for (const Particle& p : ps->particles()) {
      float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
      glm::vec4 color = p.color * glm::mix(glm::vec4(1.0f), ps->endColor, t);
      float size = p.size * glm::mix(1.0f, ps->endSize, t);
      glm::vec3 pos = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
      PushQuad(lists.billboards, pos, size, color);
    }
    lists.particles.back().vertexCount = static_cast<uint32_t>(lists.billboards.size()) - lists.particles.back().firstVertex;
  }
}

void CollectFlares(const CameraView& view, const Plane planes[6], uint32_t mask, CameraLists& lists) {
  const Material* mat = DefaultFlareMaterial();
  uint32_t first = static_cast<uint32_t>(lists.billboards.size());
  for (LensFlare* f : detail::LiveFlares().items) {
    if (!(mask & (1u << (f->gameObject()->layer() & 31)))) continue;
    glm::vec3 world = f->transform()->position();
    float half = 0.5f * f->size * std::max(f->brightness, 0.0f);
    glm::vec3 center = glm::vec3(view.view * glm::vec4(world, 1.0f));
    Aabb box{center - glm::vec3(half), center + glm::vec3(half)};
    if (!BoxInFrustum(planes, BentViewBox(box, mat))) continue;
    f->seenThisFrame = true;
    float strength = std::max(f->brightness, 0.0f) * f->fade();
    if (strength <= 0.0f) continue;
    PushQuad(lists.billboards, world, f->size * std::max(f->brightness, 0.0f), f->color * glm::vec4(glm::vec3(f->fade()), 1.0f));
  }
  uint32_t count = static_cast<uint32_t>(lists.billboards.size()) - first;
  if (count > 0) lists.flares.push_back({mat, first, count});
}

void BuildLists(const CameraView& view) {
  RendererState& s = R();
  CameraLists& lists = s.lists;
  lists.Clear();
  Plane planes[6];
  FrustumPlanes(view.proj, planes);
  uint32_t mask = view.camera->cullingMask;
  CollectRenderers(view, planes, mask);
  std::sort(s.opaque.begin(), s.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::make_tuple(a.material->shader()->kind(), a.material, a.mesh, a.subMesh) <
           std::make_tuple(b.material->shader()->kind(), b.material, b.mesh, b.subMesh);
  });
  std::stable_sort(s.transparent.begin(), s.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  Batch(s.opaque, lists.opaque, lists);
  Batch(s.transparent, lists.transparent, lists);
  CollectParticles(mask, lists);
  CollectFlares(view, planes, mask, lists);
}

// ---- visibility ---------------------------------------------------------------------------

void Deliver(GameObject* object, bool visible) {
  std::vector<Ref<Component>> comps;
  for (auto& c : object->components()) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || !c->live()) continue;
    if (visible)
      c->OnBecameVisible();
    else
      c->OnBecameInvisible();
  }
}

void DeliverVisibility() {
  auto pending = std::move(detail::PendingInvisible());
  detail::PendingInvisible().clear();
  for (auto& ref : pending)
    if (GameObject* o = ref.get()) Deliver(o, false);

  std::vector<Ref<MeshRenderer>> changed;
  for (MeshRenderer* r : detail::LiveRenderers().items)
    if (r->visibleThisFrame != r->isVisible()) {
      r->SetVisibleFlag(r->visibleThisFrame);
      changed.emplace_back(r);
    }
  for (auto& ref : changed)
    if (MeshRenderer* r = ref.get()) Deliver(r->gameObject(), r->isVisible());
}

void DrawCameras() {
  RendererState& s = R();
  std::vector<Ref<Camera>> cameras(detail::LiveCameras().items.begin(), detail::LiveCameras().items.end());
  std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
    return a->depth < b->depth;
  });
  for (auto& ref : cameras) {
    Camera* cam = ref.get();
    if (!cam || !cam->live()) continue;
    glm::vec4 pr = cam->pixelRect();
    CameraView view;
    view.camera = cam;
    view.pixelRect = glm::ivec4(glm::round(pr));
    if (view.pixelRect.z <= 0 || view.pixelRect.w <= 0) continue;
    view.view = cam->worldToCameraMatrix();
    view.proj = cam->projectionMatrix();
    view.clearFlags = cam->clearFlags;
    view.background = cam->backgroundColor;
    view.skybox = cam->clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox ? RenderSettings::skybox.get()
                                                                                          : nullptr;
    view.blur = cam->blurEnabled;
    BuildLists(view);
    s.backend->DrawCamera(view, s.lists, s.stats);
    ++s.stats.cameras;
    if (cam->onPostRender) {
      detail::CanvasBegin(s.backend.get(), view, &s.stats);
      cam->onPostRender(*cam);
      detail::CanvasEnd();
    }
  }
}

}  // namespace

// ---- Renderer -----------------------------------------------------------------------------

bool Renderer::Install(Backend backend) {
  RendererState& s = R();
  bool ok = true;
  if (s.backend && s.backend->kind() == backend) {
    World::Get().AddSystem(&s.system);
    s.installed = true;
    return true;
  }
  s.backend.reset();
  if (backend == Backend::OpenGL) {
    if (Window::IsOpen()) s.backend = detail::CreateGlBackend();
    if (!s.backend) {
      Log::Error("render: no OpenGL 3.3 context (open the window first); drawing nothing");
      ok = false;
    }
  }
  if (!s.backend) s.backend = detail::CreateNullBackend();
  World::Get().AddSystem(&s.system);
  s.installed = true;
  Log::Info(Str("render: ", s.backend->kind() == Backend::OpenGL ? "OpenGL" : "null", " back end installed"));
  return ok;
}

void Renderer::Uninstall() {
  RendererState& s = R();
  World::Get().RemoveSystem(&s.system);
  s.backend.reset();
  s.installed = false;
}

bool Renderer::IsInstalled() { return R().installed; }

Renderer::Backend Renderer::backend() {
  return R().backend ? R().backend->kind() : Backend::Null;
}

void Renderer::DrawFrame() {
  RendererState& s = R();
  if (!s.backend) return;
  s.stats = RenderStats();
  detail::CanvasResetFrame();
  for (MeshRenderer* r : detail::LiveRenderers().items) r->visibleThisFrame = false;
  for (LensFlare* f : detail::LiveFlares().items) f->seenThisFrame = false;
  s.backend->BeginFrame();
  DrawCameras();
  for (LensFlare* f : detail::LiveFlares().items) f->StepFade(Time::unscaledDeltaTime);
  std::string shot = std::move(s.screenshotPath);
  s.screenshotPath.clear();
  if (!shot.empty() && s.backend->kind() == Backend::Null) {
    s.backend->EndFrame("");
    Log::Error(Str("render: screenshots need the OpenGL back end; ", shot, " not written"));
  } else if (!shot.empty()) {
    if (s.backend->EndFrame(shot))
      Log::Info(Str("render: screenshot written to ", shot));
    else
      Log::Error(Str("render: could not write the screenshot ", shot));
  } else {
    s.backend->EndFrame("");
  }
  DeliverVisibility();
}

void Renderer::RequestScreenshot(const std::string& path) { R().screenshotPath = path; }
bool Renderer::screenshotPending() { return !R().screenshotPath.empty(); }
const RenderStats& Renderer::stats() { return R().stats; }

glm::ivec2 Renderer::screenSize() {
  if (R().backend) return R().backend->ScreenSize();
  return {Platform::ScreenWidth(), Platform::ScreenHeight()};
}

}  // namespace engine
