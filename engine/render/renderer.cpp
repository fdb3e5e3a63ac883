// The renderer core: per camera it culls (with the street bend), sorts and batches what is live,
// hands the lists to the back end, runs onPostRender with the canvas open, and after every
// camera delivers the visibility callbacks. Back ends: detail/gl_backend.cpp, detail/null_backend.cpp.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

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

LiveList<Camera, true>& LiveCameras() {
  static LiveList<Camera, true> list;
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
  ShaderKind kind;  // material->shader()->kind(), the first sort key
  const Material* material;
  const Mesh* mesh;
  int subMesh;
  uint32_t model;  // index into RendererState::models
  float depth;  // view distance of the bounds' centre
  float nearSq;  // squared distance from the camera to the (bent) bounds, 0 inside them
};

struct Plane {
  glm::vec3 n;
  float d;
};

// The opaque order of the last frame. std::sort's permutation depends only on the sequence of
// keys it is given, and from one frame to the next a camera mostly sees the same renderers.
struct SortKey {
  ShaderKind kind;
  const Material* material;
  const Mesh* mesh;
  int subMesh;
  bool operator==(const SortKey&) const = default;
  // The order of std::tie(kind, material, mesh, subMesh), written out (the tuple compare goes
  // through three-way compares and was a hot spot).
  bool operator<(const SortKey& o) const {
    if (kind != o.kind) return kind < o.kind;
    if (material != o.material) return std::less<const Material*>()(material, o.material);
    if (mesh != o.mesh) return std::less<const Mesh*>()(mesh, o.mesh);
    return subMesh < o.subMesh;
  }
};

struct SortMemo {
  std::vector<SortKey> keys;      // the unsorted keys
  std::vector<uint32_t> order;    // sorted position -> unsorted index
  std::vector<SortKey> scratch;
};

constexpr size_t kSortMemos = 4;

class RendererSystem : public FrameSystem {
 public:
  void Draw() override { Renderer::DrawFrame(); }
};

struct RendererState {
  RendererSystem system;
  std::unique_ptr<detail::Backend> backend;
  bool installed = false;
  std::string screenshotPath;
  bool visibilityOnly = false;
  // Visibility-only frames: the live renderers whose objects listen, found at the frame's start.
  std::vector<MeshRenderer*> listening;
  std::vector<Ref<MeshRenderer>> changed;  // DeliverVisibility's, kept for its capacity
  RenderStats stats;
  CameraLists lists;
  std::vector<DrawItem> opaque, transparent;
  // One per visible renderer of this camera: its transform's matrix, which nothing can move
  // until the camera's lists are built.
  std::vector<const glm::mat4*> models;
  uint64_t cullPass = 0;  // numbers BuildLists calls (Material::cullBend)
  SortMemo sortMemos[kSortMemos];  // by the camera's place in the frame
  std::vector<DrawItem> sortScratch;
};

RendererState& R() {
  static RendererState state;
  return state;
}

