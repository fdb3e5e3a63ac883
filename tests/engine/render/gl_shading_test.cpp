// The OpenGL back end's program variants (sky images, fog modes) give the colours the shading
// formulas give: drawn under a (virtual) display and read back from a screenshot.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {

TexturePtr Solid(const glm::vec4& c) {
  std::vector<uint8_t> px(4 * 4 * 4);
  for (size_t i = 0; i < px.size(); i += 4)
    for (int k = 0; k < 4; ++k) px[i + k] = static_cast<uint8_t>(c[k] * 255.0f + 0.5f);
  return Texture::Create(4, 4, px);
}

// Opens a small real window with the OpenGL back end for each test and keeps a copy of the fog
// settings, which are static and would otherwise carry over into later tests. Without a display or
// window the test is skipped.
class GlShading : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run -a)";
    World::Get().Reset();
    WindowDef def;
    def.width = 160;
    def.height = 90;
    def.vsync = false;
    if (!Window::Open(def)) GTEST_SKIP() << "no window could be opened";
    ASSERT_TRUE(Renderer::Install(Renderer::Backend::OpenGL));
    open_ = true;
    savedFog_ = RenderSettings::fog;
    savedMode_ = RenderSettings::fogMode;
    savedDensity_ = RenderSettings::fogDensity;
    savedStart_ = RenderSettings::fogStartDistance;
    savedEnd_ = RenderSettings::fogEndDistance;
    savedFogColor_ = RenderSettings::fogColor();
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp. Without this check it would write the member
    // defaults over fog settings that were never saved.
    if (!open_) return;
    RenderSettings::fog = savedFog_;
    RenderSettings::fogMode = savedMode_;
    RenderSettings::fogDensity = savedDensity_;
    RenderSettings::fogStartDistance = savedStart_;
    RenderSettings::fogEndDistance = savedEnd_;
    RenderSettings::SetFogColor(savedFogColor_);
    RenderSettings::skybox.reset();
    // Undoes SetUp in reverse: the world is emptied while the back end is still installed, and the
    // window closes last.
    World::Get().Reset();
    Renderer::Uninstall();
    Window::Close();
  }

  // The centre pixel of the next frame.
  glm::vec4 CentrePixel() {
    std::string path = ::testing::TempDir() + "gl_shading_test.png";
    // Removes a file left by an earlier call, so an old picture cannot pass for this frame's.
    std::remove(path.c_str());
    // The request has to come before the frame it should capture; the file is read only after the
    // buffers are swapped.
    Renderer::RequestScreenshot(path);
    World::Get().RunFrame(1.0f / 60.0f);
    Window::SwapBuffers();
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto image = Texture::FromEncoded(bytes, path);
    std::remove(path.c_str());
    if (!image) {
      ADD_FAILURE() << "no PNG at " << path;
      // No expected colour is negative, so the caller's comparison fails as well.
      return glm::vec4(-1);
    }
    return image->GetPixel(image->width() / 2, image->height() / 2);
  }

  bool open_ = false;
  bool savedFog_ = true;
  FogMode savedMode_ = FogMode::Linear;
  float savedDensity_ = 0, savedStart_ = 0, savedEnd_ = 0;
  glm::vec4 savedFogColor_{0};
};

// Compares red, green and blue and leaves alpha out. The tolerance of 2.5 steps out of 255 leaves
// room for rounding to bytes in the images and in the screenshot.
void ExpectNear(const glm::vec4& got, const glm::vec3& want, const std::string& what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 2.5f / 255.0f) << what << " channel " << k;
}

}  // namespace

