// The OpenGL 3.3 core back end (through libepoxy). Meshes are drawn instanced, one draw per
// material + mesh batch; textures and meshes upload lazily when their version changes.
// Needs the window's context current (Window::Open). Screenshots go through stb_image_write.
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/detail/backend.h"
#include "engine/render/detail/gl_shaders.h"
#include "engine/render/render_settings.h"

namespace engine::detail {

namespace {

// Tunables.
constexpr int kBlurDownsample = 4;       // blur works at 1/4 of the camera's size
constexpr int kBlurIterations = 2;       // horizontal + vertical passes
constexpr float kFlarePull = 0.5f;       // flares move this many sizes toward the camera

uint64_t g_generation = 0;  // bumped by every GL back end made; 0 means none is live
// True while a GL back end is alive. ReleaseGpu queues a handle for deletion only while this
// holds; otherwise it just forgets the handle.
bool g_live = false;
// Handles waiting for FlushDeletes, stored by value so that the texture or mesh that owned them
// may already be gone. The list is built on first use, whichever caller comes first.
std::vector<std::pair<GpuKind, GpuHandle>>& PendingDeletes() {
  static std::vector<std::pair<GpuKind, GpuHandle>> list;
  return list;
}

// ---- programs ----------------------------------------------------------------------------

struct Program {
  GLuint id = 0;
  std::map<std::string, GLint> locations;
  // Remembers each location, including the -1 GL returns for a uniform the program does not have.
  // glUniform calls ignore -1, so callers can set the same uniforms on every variant, even those a
  // define has removed.
  GLint Loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    locations.emplace(name, loc);
    return loc;
  }
};

// Returns the shader object even when it did not compile. The driver's message, cut to the buffer
// size, goes to the error log, and the link that follows fails and reports under the same label.
GLuint CompileStage(GLenum type, const std::string& source, const char* label) {
  GLuint shader = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(Str("render: shader ", label, " did not compile: ", log));
  }
  return shader;
}

// Builds one program variant from two stage sources. GLSL requires #version ahead of any other
// code, so the defines go between it and the source, and both stages see the same defines.
GLuint Link(const std::string& defines, const char* vs, const std::string& fs, const char* label) {
  std::string head = "#version 330 core\n" + defines;
  GLuint v = CompileStage(GL_VERTEX_SHADER, head + vs, label);
  GLuint f = CompileStage(GL_FRAGMENT_SHADER, head + fs, label);
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader still attached to a program is only marked here; GL frees it when the program is
  // deleted, so no shader names have to be kept.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(Str("render: shader ", label, " did not link: ", log));
  }
  return p;
}

// An offscreen framebuffer with a colour texture and, if asked for, a depth renderbuffer. Name 0
// means not created, which EnsureTarget and DeleteTarget rely on; w and h are the size it was made
// with.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
};