bool VisibilityOnlyFrame() {
  const RendererState& s = R();
  return s.visibilityOnly && s.backend && s.backend->kind() == Renderer::Backend::Null;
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
// Every renderer is tested against every camera each frame, so the box maths runs four lanes
// at a time (GCC vector extensions: SSE on x86, NEON on ARM). Each lane does exactly the
// scalar operations of glm in the same order, so boxes and answers are the same to the bit
// (as long as the compiler fuses no multiply-adds, which the x86-64 baseline cannot).

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

F4 Load4(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

F4 Abs4(F4 v) { return (F4)((I4)v & 0x7fffffff); }

void FrustumPlanes(const glm::mat4& proj, Plane out[6]) {
  auto row = [&](int i) { return glm::vec4(proj[0][i], proj[1][i], proj[2][i], proj[3][i]); };
  glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) out[i] = {glm::vec3(p[i]), p[i].w};
}

// The six planes by component, two planes a lane group; the two spare lanes hold a plane
// every box passes (normal 0, distance 1).
struct FrustumLanes {
  F4 nx[2], ny[2], nz[2], d[2];
  I4 px[2], py[2], pz[2];  // lanes whose normal component is >= 0 (they take the box's max)
};

FrustumLanes ToLanes(const Plane planes[6]) {
  float v[4][8];
  for (int i = 0; i < 8; ++i) {
    const Plane pl = i < 6 ? planes[i] : Plane{glm::vec3(0.0f), 1.0f};
    v[0][i] = pl.n.x;
    v[1][i] = pl.n.y;
    v[2][i] = pl.n.z;
    v[3][i] = pl.d;
  }
  FrustumLanes out;
  for (int g = 0; g < 2; ++g) {
    out.nx[g] = Load4(&v[0][g * 4]);
    out.ny[g] = Load4(&v[1][g * 4]);
    out.nz[g] = Load4(&v[2][g * 4]);
    out.d[g] = Load4(&v[3][g * 4]);
    out.px[g] = out.nx[g] >= 0.0f;
    out.py[g] = out.ny[g] >= 0.0f;
    out.pz[g] = out.nz[g] >= 0.0f;
  }
  return out;
}

F4 Pick(I4 takeHigh, float high, float low) {
  return (F4)((takeHigh & (I4)(F4{} + high)) | (~takeHigh & (I4)(F4{} + low)));
}

// For each plane, the box corner farthest along its normal must lie on its inner side.
bool BoxInFrustum(const FrustumLanes& f, const Aabb& box) {
  I4 outside = {0, 0, 0, 0};
  for (int g = 0; g < 2; ++g) {
    F4 fx = Pick(f.px[g], box.max.x, box.min.x);
    F4 fy = Pick(f.py[g], box.max.y, box.min.y);
    F4 fz = Pick(f.pz[g], box.max.z, box.min.z);
    F4 dot = (f.nx[g] * fx + f.ny[g] * fy) + f.nz[g] * fz;  // glm::dot's order
    outside |= (dot + f.d[g]) < 0.0f;
  }
  return !(outside[0] | outside[1] | outside[2] | outside[3]);
}

bool ReadsMaterialBend(const Material* m) {
  ShaderKind k = m->shader()->kind();
  return k == ShaderKind::Street || k == ShaderKind::Unlit || k == ShaderKind::Particle;
}

// Material properties and globals cannot change while one camera is culled, so each material
// resolves its bend once per pass, not once per renderer.
void ResolveBend(const Material* m, uint64_t pass) {
  static const int qId = PropertyId("_QOffset"), dId = PropertyId("_Dist");
  static const int qfId = PropertyId("_QOffset_Flare"), dfId = PropertyId("_Dist_Flare");
  Material::CullBend& b = m->cullBend;
  b.pass = pass;
  b.bends = true;
  if (ReadsMaterialBend(m)) {
    b.qOffset = m->Resolve(qId);
    b.dist = m->Resolve(dId).x;
  } else if (m->shader()->kind() == ShaderKind::Flare) {
    b.qOffset = m->Resolve(qfId);
    b.dist = m->Resolve(dfId).x;
  } else {
    b.bends = false;
  }
}

Aabb BentViewBox(const Aabb& viewBox, const Material* m, uint64_t pass) {
  if (m->cullBend.pass != pass) ResolveBend(m, pass);
  const Material::CullBend& b = m->cullBend;
  return b.bends ? BendBounds(viewBox, b.qOffset, b.dist) : viewBox;
}

// box.Transformed(view * model): the product's columns, then the moved centre and the
// extents' reach, lane i being row i (the last lane is never read).
Aabb ViewBox(const Aabb& box, const glm::mat4& view, const glm::mat4& model) {
  if (box.IsEmpty()) return box;
  const F4 v0 = Load4(&view[0][0]), v1 = Load4(&view[1][0]), v2 = Load4(&view[2][0]), v3 = Load4(&view[3][0]);
  F4 vm[4];
  for (int j = 0; j < 4; ++j) vm[j] = v0 * model[j][0] + v1 * model[j][1] + v2 * model[j][2] + v3 * model[j][3];
  const glm::vec3 c = box.center(), e = box.extents();
  const F4 moved = (vm[0] * c.x + vm[1] * c.y) + (vm[2] * c.z + vm[3] * 1.0f);
  const F4 reach = ((0.0f + Abs4(vm[0]) * e.x) + Abs4(vm[1]) * e.y) + Abs4(vm[2]) * e.z;
  const F4 lo = moved - reach, hi = moved + reach;
  Aabb out;
  for (int i = 0; i < 3; ++i) {
    out.min[i] = lo[i];
    out.max[i] = hi[i];
  }
  return out;
}

// The camera sits at the view space origin.
float DistanceSqToBox(const Aabb& box) {
  float sq = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float d = std::max({box.min[i], -box.max[i], 0.0f});
    sq += d * d;
  }
  return sq;
}