// Day, the blend between, full night and past it; with a night image and without one (then
// night is the day image tinted); one image on every face or a different one per face.
TEST_F(GlShading, SkyShowsTheDayAndNightMixOfItsImages) {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::Skybox;  // looks along +z: the front face
  const glm::vec3 day(0.8f, 0.4f, 0.2f), night(0.1f, 0.2f, 0.6f), other(0.0f, 1.0f, 0.0f);
  const glm::vec3 tint(1.0f, 0.5f, 1.0f), nightTint(0.5f, 0.5f, 0.25f);
  struct Case {
    float blend;
    bool nightImage, oneImage;
    float mixT;  // the share of night expected
  };
  // The expected share of night is _Blend / _BlendFull, held at 1: 0.25 / 0.5 gives 0.5, while 0.9
  // / 0.5 = 1.8 counts as full night.
  const Case cases[] = {
      {0.0f, true, true, 0.0f},  {0.25f, true, true, 0.5f}, {0.5f, true, true, 1.0f},
      {0.9f, true, true, 1.0f},  {0.25f, false, true, 0.5f}, {0.5f, false, true, 1.0f},
      {0.0f, true, false, 0.0f}, {0.25f, true, false, 0.5f}, {0.5f, false, false, 1.0f},
  };
  for (const Case& c : cases) {
    // A new material for each case, so a night image set by an earlier case cannot linger in one
    // that expects none.
    auto sky = std::make_shared<Material>("Skybox");
    sky->SetFloat("_BlendFull", 0.5f);
    sky->SetFloat("_Blend", c.blend);
    sky->SetColor("_Tint", glm::vec4(tint, 1));
    sky->SetColor("_NightTint", glm::vec4(nightTint, 1));
    TexturePtr front = Solid(glm::vec4(day, 1)), side = Solid(glm::vec4(other, 1));
    // With six images only the front face has the day colour and the rest are green, so sampling
    // the wrong face shows at once.
    for (const char* face : {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"})
      sky->SetTexture(face, c.oneImage || std::string(face) == "_FrontTex" ? front : side);
    if (c.nightImage) sky->SetTexture("_NightTex", Solid(glm::vec4(night, 1)));
    RenderSettings::skybox = sky;
    const glm::vec3 dayColour = day * tint;
    // The day colour comes to (0.8, 0.2, 0.2). Full night is (0.1, 0.1, 0.6) with the image, or
    // (0.4, 0.1, 0.05) when the day is tinted instead. Halfway with the night image the pixel
    // should be (0.45, 0.15, 0.4).
    const glm::vec3 nightColour = c.nightImage ? night * tint : dayColour * nightTint;
    ExpectNear(CentrePixel(), glm::mix(dayColour, nightColour, c.mixT),
               "blend " + std::to_string(c.blend) + (c.nightImage ? " night image" : " tinted") +
                   (c.oneImage ? " one image" : " six images"));
  }
}

// A white unlit quad 20 units ahead, through each fog mode.
TEST_F(GlShading, MeshesTakeTheFogOfTheMode) {
  Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {0, 0, 0, 1};
  GameObject* wall = GameObject::Create("wall");
  wall->transform()->SetPosition({0, 0, 20});
  wall->AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(40, 40, 0.01f), {1, 1, 1, 1}), Material::Create("Unlit"));
  RenderSettings::SetFogColor({0, 0, 1, 1});
  RenderSettings::fogDensity = 0.03f;
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 30;
  // The wall is 0.01 thick and centred at 20, so the face the camera sees is at 19.995.
  const float depth = 20 - 0.005f;
  struct Case {
    bool on;
    FogMode mode;
    float clear;  // the share of the quad's own colour
  };
  // The clear shares come to 1, about 0.50, 0.55 and 0.70. They lie farther apart than the
  // tolerance, so a mix-up of two modes would be noticed.
  const Case cases[] = {
      {false, FogMode::Linear, 1.0f},
      {true, FogMode::Linear, (30 - depth) / 20},
      {true, FogMode::Exponential, std::exp(-0.03f * depth)},
      {true, FogMode::ExponentialSquared, std::exp(-(0.03f * depth) * (0.03f * depth))},
  };
  for (const Case& c : cases) {
    RenderSettings::fog = c.on;
    RenderSettings::fogMode = c.mode;
    // Blue fog over a white wall leaves the blue channel at 1 and sets red and green to the clear
    // share. The black background would fail on blue if the wall were missing.
    ExpectNear(CentrePixel(), glm::mix(glm::vec3(0, 0, 1), glm::vec3(1), c.clear),
               "fog " + std::to_string(c.on) + " mode " + std::to_string(static_cast<int>(c.mode)));
  }
}