// Draws one frame at a time: BeginFrame, then DrawCamera for each camera, with a BeginCanvas,
// DrawCanvas, EndCanvas session where the UI draws, then EndFrame. Programs, textures and meshes
// are created on first use and kept. GL state carries over from call to call, so each method sets
// what it needs and puts back what the next one expects, above all the scissor test and the depth
// mask.
class GlBackend : public Backend {
 public:
  // Takes a new generation number, so handles made under an earlier back end no longer match and
  // are created again. A vertex array remembers the buffer bound when each attribute pointer is
  // set, so the buffer is bound first; later refills reuse the same buffer name and the layouts
  // stay valid.
  GlBackend() {
    g_generation += 1;
    generation_ = g_generation;
    g_live = true;
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &billboardVbo_);
    glGenVertexArrays(1, &billboardVao_);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    const GLsizei stride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BillboardVertex, center));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BillboardVertex, corner));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BillboardVertex, size));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BillboardVertex, color));

    glGenBuffers(1, &canvasVbo_);
    glGenVertexArrays(1, &canvasVao_);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    const GLsizei cstride = sizeof(CanvasVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cstride, (void*)offsetof(CanvasVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cstride, (void*)offsetof(CanvasVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cstride, (void*)offsetof(CanvasVertex, color));

    // The core profile does not draw without a vertex array bound. The blur passes read no
    // attributes, so they bind this one.
    glGenVertexArrays(1, &emptyVao_);
    BuildSky();
    glBindVertexArray(0);
  }

  // Clearing g_live first means that textures and meshes released from now on are no longer
  // queued. What was queued before is deleted here, as no later frame of this back end will do it.
  ~GlBackend() override {
    g_live = false;
    // With the window gone the context took every GL object with it.
    if (!Window::IsOpen()) return;
    FlushDeletes();
    for (auto& [key, p] : programs_) glDeleteProgram(p.id);
    GLuint buffers[] = {instanceVbo_, billboardVbo_, canvasVbo_, skyVbo_};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {billboardVao_, canvasVao_, emptyVao_, skyVao_};
    glDeleteVertexArrays(4, vaos);
    for (Target* t : {&blurScene_, &blurA_, &blurB_}) DeleteTarget(*t);
  }

  Renderer::Backend kind() const override { return Renderer::Backend::OpenGL; }
  glm::ivec2 ScreenSize() override { return {Window::width(), Window::height()}; }

  // glClear obeys the scissor test and the depth and colour masks, so all three are reset before
  // it; a leftover scissor would leave old pixels in part of the window. Queued deletions run here
  // because the context is current. The size is kept for WriteScreenshot.
  void BeginFrame() override {
    FlushDeletes();
    screen_ = ScreenSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen_.x, screen_.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Nothing may show through where no camera draws.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW);  // see mesh.h: front faces run clockwise on screen
    glCullFace(GL_BACK);
  }

  // Draws solid things first with depth writes on, then the sky, then blended things with depth
  // writes off, and last the blur. With blur on, everything goes to an offscreen target that
  // BlurToScreen copies back; otherwise it goes straight to the window. The lists are drawn in the
  // order given, so their sorting decides how transparent surfaces cover each other.
  void DrawCamera(const CameraView& view, const CameraLists& lists, RenderStats& stats) override {
    stats_ = &stats;
    glm::ivec4 rect = view.pixelRect;
    if (view.blur) {
      // The target holds just the camera's rectangle, moved to the origin: a camera at (640, 0) of
      // size 640 x 720 draws to (0, 0) here, and BlurToScreen puts it back at x = 640.
      EnsureTarget(blurScene_, rect.z, rect.w, true);
      if (view.clearFlags == CameraClearFlags::Depth || view.clearFlags == CameraClearFlags::Nothing) {
        // Blur what lies under this camera too: start from the screen's current pixels.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blurScene_.fbo);
        // Source and destination have the same size, so GL_NEAREST copies pixel for pixel. The
        // scissor test would cut a blit too, but it is still off at this point.
        glBlitFramebuffer(rect.x, rect.y, rect.x + rect.z, rect.y + rect.w, 0, 0, rect.z, rect.w,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
      }
      glBindFramebuffer(GL_FRAMEBUFFER, blurScene_.fbo);
      glViewport(0, 0, rect.z, rect.w);
      glScissor(0, 0, rect.z, rect.w);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(rect.x, rect.y, rect.z, rect.w);
      glScissor(rect.x, rect.y, rect.z, rect.w);
    }
    // Has to be on before Clear, since the viewport does not limit glClear; without the scissor a
    // camera covering half the window would wipe the other half.
    glEnable(GL_SCISSOR_TEST);
    Clear(view);

    view_ = &view;
    UploadInstances(lists);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawBatches(lists.opaque);
    // Drawn after the opaque batches so that the depth test rejects sky pixels already covered.
    // This goes by the skybox pointer alone; when it is null the cleared background stays visible.
    if (view.skybox) DrawSky(*view.skybox);

    // Blended surfaces are still tested against opaque depth but do not write their own, so one of
    // them cannot hide another drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    DrawBatches(lists.transparent);
    // Billboards are turned to the camera by the shader, so their winding is not relied on.
    glDisable(GL_CULL_FACE);
    if (!lists.billboards.empty()) {
      glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
      // Particles and flares share this one upload; each batch picks its part by firstVertex.
      glBufferData(GL_ARRAY_BUFFER, lists.billboards.size() * sizeof(BillboardVertex), lists.billboards.data(),
                   GL_STREAM_DRAW);
      DrawBillboards(lists.particles, false);
      DrawBillboards(lists.flares, true);
    }
    // Must be on again before the next camera, whose Clear runs before it sets the mask itself:
    // with depth writes off, glClear leaves the depth buffer as it was.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Runs with blending off, so the blurred image replaces the pixels of the rectangle instead of
    // mixing with them.
    if (view.blur) BlurToScreen(rect);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    view_ = nullptr;
  }

  void BeginCanvas(const CameraView& view) override {
    canvasRect_ = view.pixelRect;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(canvasRect_.x, canvasRect_.y, canvasRect_.z, canvasRect_.w);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour uses straight alpha. Alpha has its own factors so that an opaque target stays opaque:
    // source 0.5 over 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
  }

  void DrawCanvas(const CanvasBatch& batch, RenderStats& stats) override {
    Program& p = GetProgram(batch.mask ? "canvas-masked" : "canvas");
    glUseProgram(p.id);
    glUniform2f(p.Loc("uSize"), static_cast<float>(canvasRect_.z), static_cast<float>(canvasRect_.w));
    glUniform1i(p.Loc("uTex"), 0);
    // White stands in for a missing texture, so plain coloured triangles need no program of their
    // own.
    BindTexture(0, batch.texture ? batch.texture : Texture::White().get());
    if (batch.mask) {
      glUniform1i(p.Loc("uMask"), 1);
      glUniform4fv(p.Loc("uMaskRect"), 1, &batch.maskRect.x);
      BindTexture(1, batch.mask);
    }
    glm::ivec4 r = canvasRect_;
    if (batch.clipped) {
      // The clip is relative to the camera's rectangle and is rounded outwards, so partly covered
      // pixels are kept. With r.x = 100, clip.x = 10.4 and clip width 20.2, x0 is 110 and x1 is
      // 100 + ceil(30.6) = 131. The result is also held inside the camera's rectangle.
      int x0 = std::max(r.x, r.x + static_cast<int>(std::floor(batch.clip.x)));
      int y0 = std::max(r.y, r.y + static_cast<int>(std::floor(batch.clip.y)));
      int x1 = std::min(r.x + r.z, r.x + static_cast<int>(std::ceil(batch.clip.x + batch.clip.z)));
      int y1 = std::min(r.y + r.w, r.y + static_cast<int>(std::ceil(batch.clip.y + batch.clip.w)));
      // A clip wholly outside gives a negative size, which glScissor refuses with an error,
      // leaving the previous rectangle in force. Zero makes the draw touch no pixels.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glScissor(r.x, r.y, r.z, r.w);
    }
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    // glBufferData copies the vertices before it returns, so the canvas can clear its pending list
    // right after this call.
    glBufferData(GL_ARRAY_BUFFER, batch.count * sizeof(CanvasVertex), batch.vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.count / 3);
  }

  void EndCanvas() override {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
  }

  bool EndFrame(const std::string& screenshotPath) override {
    // No path means nothing to write, which counts as success. A screenshot reads the back buffer,
    // so this has to be called before the window swaps its buffers.
    if (screenshotPath.empty()) return true;
    return WriteScreenshot(screenshotPath);
  }

  uint64_t generation() const { return generation_; }

 private:
  // ---- resources -------------------------------------------------------------------------

  Program& GetProgram(const std::string& key) {
    // Builds a program the first time its key is asked for. One that failed to build is stored
    // too, so its error is not logged again on every draw. Map entries do not move when others are
    // added, so the returned reference stays valid and DrawBatches can compare addresses.
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second;
    Program p;
    using namespace glsl;
    std::string fogAndMesh = std::string(kFogFunction) + kMeshFragment;
    if (key.rfind("street", 0) == 0 || key.rfind("unlit", 0) == 0) {
      // "street" or "unlit", then "-tex" when textured, then "-f" and the fog mode.
      const bool lit = key[0] == 's';
      // The fog mode must be a single digit at the very end of the key: "street-tex-f2" gives
      // FOG_MODE 2 with LIT and TEXTURED.
      std::string defines = std::string("#define FOG_MODE ") + key.back() + "\n";
      if (lit) defines += "#define LIT\n";
      if (key.find("-tex") != std::string::npos) defines += "#define TEXTURED\n";
      p.id = Link(defines, kMeshVertex, fogAndMesh, lit ? "street" : "unlit");
    } else if (key.rfind("sky", 0) == 0) {
      // "sky", '6' (a face image each) or '1' (one for all), then 'd' (day image, tinted for
      // night), 'm' (day and night images mixed) or 'n' (night image only).
      std::string defines;
      // The positions are fixed by DrawSky: "sky6m" gives SIX_FACES and NIGHT_TEX, while "sky1d"
      // gives no defines at all.
      if (key[3] == '6') defines += "#define SIX_FACES\n";
      if (key[4] == 'm') defines += "#define NIGHT_TEX\n";
      if (key[4] == 'n') defines += "#define NIGHT_ONLY\n";
      p.id = Link(defines, kSkyVertex, kSkyFragment, "sky");
    }
    else if (key == "particle") p.id = Link("", kBillboardVertex, kBillboardFragment, "particle");
    else if (key == "particle-tex") p.id = Link("#define TEXTURED\n", kBillboardVertex, kBillboardFragment, "particle");
    else if (key == "flare") p.id = Link("#define FLARE\n", kBillboardVertex, kBillboardFragment, "flare");
    else if (key == "canvas") p.id = Link("", kCanvasVertex, kCanvasFragment, "canvas");
    else if (key == "canvas-masked") p.id = Link("#define MASKED\n", kCanvasVertex, kCanvasFragment, "canvas");
    else p.id = Link("", kFullscreenVertex, kBlurFragment, "blur");
    return programs_.emplace(key, std::move(p)).first->second;
  }

  // Binds the texture to a unit, creating its GL object when it has none from this back end and
  // sending the pixels when version() differs from what was last sent. The unit stays active
  // afterwards.
  void BindTexture(int unit, const Texture* t) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (t->gpu.generation != generation_ || t->gpu.ids[0] == 0) {
      t->gpu = GpuHandle();
      glGenTextures(1, &t->gpu.ids[0]);
      t->gpu.generation = generation_;
    }
    glBindTexture(GL_TEXTURE_2D, t->gpu.ids[0]);
    if (t->gpu.uploadedVersion == t->version()) return;
    t->gpu.uploadedVersion = t->version();
    // Rows are taken as tightly packed, with no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    bool linear = t->filter() == TextureFilter::Bilinear;
    // Mipmaps need both bilinear filtering and repeat wrapping; a clamped or point-filtered
    // texture has just its full-size image. The minifying filter below must agree, as a mipmap
    // filter without mipmaps makes the texture unusable for sampling.
    bool mips = linear && t->wrap() == TextureWrap::Repeat;  // tiled world textures shimmer without them
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mips ? GL_LINEAR_MIPMAP_LINEAR : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }

  // Leaves the mesh's vertex array bound, which DrawBatches needs for the instance attributes and
  // the draw. ids[0] is the vertex array, ids[1] the vertex buffer and ids[2] the index buffer;
  // FlushDeletes relies on the same order.
  void BindMesh(const Mesh* mesh) {
    GpuHandle& g = mesh->gpu;
    if (g.generation != generation_ || g.ids[0] == 0) {
      g = GpuHandle();
      glGenVertexArrays(1, &g.ids[0]);
      glGenBuffers(2, &g.ids[1]);
      g.generation = generation_;
    }
    glBindVertexArray(g.ids[0]);
    if (g.uploadedVersion == mesh->version()) return;
    g.uploadedVersion = mesh->version();
    size_t n = mesh->positions.size();
    // Interleaves 12 floats per vertex: position at 0, normal at 3, colour at 6 and uv at 10.
    // Normals, colours and uvs are read at every index of positions, so each array must be at
    // least as long.
    std::vector<float> data(n * 12);
    for (size_t i = 0; i < n; ++i) {
      float* v = &data[i * 12];
      std::memcpy(v, &mesh->positions[i], 12);
      std::memcpy(v + 3, &mesh->normals[i], 12);
      std::memcpy(v + 6, &mesh->colors[i], 16);
      std::memcpy(v + 10, &mesh->uvs[i], 8);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.ids[1]);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // that array is bound; draws then find it without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ids[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh->indices.size() * 4, mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 4, 2};
    const int offsets[4] = {0, 3, 6, 10};
    for (int a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, (void*)(offsets[a] * sizeof(float)));
    }
    // Attributes 4 to 7 are the four columns of the model matrix and advance once per instance,
    // not per vertex. Their pointers are set for each batch in DrawBatches.
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(4 + c);
      glVertexAttribDivisor(4 + c, 1);
    }
  }

  void FlushDeletes() {
    for (auto& [kind, h] : PendingDeletes()) {
      // A handle from an earlier back end may carry a number that now belongs to a different
      // object, so it is dropped without a GL call.
      if (h.generation != generation_) continue;
      if (kind == GpuKind::Texture) {
        glDeleteTextures(1, &h.ids[0]);
      } else {
        glDeleteVertexArrays(1, &h.ids[0]);
        glDeleteBuffers(2, &h.ids[1]);
      }
    }
    PendingDeletes().clear();
  }

  // Makes the target again when its size changes and otherwise keeps it. withDepth is not part of
  // that check, so a given target must be asked for with the same value each time, as blurScene_,
  // blurA_ and blurB_ are. Creating one leaves its framebuffer bound, so callers bind what they
  // need afterwards.
  void EnsureTarget(Target& t, int w, int h, bool withDepth) {
    // A framebuffer with a zero-sized attachment is incomplete, so an empty camera rectangle still
    // gets one pixel.
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (t.fbo && t.w == w && t.h == h) return;
    DeleteTarget(t);
    t.w = w;
    t.h = h;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, which this texture does not have. Linear
    // filtering also smooths the shrinking and enlarging, and clamping stops samples past an edge
    // from picking up the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::ErrorOnce("gl:fbo", "render: blur target is incomplete; blur shows garbage");
  }

  static void DeleteTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroed names and size make the next EnsureTarget build the target afresh.
    t = Target();
  }

  // ---- drawing ---------------------------------------------------------------------------

  void Clear(const CameraView& view) {
    // Relies on the scissor DrawCamera has set, which keeps the clear inside the camera's
    // rectangle. The skybox case also fills in the background colour, because there may be no sky
    // material.
    switch (view.clearFlags) {
      case CameraClearFlags::Skybox:
      case CameraClearFlags::SolidColor:
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Nothing:
        break;
    }
  }

  void UploadInstances(const CameraLists& lists) {
    if (lists.instances.empty()) return;
    // One buffer holds the matrices of all the camera's batches, opaque and transparent;
    // DrawBatches points each batch at its own part.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, lists.instances.size() * sizeof(glm::mat4), lists.instances.data(),
                 GL_STREAM_DRAW);
  }

  // 0 off, 1 linear, 2 exponential, 3 exponential squared: the FOG_MODE of the mesh programs.
  static int FogModeIndex() {
    return !RenderSettings::fog                             ? 0
           : RenderSettings::fogMode == FogMode::Linear      ? 1
           : RenderSettings::fogMode == FogMode::Exponential ? 2
                                                             : 3;
  }

  // Sets what is the same for every mesh of the camera. Uniform values belong to a program, so
  // DrawBatches calls this each time it switches to another one. view_ must be set.
  void SetFrameUniforms(Program& p) {
    glUniformMatrix4fv(p.Loc("uView"), 1, GL_FALSE, &view_->view[0][0]);
    glUniformMatrix4fv(p.Loc("uProj"), 1, GL_FALSE, &view_->proj[0][0]);
    // Normalizing a zero vector would give NaN and spoil the lighting, so a direction of almost no
    // length becomes straight down.
    glm::vec3 sun = glm::length(RenderSettings::sunDirection) > 1e-6f ? glm::normalize(RenderSettings::sunDirection)
                                                                         : glm::vec3(0, -1, 0);
    glm::vec3 sunColor = glm::vec3(RenderSettings::sunColor) * RenderSettings::sunIntensity;
    glUniform3fv(p.Loc("uSunDir"), 1, &sun.x);
    glUniform3fv(p.Loc("uSunColor"), 1, &sunColor.x);
    glm::vec3 ambient(RenderSettings::ambientLight);
    glUniform3fv(p.Loc("uAmbient"), 1, &ambient.x);
    glm::vec4 fogColor = RenderSettings::fogColor();
    glUniform4fv(p.Loc("uFogColor"), 1, &fogColor.x);
    const float mode = static_cast<float>(FogModeIndex());
    glm::vec4 fog(mode, RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    glUniform4fv(p.Loc("uFog"), 1, &fog.x);
  }

  void SetMeshMaterial(Program& p, const Material& m) {
    static const int idColor = PropertyId("_Color"), idBright = PropertyId("_Brightness");
    static const int idQ = PropertyId("_QOffset"), idDist = PropertyId("_Dist");
    static const int idTiling = PropertyId("_TexTiling"), idOffset = PropertyId("_TexOffset");
    static const int idMain = PropertyId("_MainTex");
    glm::vec4 color = m.Resolve(idColor), q = m.Resolve(idQ);
    glUniform4fv(p.Loc("_Color"), 1, &color.x);
    glUniform1f(p.Loc("_Brightness"), m.Resolve(idBright).x);
    glUniform4fv(p.Loc("_QOffset"), 1, &q.x);
    glUniform1f(p.Loc("_Dist"), m.Resolve(idDist).x);
    // Unset tiling follows the texture's own scale and offset, so either way of setting it works once.
    const Material::TextureSlot* main = m.FindTexture(idMain);
    glm::vec4 tiling, offset;
    // The material's own value wins, then a global one, then the texture slot's scale, and 1 when
    // there is no slot. The offset below follows the same order and ends at 0.
    if (!m.Find(idTiling, &tiling))
      tiling = Shader::HasGlobal(idTiling) ? Shader::GlobalValue(idTiling)
                                           : glm::vec4(main ? main->scale : glm::vec2(1.0f), 0, 0);
    if (!m.Find(idOffset, &offset))
      offset = Shader::HasGlobal(idOffset) ? Shader::GlobalValue(idOffset)
                                           : glm::vec4(main ? main->offset : glm::vec2(0.0f), 0, 0);
    glUniform4fv(p.Loc("_TexTiling"), 1, &tiling.x);
    glUniform4fv(p.Loc("_TexOffset"), 1, &offset.x);
    if (main && main->texture) {
      glUniform1i(p.Loc("_MainTex"), 0);
      BindTexture(0, main->texture.get());
    }
  }

  // With source colour 0.8, alpha 0.5 and 0.4 on the target, additive gives 0.4 + 0.4 = 0.8 and
  // the other gives 0.4 + 0.4 * 0.5 = 0.6. Additive leaves the target's alpha as it is.
  void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  // Draws each batch with one instanced call and skips program and material changes when
  // neighbours share them, so the order of the list decides how much is saved. UploadInstances
  // must have filled the instance buffer.
  void DrawBatches(const std::vector<InstanceBatch>& batches) {
    static const int idMain = PropertyId("_MainTex");
    const Program* current = nullptr;
    const Material* currentMaterial = nullptr;
    for (const InstanceBatch& b : batches) {
      const Material& m = *b.material;
      const Material::TextureSlot* main = m.FindTexture(idMain);
      bool textured = main && main->texture;
      bool lit = m.shader()->kind() == ShaderKind::Street;
      // The longest key, "street-tex-f3", takes 14 bytes with its terminator, so a longer name
      // needs a larger buffer.
      char key[16];
      std::snprintf(key, sizeof key, "%s%s-f%d", lit ? "street" : "unlit", textured ? "-tex" : "", FogModeIndex());
      Program& p = GetProgram(key);
      if (&p != current) {
        glUseProgram(p.id);
        SetFrameUniforms(p);
        current = &p;
        // The new program has not been given this material's uniforms yet, so they must be set
        // even if the material stays the same.
        currentMaterial = nullptr;
      }
      if (&m != currentMaterial) {
        SetMeshMaterial(p, m);
        // Opaque batches are drawn with blending disabled, so their blend factors do not matter.
        if (m.blendMode() != BlendMode::Opaque) SetBlend(m.blendMode());
        currentMaterial = &m;
      }
      BindMesh(b.mesh);
      // BindMesh may have left the mesh's vertex buffer bound, and the pointers below take
      // whichever buffer is bound. They are set again per batch because GL 3.3 has no base
      // instance: with firstInstance 3, column 2 starts at byte 3 * 64 + 2 * 16 = 224.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              (void*)(b.firstInstance * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
      SubMesh sub = b.mesh->subMesh(b.subMesh);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                              (void*)(sub.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(b.count));
      ++stats_->drawCalls;
      // 300 indices drawn for 5 instances count as 500 triangles.
      stats_->triangles += static_cast<int>(sub.indexCount / 3 * b.count);
    }
  }

  // Draws particles or flares from the shared billboard buffer, one call per batch. Flares ignore
  // the material's texture, read their own pair of bend properties, are pulled toward the camera
  // and blend additively whatever the material says; particles follow the material in all of this.
  void DrawBillboards(const std::vector<BillboardBatch>& batches, bool flare) {
    static const int idMain = PropertyId("_MainTex"), idColor = PropertyId("_Color");
    static const int idQ = PropertyId("_QOffset"), idDist = PropertyId("_Dist");
    static const int idQf = PropertyId("_QOffset_Flare"), idDistF = PropertyId("_Dist_Flare");
    glBindVertexArray(billboardVao_);
    for (const BillboardBatch& b : batches) {
      const Material& m = *b.material;
      const Material::TextureSlot* main = flare ? nullptr : m.FindTexture(idMain);
      bool textured = main && main->texture;
      Program& p = GetProgram(flare ? "flare" : (textured ? "particle-tex" : "particle"));
      glUseProgram(p.id);
      glUniformMatrix4fv(p.Loc("uView"), 1, GL_FALSE, &view_->view[0][0]);
      glUniformMatrix4fv(p.Loc("uProj"), 1, GL_FALSE, &view_->proj[0][0]);
      glm::vec4 q = m.Resolve(flare ? idQf : idQ), color = m.Resolve(idColor);
      glUniform4fv(p.Loc("uBendQ"), 1, &q.x);
      glUniform1f(p.Loc("uBendD"), m.Resolve(flare ? idDistF : idDist).x);
      glUniform1f(p.Loc("uPull"), flare ? kFlarePull : 0.0f);
      glUniform4fv(p.Loc("_Color"), 1, &color.x);
      if (textured) {
        glUniform1i(p.Loc("_MainTex"), 0);
        BindTexture(0, main->texture.get());
      }
      SetBlend(flare ? BlendMode::Additive : m.blendMode());
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
      ++stats_->drawCalls;
      stats_->triangles += static_cast<int>(b.vertexCount / 3);
    }
  }

  // Builds a cube from -1 to 1 as 36 vertices, six for each face. Every vertex carries its face
  // number as a float, so one draw covers all six images.
  void BuildSky() {
    // Faces in the order of the sampler units: front +z, back -z, left -x, right +x, up +y, down -y.
    struct V {
      float x, y, z, u, v, face;
    };
    std::vector<V> verts;
    auto face = [&](int f, glm::vec3 origin, glm::vec3 right, glm::vec3 up) {
      // Corners run bottom left, bottom right, top right, top left as the viewer sees them. For
      // the front face the first is (-1, -1, 1) with uv (0, 0); the two triangles share the
      // diagonal from corner 0 to corner 2.
      glm::vec3 c[4] = {origin - right - up, origin + right - up, origin + right + up, origin - right + up};
      const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int i : {0, 1, 2, 0, 2, 3}) verts.push_back({c[i].x, c[i].y, c[i].z, uv[i][0], uv[i][1], float(f)});
    };
    // Seen from inside: "right" is the viewer's right when facing the face.
    face(0, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    face(1, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    face(2, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    face(3, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    face(4, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    face(5, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(V), verts.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(V), (void*)(5 * sizeof(float)));
    skyVertexCount_ = static_cast<int>(verts.size());
  }

  // Chooses the cheapest sky program that fits the material, then draws the cube behind what the
  // opaque batches left. It changes the depth and culling state and sets the depth function and
  // culling back, but leaves depth writes off, as DrawCamera's next step wants.
  void DrawSky(const Material& m) {
    static const std::array<int, 6> faces = {PropertyId("_FrontTex"), PropertyId("_BackTex"), PropertyId("_LeftTex"),
                                             PropertyId("_RightTex"), PropertyId("_UpTex"),   PropertyId("_DownTex")};
    static const int idTint = PropertyId("_Tint"), idNight = PropertyId("_NightTint"), idBlend = PropertyId("_Blend");
    static const int idFull = PropertyId("_BlendFull"), idFlash = PropertyId("_Flash"), idNightTex = PropertyId("_NightTex");
    const Material::TextureSlot* nightSlot = m.FindTexture(idNightTex);
    const bool hasNight = nightSlot && nightSlot->texture;
    const Material::TextureSlot* first = m.FindTexture(faces[0]);
    // True when all six faces hold the very same texture object, so one fetch will do. A missing
    // face makes it false, and white is then bound for that face.
    bool oneFace = first && first->texture;
    for (int i = 1; i < 6 && oneFace; ++i) {
      const Material::TextureSlot* slot = m.FindTexture(faces[i]);
      oneFace = slot && slot->texture == first->texture;
    }
    // The same blend the shader works out: at 0 or 1 one image alone gives the colour, so the
    // other is not fetched (fetches are most of the sky's cost under a software rasterizer).
    const float blend = m.Resolve(idBlend).x, full = m.Resolve(idFull).x;
    // With blend 0.25 and full 0.5 this is 0.5, so both images are mixed ('m'); at blend 0.5 it
    // reaches 1 and night alone is used ('n'). The lower limit on full avoids dividing by zero.
    const float mixT = std::clamp(blend / std::max(full, 1e-4f), 0.0f, 1.0f);
    const char night = !hasNight ? 'd' : mixT <= 0.0f ? 'd' : mixT >= 1.0f ? 'n' : 'm';
    const char key[6] = {'s', 'k', 'y', oneFace ? '1' : '6', night, 0};
    Program& p = GetProgram(key);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Loc("uView"), 1, GL_FALSE, &view_->view[0][0]);
    glUniformMatrix4fv(p.Loc("uProj"), 1, GL_FALSE, &view_->proj[0][0]);
    glm::vec4 tint = m.Resolve(idTint), nightTint = m.Resolve(idNight);
    glUniform4fv(p.Loc("_Tint"), 1, &tint.x);
    glUniform4fv(p.Loc("_NightTint"), 1, &nightTint.x);
    glUniform1f(p.Loc("_Blend"), blend);
    glUniform1f(p.Loc("_BlendFull"), full);
    glUniform1f(p.Loc("_Flash"), m.Resolve(idFlash).x);
    glUniform1i(p.Loc("uNight"), 6);
    // Units 0 to 5 belong to the faces, so night takes 6. White fills in when there is no night
    // image.
    BindTexture(6, hasNight ? nightSlot->texture.get() : Texture::White().get());
    for (int i = 0; i < 6; ++i) {
      const Material::TextureSlot* slot = m.FindTexture(faces[i]);
      const Texture* t = slot && slot->texture ? slot->texture.get() : Texture::White().get();
      const char* names[6] = {"uFace0", "uFace1", "uFace2", "uFace3", "uFace4", "uFace5"};
      glUniform1i(p.Loc(names[i]), i);
      BindTexture(i, t);
    }
    // BindTexture leaves the last unit it used active, so unit 0 is made current again.
    glActiveTexture(GL_TEXTURE0);
    // The depth buffer was cleared to 1, and LESS would reject a sky fragment at exactly that
    // depth; LEQUAL lets it through. Culling is off because the cube is seen from inside.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, skyVertexCount_);
    ++stats_->drawCalls;
    stats_->triangles += skyVertexCount_ / 3;
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
  }

  // Shrinks the camera's image, blurs it back and forth between two small targets and stretches
  // the result over the camera's rectangle. A 1280 x 720 camera is blurred at 320 x 180 in six
  // draws: one down, two for each of the two iterations, and one up.
  void BlurToScreen(const glm::ivec4& rect) {
    int w = std::max(1, rect.z / kBlurDownsample), h = std::max(1, rect.w / kBlurDownsample);
    EnsureTarget(blurA_, w, h, false);
    EnsureTarget(blurB_, w, h, false);
    Program& p = GetProgram("blur");
    glUseProgram(p.id);
    glUniform1i(p.Loc("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao_);
    glDisable(GL_DEPTH_TEST);
    // The scissor still holds the offscreen rectangle at the origin, which would cut off the last
    // pass for a camera placed elsewhere in the window. The viewport limits that pass instead.
    glDisable(GL_SCISSOR_TEST);
    // Draws one full-viewport triangle that reads src and writes dst, or the window when dst is
    // null. The two must differ, since reading a texture while drawing into it is undefined.
    auto pass = [&](GLuint src, const Target* dst, glm::vec2 step) {
      glBindFramebuffer(GL_FRAMEBUFFER, dst ? dst->fbo : 0);
      if (dst)
        glViewport(0, 0, dst->w, dst->h);
      else
        glViewport(rect.x, rect.y, rect.z, rect.w);
      glBindTexture(GL_TEXTURE_2D, src);
      glUniform2f(p.Loc("uStep"), step.x, step.y);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++stats_->drawCalls;
    };
    pass(blurScene_.color, &blurA_, {0, 0});  // downsample (bilinear)
    for (int i = 0; i < kBlurIterations; ++i) {
      // The steps are one texel of the small target, across and then down. Each round ends in
      // blurA_, which is why the final pass reads it whatever the number of iterations.
      pass(blurA_.color, &blurB_, {1.0f / w, 0});
      pass(blurB_.color, &blurA_, {0, 1.0f / h});
    }
    pass(blurA_.color, nullptr, {0, 0});  // back up onto the screen
    glEnable(GL_DEPTH_TEST);
  }

  // Reads the whole window back and writes it as a PNG. Returns false for an empty window or when
  // the file could not be written.
  bool WriteScreenshot(const std::string& path) {
    int w = screen_.x, h = screen_.y;
    if (w <= 0 || h <= 0) return false;
    // Widening before the multiplication keeps the byte count from overflowing int.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; PNG wants the top row first. The window is opaque.
    std::vector<uint8_t> flipped(pixels.size());
    size_t row = static_cast<size_t>(w) * 4;
    // With a height of 720, GL's row 0 lands in row 719.
    for (int y = 0; y < h; ++y) std::memcpy(&flipped[(h - 1 - y) * row], &pixels[y * row], row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row)) != 0;
  }

  uint64_t generation_ = 0;
  glm::ivec2 screen_{0};
  std::map<std::string, Program> programs_;
  GLuint instanceVbo_ = 0, billboardVbo_ = 0, billboardVao_ = 0, canvasVbo_ = 0, canvasVao_ = 0, emptyVao_ = 0;
  GLuint skyVbo_ = 0, skyVao_ = 0;
  int skyVertexCount_ = 0;
  Target blurScene_, blurA_, blurB_;
  // Borrowed from DrawCamera's argument for the length of that call and null in between; the
  // drawing helpers read it.
  const CameraView* view_ = nullptr;
  RenderStats* stats_ = nullptr;
  glm::ivec4 canvasRect_{0};
};

}  // namespace

// Queues the GL objects of a texture or mesh if they belong to the live back end, then resets the
// handle either way. A handle from an earlier back end is just dropped, as its numbers mean
// nothing in the current one.
void ReleaseGpu(GpuKind kind, GpuHandle& handle) {
  // Deleted at the next frame: destructors may run with no context current (exit, tests).
  if (g_live && handle.generation == g_generation && handle.ids[0] != 0) PendingDeletes().emplace_back(kind, handle);
  handle = GpuHandle();
}

std::unique_ptr<Backend> CreateGlBackend() {
  // The version is major times 10 plus minor, so 3.3 reads as 33 and a 2.1 context, 21, is refused
  // and logged as "2.1".
  if (epoxy_gl_version() < 33) {
    Log::Error(Str("render: OpenGL 3.3 is needed, the context has ", epoxy_gl_version() / 10, ".",
                   epoxy_gl_version() % 10));
    return nullptr;
  }
  return std::make_unique<GlBackend>();
}

}  // namespace engine::detail