// ---- lists --------------------------------------------------------------------------------

void CollectRenderers(const CameraView& view, const FrustumLanes& planes, uint32_t mask) {
  RendererState& s = R();
  s.opaque.clear();
  s.transparent.clear();
  s.models.clear();
  if (mask == 0) return;  // the UI's 2D camera: no renderer can pass
  for (MeshRenderer* r : detail::LiveRenderers().items) {
    // The layer first: cameras that draw one layer reject the rest without touching meshes.
    if (!(mask & (1u << (r->gameObject()->layer() & 31)))) continue;
    const Mesh* mesh = r->mesh().get();
    if (!mesh || mesh->indices.empty()) continue;
    const glm::mat4& model = r->transform()->localToWorldMatrix();
    Aabb viewBox = ViewBox(mesh->bounds(), view.view, model);
    const auto& mats = r->sharedMaterials();
    const Material* first = !mats.empty() && mats[0] ? mats[0].get() : Materials::Default().get();
    const Aabb bent = BentViewBox(viewBox, first, s.cullPass);
    if (!BoxInFrustum(planes, bent)) continue;
    r->visibleThisFrame = true;
    ++s.stats.visibleRenderers;
    const float nearSq = DistanceSqToBox(bent);
    auto m = static_cast<uint32_t>(s.models.size());
    s.models.push_back(&model);
    float depth = -viewBox.center().z;
    size_t slots = std::max<size_t>(mats.size(), 1);
    for (size_t i = 0; i < slots; ++i) {
      const Material* mat = i < mats.size() && mats[i] ? mats[i].get() : Materials::Default().get();
      DrawItem item{mat->shader()->kind(), mat, mesh, std::min(static_cast<int>(i), mesh->subMeshCount() - 1), m,
                    depth, nearSq};
      (mat->blendMode() == BlendMode::Opaque ? s.opaque : s.transparent).push_back(item);
    }
  }
}

// Visibility-only frames: the renderers whose objects listen are culled as above, nothing else.
void CullListeners(const CameraView& view, const FrustumLanes& planes, uint32_t mask) {
  RendererState& s = R();
  if (mask == 0) return;
  for (MeshRenderer* r : s.listening) {
    if (r->visibleThisFrame) continue;
    if (!(mask & (1u << (r->gameObject()->layer() & 31)))) continue;
    const Mesh* mesh = r->mesh().get();
    if (!mesh || mesh->indices.empty()) continue;
    Aabb viewBox = ViewBox(mesh->bounds(), view.view, r->transform()->localToWorldMatrix());
    const auto& mats = r->sharedMaterials();
    const Material* first = !mats.empty() && mats[0] ? mats[0].get() : Materials::Default().get();
    if (BoxInFrustum(planes, BentViewBox(viewBox, first, s.cullPass))) r->visibleThisFrame = true;
  }
}

