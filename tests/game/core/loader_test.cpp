// The loader scene's director and the small helpers around it: the bar while the street and
// then the play scene load, the consent answer that starts it (once), the frame-rate helpers,
// the blur behind the modal panels and the UI viewport above the banner.
#include "game/core/game_loader.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/ui_root.h"
#include "game/content/loader_scene.h"
#include "game/core/blur_controller.h"
#include "game/core/camera_manager.h"
#include "game/core/frame_rate.h"
#include "game/services/consent_dialog.h"
#include "game/services/vellox_packages_manager.h"
#include "game/track/pattern_system.h"
#include "sdk/main_thread.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

// Fixture for the loader and frame-rate tests. Each test starts from an emptied world, scene list
// and preference store, so a consent answer saved by one test can't start loading in the next.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Scenes::Reset();
    engine::UI::Install();
    engine::Log::SetStderrMuted(true);
    engine::PreferenceStore::Main().DeleteAll();
    // The play scene is stood in for by a builder that counts its runs and creates one marker
    // object. playBuilds therefore tells both whether the scene was built and whether it was built
    // twice.
    engine::Scenes::Register(GameLoader::kPlayScene, [this] {
      ++playBuilds;
      engine::GameObject::Create("PlayMarker");
    });
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Scenes::Reset();
    engine::Log::SetStderrMuted(false);
  }
  // Time moves only through these fixed steps of 1/60 s, so 60 frames are one second whatever the
  // speed of the machine.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60.0f);
  }
  // A loader over a generator that does not load by itself (its percentage is set by the test).
  GameLoader* MakeLoader() {
    generator = engine::GameObject::Create("Generator")->AddComponent<PatternSystem>();
    generator->SetEnabled(false);
    bar = engine::GameObject::Create("Bar")->AddComponent<engine::ProgressBar>();
    // Both references are assigned inside the deferred section, so they are in place when
    // EndDeferred closes it. With an answer already stored, the loader is expected to be loading
    // by the time this method returns, and it needs the generator and the bar for that.
    engine::World::Get().BeginDeferred();
    auto* loader = engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    loader->patternSystem = generator;
    loader->loadBar = bar;
    engine::World::Get().EndDeferred();
    return loader;
  }
  int playBuilds = 0;
  PatternSystem* generator = nullptr;
  engine::ProgressBar* bar = nullptr;
};

// A stored answer comes back while the loader is being created; loading starts all the same:
// the street's half of the bar, a second's wait, then the play scene's half.
TEST_F(LoaderTest, StoredAnswerDuringCreationStillLoads) {
  engine::PreferenceStore::Main().SetString("user_consent", "KO");  // refused loads the same way
  GameLoader* loader = MakeLoader();
  ASSERT_TRUE(loader->loadingStarted());
  // The generator's percentage fills the first half of the bar: 60 percent gives 0.6 * 0.5 = 0.3,
  // and 100 percent gives 0.5.
  generator->loadingPercent = 60;
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.3f);
  generator->loadingPercent = 100;
  generator->loadingComplete = true;
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  loader->ConsentSetted(true);  // a repeated answer starts no second load
  // 50 frames are about 0.83 s.
  Frames(50);                   // under the second's wait
  EXPECT_EQ(playBuilds, 0);
  float last = bar->value();
  // Up to one more second of frames, enough to pass the end of the wait. The bar may stand still
  // but never fall, and it is read only while the play scene is still unbuilt, so the pointer
  // isn't used after the scene change.
  for (int i = 0; i < 60 && playBuilds == 0; ++i) {
    Frames(1);
    if (playBuilds == 0) {
      EXPECT_GE(bar->value(), last);
      last = bar->value();
    }
  }
  // The bar stood at 0.5 before the loop, so reaching 0.575 shows that the second half was really
  // displayed. The small tolerance absorbs float rounding.
  EXPECT_GT(last, GameLoader::SceneBarValue(0.0f) - 1e-6f) << "the play scene's half of the bar";
  EXPECT_EQ(playBuilds, 1);
  EXPECT_EQ(engine::Scenes::ActiveName(), GameLoader::kPlayScene);
  // Two more seconds, long enough for a second load begun by the repeated answer to finish its
  // wait and show up as another build.
  Frames(120);
  EXPECT_EQ(playBuilds, 1);
}

TEST_F(LoaderTest, SceneBarFormula) {
  // Both points lie on 0.575 + 0.5 * progress: at 0.9 that is 0.575 + 0.45 = 1.025, so the raw
  // value goes past 1.
  EXPECT_FLOAT_EQ(GameLoader::SceneBarValue(0.0f), 0.575f);
  EXPECT_FLOAT_EQ(GameLoader::SceneBarValue(0.9f), 1.025f);
}

// A fresh folder: the loader scene shows the question over the splash and waits.
TEST_F(LoaderTest, FreshStartAsksFirstThenLoads) {
  RegisterLoaderScene();
  engine::Scenes::Load(GameLoader::kLoaderScene);
  Vellox::ConsentDialog* dialog = Vellox::ConsentDialog::Instance;
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsShown());
  // Three seconds, well beyond the one-second wait that follows the street's loading.
  Frames(180);
  EXPECT_EQ(playBuilds, 0) << "nothing loads before the answer";
  dialog->ConsentOK();
  // Stops at the first build and gives up after 300 frames, or 5 s, so a load that never ends
  // fails the test instead of hanging it.
  for (int i = 0; i < 300 && playBuilds == 0; ++i) Frames(1);
  EXPECT_EQ(playBuilds, 1);
  EXPECT_EQ(engine::PreferenceStore::Main().GetString("user_consent"), "OK");
  EXPECT_NE(PatternSystem::instance, nullptr) << "the street's generator outlives the loader scene";
  EXPECT_TRUE(PatternSystem::instance->loadingComplete);
  EXPECT_NE(Vellox::VelloxPackagesManager::_current, nullptr);
}

