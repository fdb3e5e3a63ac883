// The day and night cycle on a stepped clock (0.1 s frames, one cycle step each), the night's
// weather and tunnels, pause, the materials loaded while playing, and the district sky.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "game/track/setting_material.h"
#include "game/track/sky_selector_by_theme.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

class WorldLookTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    engine::RenderSettings::Reset();
    engine::RenderSettings::skybox = std::make_shared<engine::Material>("Skybox");
    for (auto* slot : {&director->rainParticles, &director->snowParticles, &director->lightningParticles}) {
      *slot = engine::GameObject::Create("Weather");
      (*slot)->SetActive(true);  // the cycle must switch them off at its start
    }
    director->player = car;
    street = engine::Material::Create("Street");
    SettingMaterial::givenSeed = 3;
    setting = engine::GameObject::Create("SettingMaterial")->AddComponent<SettingMaterial>();
    setting->materials = {street};
    setting->SetSkyColor({0.7f, 0.8f, 0.9f, 1});
    Steps(1);
  }
  void TearDown() override {
    engine::RenderSettings::Reset();
    RaceFixture::TearDown();
  }
  // One cycle step per frame, give or take one where the 0.1 s waits and frames drift apart.
  void Steps(int n) { Frames(n, 0.1f); }
  // Steps until `done` holds (at most `limit`); the number of steps that changed the brightness.
  template <typename Fn>
  int StepsChangingBrightness(Fn done, int limit) {
    int changes = 0;
    for (int i = 0; i < limit && !done(); ++i) {
      float before = setting->brightness;
      Steps(1);
      if (setting->brightness != before) ++changes;
    }
    return changes;
  }
  bool Raining() const { return director->rainParticles->activeSelf(); }
  bool Snowing() const { return director->snowParticles->activeSelf(); }
  bool Weather() const { return Raining() || Snowing(); }
  void StepIntoNight() {
    Steps(600);  // the full day
    StepsChangingBrightness([&] { return setting->IsNight() && setting->dayTime > 0; }, 400);
  }

  engine::MaterialPtr street;
  SettingMaterial* setting = nullptr;
};

TEST_F(WorldLookTest, FullDayAndNightCycleInWholeSteps) {
  EXPECT_FALSE(Weather());
  EXPECT_FALSE(director->lightningParticles->activeSelf());
  EXPECT_FLOAT_EQ(street->GetFloat("_Brightness"), 2.78f);
  EXPECT_FLOAT_EQ(street->GetFloat("_Dist"), 100.0f);

  Steps(590);  // most of the 60 s day: nothing moves yet
  EXPECT_FLOAT_EQ(setting->brightness, 2.78f);
  EXPECT_FALSE(setting->IsNight());

  int falling = StepsChangingBrightness([&] { return setting->IsNight(); }, 400);
  EXPECT_EQ(falling, 128);
  EXPECT_FLOAT_EQ(setting->brightness, 1.5f);
  EXPECT_NEAR(engine::RenderSettings::skybox->GetFloat("_Blend"), 0.512f, 1e-4f);
  EXPECT_NEAR(engine::RenderSettings::fogColor().r, 0.7f - 0.512f, 1e-4f);
  Steps(2);
  EXPECT_TRUE(Weather());
  EXPECT_NE(Raining(), Snowing());
  EXPECT_EQ(Snowing(), setting->GetNightMode() == SettingMaterial::Weather::Snow);
  EXPECT_TRUE(director->lightningParticles->activeSelf());

  // A district with another sky comes in the middle of the night: it stays dimmed.
  setting->SetSkyColor({0.9f, 0.6f, 0.5f, 1});
  EXPECT_NEAR(engine::RenderSettings::fogColor().r, 0.9f - 0.512f, 1e-4f);

  Steps(290);  // the 30 s night
  EXPECT_TRUE(setting->IsNight());
  int rising = StepsChangingBrightness([&] { return setting->nightTime > 0; }, 400);
  EXPECT_EQ(rising, 128);
  EXPECT_FLOAT_EQ(setting->brightness, 2.78f);
  EXPECT_FALSE(Weather());
  EXPECT_FALSE(director->lightningParticles->activeSelf());
  // Day breaks to the new sky's own colours, not beyond them.
  glm::vec4 fog = engine::RenderSettings::fogColor();
  EXPECT_NEAR(fog.r, 0.9f, 1e-5f);
  EXPECT_NEAR(fog.g, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::skybox->GetFloat("_Blend"), 0.0f);
  EXPECT_NEAR(setting->nightTime - engine::Time::time, 60.0f, 0.2f);
}

TEST_F(WorldLookTest, NoCycleKeepsTheDay) {
  setting->dayNight = false;
  Steps(1200);
  EXPECT_FLOAT_EQ(setting->brightness, 2.78f);
  EXPECT_FALSE(Weather());
}