// Runs of one material, mesh and sub-mesh become one instanced batch. `firstInstance` counts
// instances across both lists, whether or not the back end wants their matrices copied.
void Batch(const std::vector<DrawItem>& items, std::vector<InstanceBatch>& out, CameraLists& lists,
           uint32_t& instanceCount) {
  RendererState& s = R();
  const std::vector<const glm::mat4*>& models = s.models;
  const bool copyMatrices = s.backend->UsesInstanceMatrices();
  for (const DrawItem& it : items) {
    if (copyMatrices) lists.instances.push_back(*models[it.model]);
    if (!out.empty()) {
      InstanceBatch& last = out.back();
      if (last.material == it.material && last.mesh == it.mesh && last.subMesh == it.subMesh) {
        ++last.count;
        last.nearestSq = std::min(last.nearestSq, it.nearSq);
        ++instanceCount;
        continue;
      }
    }
    out.push_back({it.mesh, it.material, it.subMesh, instanceCount++, 1, it.nearSq});
  }
}

// Under a software rasterizer the frame is fill-bound: opaque draws go nearest first so the
// depth test rejects hidden pixels before they are shaded. Instances of a batch go nearest
// first too (they are the same mesh and material, so only their order changes), then whole
// batches by their nearest instance. Equal distances keep the shader/material/mesh order, so
// where depths tie the same surface wins as before.
void OrderRunsNearFirst(std::vector<DrawItem>& items) {
  auto sameKey = [](const DrawItem& a, const DrawItem& b) {
    return a.material == b.material && a.mesh == b.mesh && a.subMesh == b.subMesh;
  };
  for (size_t begin = 0; begin < items.size();) {
    size_t end = begin + 1;
    while (end < items.size() && sameKey(items[begin], items[end])) ++end;
    if (end - begin > 1)
      std::sort(items.begin() + static_cast<std::ptrdiff_t>(begin), items.begin() + static_cast<std::ptrdiff_t>(end),
                [](const DrawItem& a, const DrawItem& b) {
                  if (a.nearSq != b.nearSq) return a.nearSq < b.nearSq;
                  return a.model < b.model;
                });
    begin = end;
  }
}

