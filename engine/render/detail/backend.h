// What a render back end provides. The renderer core (renderer.cpp) culls, sorts and batches;
// a back end only turns the lists of one camera into pixels. A port implements this interface
// (the null back end is the minimal one) and adds its factory to Renderer::Install.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine::detail {

// One instanced draw: `count` model matrices from `firstInstance` of CameraLists::instances.
struct InstanceBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  int subMesh = 0;
  uint32_t firstInstance = 0;
  uint32_t count = 0;
  float nearestSq = 0.0f;  // squared camera distance of the nearest instance's bounds
};

// A corner of a camera-facing quad (flare or particle); the back end faces it to the camera.
struct BillboardVertex {
  glm::vec3 center;  // world
  glm::vec2 corner;  // -1..1
  float size;        // world units across
  glm::vec4 color;
};

struct BillboardBatch {
  const Material* material = nullptr;
  uint32_t firstVertex = 0;  // 6 vertices (two triangles) per quad
  uint32_t vertexCount = 0;
};

struct CameraView {
  Camera* camera = nullptr;
  glm::mat4 view{1.0f};
  glm::mat4 proj{1.0f};
  glm::ivec4 pixelRect{0};  // x, y, w, h
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 background{0.0f};
  const Material* skybox = nullptr;  // when clearing with Skybox
  bool blur = false;
};

struct CameraLists {
  std::vector<glm::mat4> instances;  // left empty for back ends that do not use them
  std::vector<InstanceBatch> opaque;       // nearest first, then by shader, material, mesh
  std::vector<InstanceBatch> transparent;  // back to front
  std::vector<BillboardVertex> billboards;
  std::vector<BillboardBatch> particles;
  std::vector<BillboardBatch> flares;
  void Clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    billboards.clear();
    particles.clear();
    flares.clear();
  }
};

struct CanvasBatch {
  const Texture* texture = nullptr;  // null: white
  const Texture* mask = nullptr;
  glm::vec4 maskRect{0.0f};
  bool clipped = false;
  glm::vec4 clip{0.0f};
  const CanvasVertex* vertices = nullptr;
  size_t count = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Renderer::Backend kind() const = 0;
  // Whether DrawCamera reads CameraLists::instances (the null back end only counts batches).
  virtual bool UsesInstanceMatrices() const { return true; }
  virtual glm::ivec2 ScreenSize() = 0;
  virtual void BeginFrame() = 0;
  // Clear, skybox, opaque, transparent, particles, flares, then the blur when asked.
  virtual void DrawCamera(const CameraView& view, const CameraLists& lists, RenderStats& stats) = 0;
  virtual void BeginCanvas(const CameraView& view) = 0;
  virtual void DrawCanvas(const CanvasBatch& batch, RenderStats& stats) = 0;
  virtual void EndCanvas() = 0;
  // Writes the finished frame to a PNG when a path is given; false when it could not.
  virtual bool EndFrame(const std::string& screenshotPath) = 0;
};

std::unique_ptr<Backend> CreateNullBackend();

// The lists the last camera of the last frame drew (tests read their order).
const CameraLists& LastCameraLists();
std::unique_ptr<Backend> CreateGlBackend();  // null without a current GL 3.3 context

// Canvas session, opened by the core around each onPostRender.
void CanvasBegin(Backend* backend, const CameraView& view, RenderStats* stats);
void CanvasEnd();
void CanvasResetFrame();

}  // namespace engine::detail