// ---- frame rate ---------------------------------------------------------------------------------

float Measure(float framesPerSecond, float refreshSeconds = 0.5f) {
  // Feeds 120 equal frames to a controller outside the world. At 45 fps that is about 2.7 s, so
  // several 0.5 s windows are completed before the rate is read.
  FrameRateController rate;
  rate.m_refreshTime = refreshSeconds;
  for (int i = 0; i < 120; ++i) rate.Tick(1.0f / framesPerSecond);
  return rate.CurrentFrameRate();
}

TEST(FrameRate, WindowedMeasure) {
  EXPECT_NEAR(Measure(45), 45, 0.5f);
  EXPECT_NEAR(Measure(34), 34, 0.5f);
  EXPECT_NEAR(Measure(60, 0.0f), 60, 0.01f) << "no window: every frame tells its rate";
  EXPECT_TRUE(FPSDisplay::IsGood(45));
  EXPECT_FALSE(FPSDisplay::IsGood(30));
  EXPECT_EQ(FPSDisplay::Text(44.6f), "45 fps");
}

TEST_F(LoaderTest, SlowFrameRateHidesItsObjects) {
  // The target is inclusive: 34 hides the object and 35 keeps it. The 0 is no measured rate but
  // marks the case without a controller.
  for (auto [fps, shown] : {std::pair{34.0f, false}, {35.0f, true}, {0.0f, true}}) {
    SCOPED_TRACE(fps);
    engine::World::Get().Reset();
    auto* rate = engine::GameObject::Create("Rate")->AddComponent<FrameRateController>();
    if (fps > 0) rate->m_lastFramerate = fps;  // the last window's measure
    else engine::World::Get().DestroyNow(rate->gameObject());  // no controller: shown
    engine::GameObject* fancy = engine::GameObject::Create("Fancy");
    engine::GameObject* holder = engine::GameObject::Create("Switch");
    // The holder stays inactive until its list is filled, and switching it on lets the component
    // act. Added to an active object, it could make its check while the list was still empty.
    holder->SetActive(false);
    auto* sw = holder->AddComponent<DisableWhenUnderTargetFps>();
    sw->gameObjectsThatWillBeDisabled.push_back(fancy);
    holder->SetActive(true);
    EXPECT_EQ(fancy->activeSelf(), shown);
  }
}

// ---- blur and viewport over the screens ----------------------------------------------------------

class HelpersOverScreens : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    sdk::MainThread::Install();
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    blur = cam->gameObject()->AddComponent<BlurController>();
    Frames(2);
  }
  BlurController* blur = nullptr;
};

TEST_F(HelpersOverScreens, BlurWhileAModalPanelShows) {
  struct Case {
    const char* name;
    // A pointer to member lets the table name a panel before any controller is at hand; the loop
    // applies it to gui.
    engine::Ref<engine::GameObject> GUIController::*panel;
    bool blurs;
  };
  const Case cases[] = {
      {"options", &GUIController::panelOptions, true},        {"save-me", &GUIController::panelSaveMe, true},
      {"news", &GUIController::panelNews, true},              {"dialog", &GUIController::panelDialog, true},
      {"mission info", &GUIController::panelInfoMission, true}, {"record", &GUIController::panelInfoRecord, true},
      {"consumables", &GUIController::panelConsumibles, true}, {"pause", &GUIController::panelPause, true},
      {"home", &GUIController::panelIni, false},              {"shop", &GUIController::panelShop, false},
      {"score", &GUIController::panelScore, false},           {"reward", &GUIController::panelReward, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins with every panel hidden and the blur confirmed off, so a blur seen later
    // comes from the panel under test.
    gui->HideAll();
    Frames(2);
    ASSERT_FALSE(blur->IsBlurEnabled());
    Show(gui->*c.panel);
    Frames(2);  // at least one physics step
    EXPECT_EQ(blur->IsBlurEnabled(), c.blurs);
    (gui->*c.panel)->SetActive(false);
    Frames(2);
    EXPECT_FALSE(blur->IsBlurEnabled());
  }
}

TEST_F(HelpersOverScreens, ViewportMovesOnlyOnTheMainThread) {
  CameraManager* cameras = CameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  engine::Camera* ui = gui->cameraGUI.get();
  ASSERT_EQ(cameras->UICamera.get(), ui);
  // The join comes before the check, so the other thread's call has finished and the rectangle can
  // be read without a race. The change must wait for the next frame on the main thread.
  std::thread([cameras] { cameras->FixCameraViewPort(); }).join();
  EXPECT_EQ(ui->rect, CameraManager::kFullScreen) << "not moved from the banner's thread";
  Frames(1);
  EXPECT_EQ(ui->rect, CameraManager::kAboveBanner);
  EXPECT_EQ(gui->cameraGUI3D->rect, CameraManager::kAboveBanner);
  // 720 * 0.93 = 669.6 pixels.
  EXPECT_FLOAT_EQ(ui->pixelRect().w, 720.0f * 0.93f) << "clipped to the screen";
  cameras->FixCameraViewPort();
  EXPECT_EQ(ui->rect, CameraManager::kAboveBanner);
  // Called from the main thread, the restore shows at once, with no frame in between.
  cameras->RestoreCameraViewPort();
  EXPECT_EQ(ui->rect, CameraManager::kFullScreen);
}

}  // namespace
}  // namespace game::testing