void OrderBatchesNearFirst(std::vector<InstanceBatch>& batches) {
  std::sort(batches.begin(), batches.end(), [](const InstanceBatch& a, const InstanceBatch& b) {
    if (a.nearestSq != b.nearestSq) return a.nearestSq < b.nearestSq;
    return a.firstInstance < b.firstInstance;  // the sorted order, as a stable sort keeps it
  });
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

void CollectFlares(const CameraView& view, const FrustumLanes& planes, uint32_t mask, CameraLists& lists) {
  const Material* mat = DefaultFlareMaterial();
  uint32_t first = static_cast<uint32_t>(lists.billboards.size());
  for (LensFlare* f : detail::LiveFlares().items) {
    if (!(mask & (1u << (f->gameObject()->layer() & 31)))) continue;
    glm::vec3 world = f->transform()->position();
    float half = 0.5f * f->size * std::max(f->brightness, 0.0f);
    glm::vec3 center = glm::vec3(view.view * glm::vec4(world, 1.0f));
    Aabb box{center - glm::vec3(half), center + glm::vec3(half)};
    if (!BoxInFrustum(planes, BentViewBox(box, mat, R().cullPass))) continue;
    f->seenThisFrame = true;
    float strength = std::max(f->brightness, 0.0f) * f->fade();
    if (strength <= 0.0f) continue;
    PushQuad(lists.billboards, world, f->size * std::max(f->brightness, 0.0f), f->color * glm::vec4(glm::vec3(f->fade()), 1.0f));
  }
  uint32_t count = static_cast<uint32_t>(lists.billboards.size()) - first;
  if (count > 0) lists.flares.push_back({mat, first, count});
}

// Sorts by shader kind, material, mesh and sub-mesh, exactly as std::sort of the items would
// (ties keep the places std::sort gives them): the indices go through the same algorithm.
void SortOpaque(std::vector<DrawItem>& items, SortMemo& memo) {
  std::vector<SortKey>& keys = memo.scratch;
  keys.clear();
  for (const DrawItem& it : items) keys.push_back({it.kind, it.material, it.mesh, it.subMesh});
  if (keys != memo.keys) {
    std::swap(memo.keys, keys);
    memo.order.resize(memo.keys.size());
    for (uint32_t i = 0; i < memo.order.size(); ++i) memo.order[i] = i;
    const std::vector<SortKey>& k = memo.keys;
    std::sort(memo.order.begin(), memo.order.end(), [&k](uint32_t a, uint32_t b) { return k[a] < k[b]; });
  }
  std::vector<DrawItem>& sorted = R().sortScratch;
  sorted.clear();
  for (uint32_t i : memo.order) sorted.push_back(items[i]);
  std::swap(items, sorted);
}

void BuildLists(const CameraView& view, size_t cameraIndex) {
  RendererState& s = R();
  CameraLists& lists = s.lists;
  lists.Clear();
  ++s.cullPass;
  Plane frustum[6];
  FrustumPlanes(view.proj, frustum);
  const FrustumLanes planes = ToLanes(frustum);
  uint32_t mask = view.camera->cullingMask;
  if (VisibilityOnlyFrame()) {
    CullListeners(view, planes, mask);
    return;
  }
  CollectRenderers(view, planes, mask);
  SortOpaque(s.opaque, s.sortMemos[std::min<size_t>(cameraIndex, kSortMemos - 1)]);
  std::stable_sort(s.transparent.begin(), s.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  OrderRunsNearFirst(s.opaque);
  uint32_t instanceCount = 0;
  Batch(s.opaque, lists.opaque, lists, instanceCount);
  OrderBatchesNearFirst(lists.opaque);
  Batch(s.transparent, lists.transparent, lists, instanceCount);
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

  RendererState& s = R();
  std::vector<Ref<MeshRenderer>>& changed = s.changed;
  // Visibility-only frames test only the renderers of listening objects; the others keep their
  // flag (nobody hears of it).
  const std::vector<MeshRenderer*>& tested = VisibilityOnlyFrame() ? s.listening : detail::LiveRenderers().items;
  for (MeshRenderer* r : tested)
    if (r->live() && r->visibleThisFrame != r->isVisible()) {
      r->SetVisibleFlag(r->visibleThisFrame);
      changed.emplace_back(r);
    }
  struct Release {
    std::vector<Ref<MeshRenderer>>& list;
    ~Release() { list.clear(); }
  } release{changed};
  for (auto& ref : changed)
    if (MeshRenderer* r = ref.get()) Deliver(r->gameObject(), r->isVisible());
}

void DrawCameras() {
  RendererState& s = R();
  // Kept for its capacity. An insertion sort is stable like std::stable_sort, without its
  // buffer, and there are only a few cameras.
  static std::vector<Ref<Camera>> cameras;
  cameras.assign(detail::LiveCameras().items.begin(), detail::LiveCameras().items.end());
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
  struct Release {
    ~Release() { cameras.clear(); }
  } release;
  size_t cameraIndex = 0;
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
    BuildLists(view, cameraIndex++);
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

const detail::CameraLists& detail::LastCameraLists() { return R().lists; }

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
  if (VisibilityOnlyFrame()) {
    s.listening.clear();
    for (MeshRenderer* r : detail::LiveRenderers().items)
      if (r->gameObject()->visibilityListeners() > 0) {
        r->visibleThisFrame = false;
        s.listening.push_back(r);
      }
  } else {
    for (MeshRenderer* r : detail::LiveRenderers().items) r->visibleThisFrame = false;
  }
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

void Renderer::SetVisibilityOnly(bool on) { R().visibilityOnly = on; }
bool Renderer::visibilityOnly() {
  const RendererState& s = R();
  return s.visibilityOnly && (!s.backend || s.backend->kind() == Backend::Null);
}

void Renderer::RequestScreenshot(const std::string& path) { R().screenshotPath = path; }
bool Renderer::screenshotPending() { return !R().screenshotPath.empty(); }
const RenderStats& Renderer::stats() { return R().stats; }

glm::ivec2 Renderer::screenSize() {
  if (R().backend) return R().backend->ScreenSize();
  return {Platform::ScreenWidth(), Platform::ScreenHeight()};
}

}  // namespace engine