TEST_F(WorldLookTest, TunnelsHoldTheWeatherOff) {
  // Night falls inside a tunnel: no weather until the car leaves it.
  car->isTunnel = true;
  StepIntoNight();
  Steps(3);
  EXPECT_TRUE(setting->IsNight());
  EXPECT_FALSE(Weather());
  EXPECT_TRUE(setting->doingTunnel);
  car->isTunnel = false;
  Steps(2);
  EXPECT_TRUE(Weather());
  EXPECT_FALSE(setting->doingTunnel);
  // The next tunnel puts it off again, and leaving it brings it back.
  car->isTunnel = true;
  Steps(2);
  EXPECT_FALSE(Weather());
  EXPECT_FALSE(director->lightningParticles->activeSelf());
  car->isTunnel = false;
  Steps(2);
  EXPECT_TRUE(Weather());
  EXPECT_TRUE(director->lightningParticles->activeSelf());
}

TEST_F(WorldLookTest, PauseHoldsTheCycle) {
  Steps(640);  // night is falling
  const float dimmed = setting->brightness;
  ASSERT_LT(dimmed, 2.78f);
  ASSERT_GT(dimmed, 1.5f);
  attr->pause = true;
  Steps(300);
  EXPECT_FLOAT_EQ(setting->brightness, dimmed);
  attr->pause = false;
  Steps(2);
  EXPECT_LT(setting->brightness, dimmed);
}

TEST_F(WorldLookTest, MaterialLoadedWhilePlayingGetsEveryStreetValue) {
  auto car = engine::Material::Create("Street");
  car->SetTextureScale("_MainTex", {2, 3});
  car->SetTextureOffset("_MainTex", {0.25f, 0.5f});
  engine::Materials::Register("cars/paint_test", car);
  setting->offset = {4, -2, 0, 0};
  setting->LoadTemporalMaterial("cars/paint_test");
  setting->LoadTemporalMaterial("cars/paint_test");
  ASSERT_EQ(setting->temporalMaterials.size(), 1u);
  EXPECT_EQ(setting->temporalMaterials[0].Material, car);
  EXPECT_FLOAT_EQ(car->GetFloat("_Dist"), 100.0f);
  EXPECT_EQ(car->GetVector("_QOffset"), glm::vec4(4, -2, 0, 0));
  EXPECT_FLOAT_EQ(car->GetFloat("_Brightness"), 2.78f);
  EXPECT_EQ(car->GetVector("_TexTiling"), glm::vec4(2, 3, 0, 0));
  EXPECT_EQ(car->GetVector("_TexOffset"), glm::vec4(0.25f, 0.5f, 0, 0));
  setting->UnloadTemporalMaterial("cars/paint_test");
  EXPECT_TRUE(setting->temporalMaterials.empty());
  engine::Materials::Clear();
}

TEST_F(WorldLookTest, FogStaysWithinRange) {
  setting->SetSkyColor({1.4f, -0.3f, 0.5f, 1});
  glm::vec4 fog = engine::RenderSettings::fogColor();
  EXPECT_FLOAT_EQ(fog.r, 1.0f);
  EXPECT_FLOAT_EQ(fog.g, 0.0f);
  EXPECT_FLOAT_EQ(fog.b, 0.5f);
}

TEST_F(WorldLookTest, SkyFollowsTheDistrictOnceSubscribed) {
  auto* sky = engine::GameObject::Create("Sky")->AddComponent<SkySelectorByTheme>();
  sky->skyboxMaterial = engine::RenderSettings::skybox;
  sky->fogColorChangeTimeInSeconds = 1;
  auto texA = engine::Texture::White();
  auto texB = engine::Texture::Create(2, 2);
  sky->defaultSkySettings = {{0.2f, 0.2f, 0.2f, 1}, texA, nullptr};
  sky->skySettingsByTheme = {{{0.7f, 0.8f, 0.9f, 1}, texA, nullptr}, {{0.9f, 0.6f, 0.5f, 1}, texB, nullptr}};
  Steps(1);
  EXPECT_EQ(engine::RenderSettings::skybox->GetTexture("_UpTex"), texA);

  // Two runs: the tunnel handler is there once.
  StartRun();
  director->OnPlay.Raise();
  director->OnPlay.Raise();
  EXPECT_EQ(car->OnEnterTunnel.Count(), 1u);

  struct Case {
    int theme;
    glm::vec4 fog;
    std::shared_ptr<engine::Texture> faces;
  } cases[] = {{1, {0.9f, 0.6f, 0.5f, 1}, texB}, {7, {0.2f, 0.2f, 0.2f, 1}, texA}, {0, {0.7f, 0.8f, 0.9f, 1}, texA}};
  for (const Case& c : cases) {
    track->theme = c.theme;
    car->OnEnterTunnel.Raise();
    Frames(6, 0.25f);  // the 1 s fog change
    EXPECT_EQ(engine::RenderSettings::skybox->GetTexture("_FrontTex"), c.faces) << c.theme;
    EXPECT_NEAR(setting->SkyColor().r, c.fog.r, 1e-5f) << c.theme;
    EXPECT_NEAR(setting->SkyColor().g, c.fog.g, 1e-5f) << c.theme;
  }
  car->OnPlayerDead.Raise();
  EXPECT_EQ(car->OnEnterTunnel.Count(), 0u);
}

}  // namespace
}  // namespace game::testing
