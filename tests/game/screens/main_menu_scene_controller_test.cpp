#include "game/screens/main_menu_scene_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "game/core/purchases_manager.h"
#include "game/track/collider_spawn_check.h"
#include "tests/game/race/race_fixture.h"

namespace game {
namespace {

using engine::Time;

// The race scene with the home screen's set in place of a loose car: the selected car comes
// from the catalogue, the four particle objects hidden, the camera with an "Ini" clip.
class MainMenuSceneTest : public testing::RaceFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    RaceFixture::SetUp();
    engine::Destroy(carObject);
    ShopCharacter::instance()->playerObject.reset();
    ShopCharacter::instance()->carIndex = Index("sedan");
    for (engine::Ref<engine::GameObject>* p : {&director->billParticles, &director->roadParticles,
                                                &director->newspaperParticles, &director->dustParticles}) {
      *p = engine::GameObject::Create("Particles");
      (*p)->SetActive(false);
    }
    clips = chase->gameObject()->AddComponent<engine::Animation>();
    clips->SetPlayAutomatically(false);
    SetIntroLength(3.5f);
    engine::GameObject* set = engine::GameObject::Create("MainMenuScene");
    set->SetActive(false);
    menu = set->AddComponent<MainMenuSceneController>();
    menu->vehicleRideHeight = 0.1f;
    menu->cameraRotation = {10, 180, 0};
    menu->cameraHeight = 0.5f;
    menu->cameraInitialZ = 1;
    menu->cameraInitialDistanceToVehicles = 5;
    menu->cameraMinDistanceToVehicles = 4.9f;
    menu->cameraMaxDistanceToVehicles = 5.1f;
    menu->devicePixelSize = 0.05f;  // 0.01 units per frame: a leg of the swing takes 20 frames
    set->SetActive(true);
    Frames(1);
  }
  int Index(const char* id) const { return PurchasesManager::Instance()->GetVehicleIndex(id); }
  VehicleData& Car(const char* id) { return PurchasesManager::Instance()->vehicles[static_cast<size_t>(Index(id))]; }
  Controller* SelectedController() { return ShopCharacter::instance()->GetPlayer()->GetComponent<Controller>(); }
  bool HeadLightsShown() { return SelectedController()->headLights[0]->activeSelf(); }
  void SetIntroLength(float seconds) {
    auto ini = std::make_shared<engine::AnimationClip>("Ini");
    ini->SetLength(seconds);
    clips->AddClip(ini, "Ini");
  }

  MainMenuSceneController* menu = nullptr;
  engine::Animation* clips = nullptr;
};

// The camera runs between the two distances one step a frame and rests 2 s at each end before
// it turns; it always stands at the camera point of the car.
TEST_F(MainMenuSceneTest, CameraSwingRestsTwoSecondsAtEachEnd) {
  std::vector<float> distances;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    distances.push_back(menu->cameraCurrentDistanceToVehicle);
    glm::vec3 expected = menu->CameraPoint(chase->transform()->forward());
    ASSERT_NEAR(glm::distance(chase->transform()->position(), expected), 0.0f, 1e-4f) << "frame " << i;
  }
  // Runs of frames in which the distance stood still, and where they stood.
  struct Rest {
    int frames;
    float at;
  };
  std::vector<Rest> rests;
  int still = 0;
  for (size_t i = 1; i < distances.size(); ++i) {
    if (distances[i] == distances[i - 1]) {
      ++still;
      continue;
    }
    if (still > 0) rests.push_back({still, distances[i - 1]});
    still = 0;
  }
  ASSERT_GE(rests.size(), 3u);
  for (size_t k = 0; k < rests.size(); ++k) {
    EXPECT_NEAR(rests[k].frames, 121, 2) << "rest " << k;
    const bool atEnd = rests[k].at >= 5.1f - 1e-4f || rests[k].at <= 4.9f + 1e-4f;
    EXPECT_TRUE(atEnd) << rests[k].at;
  }
  EXPECT_GE(rests[0].at, 5.1f - 1e-4f);  // it moves away first
  EXPECT_LE(rests[1].at, 4.9f + 1e-4f);
  for (float d : distances) {
    EXPECT_GE(d, 4.9f - 0.011f);
    EXPECT_LE(d, 5.1f + 0.011f);
  }
}

// The headlights blink by the car's own periods: on for its on-time, dark for its off-time; the
// default (1 s on, 0 s off) darkens them for one frame every second.
TEST_F(MainMenuSceneTest, HeadlightsBlinkByTheCarsPeriods) {
  struct Case {
    float on, off;
    int onFrames, offFrames;  // length of each run of frames
  };
  for (const Case& c : {Case{1, 0, 61, 1}, Case{0.5f, 0.25f, 31, 16}}) {
    SelectedController()->headLightsOn = c.on;
    SelectedController()->headLightsOff = c.off;
    menu->InitMainMenuScene();
    std::vector<bool> shown;
    for (int i = 0; i < 60 * 4; ++i) {
      Frames(1);
      shown.push_back(HeadLightsShown());
    }
    // Lengths of the runs, the first and last (cut by the window) left out.
    std::vector<std::pair<bool, int>> runs;
    for (bool s : shown) {
      if (runs.empty() || runs.back().first != s) runs.push_back({s, 0});
      ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 5u) << "periods " << c.on << "/" << c.off;
    for (size_t k = 1; k + 1 < runs.size(); ++k)
      EXPECT_NEAR(runs[k].second, runs[k].first ? c.onFrames : c.offFrames, 1)
          << "periods " << c.on << "/" << c.off << ", run " << k << (runs[k].first ? " on" : " off");
  }
}

// The ambient particles come out once the game has run 3 s, and follow the camera; a Play
// press before then stops them coming at all.
TEST_F(MainMenuSceneTest, ParticlesComeOutAfterThreeSeconds) {
  auto anyShown = [&] {
    return director->billParticles->activeSelf() || director->roadParticles->activeSelf() ||
           director->newspaperParticles->activeSelf() || director->dustParticles->activeSelf();
  };
  while (Time::time < 2.95f) {
    Frames(1);
    ASSERT_FALSE(anyShown()) << Time::time;
  }
  Frames(6);
  EXPECT_TRUE(director->billParticles->activeSelf() && director->roadParticles->activeSelf() &&
              director->newspaperParticles->activeSelf() && director->dustParticles->activeSelf());
  const float cameraZ = chase->transform()->position().z;
  EXPECT_NEAR(director->billParticles->transform()->position().z, cameraZ - 2.5f, 1e-4f);
  EXPECT_NEAR(director->dustParticles->transform()->position().z, cameraZ, 1e-4f);
}

TEST_F(MainMenuSceneTest, PlayWithinThreeSecondsKeepsTheParticlesAway) {
  Frames(60);
  menu->StartAnimation();
  Frames(60 * 4);
  EXPECT_FALSE(director->billParticles->activeSelf());
  EXPECT_FALSE(director->dustParticles->activeSelf());
  EXPECT_FALSE(menu->cameraSpring);
  EXPECT_FALSE(menu->lightsMainMenu);
}

// Only the chosen car stands in the set, at its place; choosing again leaves the swing running.
TEST_F(MainMenuSceneTest, OnlyTheChosenCarIsPresent) {
  engine::Ref<engine::GameObject> sedan = Car("sedan").vehicleInstance;
  ASSERT_TRUE(sedan);
  EXPECT_TRUE(sedan->activeInHierarchy());
  Frames(30);
  const float swingBefore = menu->cameraCurrentDistanceToVehicle;
  ColliderSpawnCheck::player = sedan.get();  // as the last run left it
  ShopCharacter::instance()->SelectCar(Index("muscle"));
  // Gone from the street at once, though destroyed only at the frame's end.
  EXPECT_FALSE(sedan->activeSelf());
  EXPECT_FALSE(ColliderSpawnCheck::player);
  Frames(1);
  EXPECT_FALSE(sedan);
  int present = 0;
  for (VehicleData& v : PurchasesManager::Instance()->vehicles) present += v.vehicleInstance ? 1 : 0;
  EXPECT_EQ(present, 1);
  engine::GameObject* muscle = Car("muscle").vehicleInstance.get();
  ASSERT_NE(muscle, nullptr);
  EXPECT_TRUE(muscle->activeInHierarchy());
  EXPECT_FALSE(muscle->GetComponent<Controller>()->enabled());  // it does not drive in the menu
  EXPECT_NEAR(glm::distance(muscle->transform()->position(), glm::vec3(0, 0.1f, 0)), 0.0f, 1e-5f);
  EXPECT_TRUE(menu->cameraSpring);
  Frames(150);  // past the rest at the far end
  EXPECT_LT(menu->cameraCurrentDistanceToVehicle, swingBefore);
  // Back from a run: the car is put back in the set wherever the run left it.
  muscle->transform()->SetPosition({1.8f, 0.1f, 900});
  ShopCharacter::instance()->InitSelectedCar(Index("muscle"));
  menu->InitMainMenuScene();
  Frames(1);
  EXPECT_NEAR(muscle->transform()->position().z, 0.0f, 1e-5f);
  EXPECT_NEAR(chase->transform()->position().z, menu->CameraPoint(chase->transform()->forward()).z, 1e-4f);
}

// The run intro times itself by the camera's "Ini" clip: the police car comes in at 1/2.5 of
// it, the set's animations end with it; the clip plays in between.
TEST_F(MainMenuSceneTest, IntroTimesItselfByTheIniClip) {
  for (float length : {2.0f, 5.0f}) {
    SetIntroLength(length);
    menu->InitMainMenuScene();
    director->StopRoutine("Play");
    director->StartRoutine("Play", director->Play());
    float started = -1, enemy = -1, ended = -1;
    bool clipPlayedMidway = false;
    for (int i = 0; i < 60 * 8 && ended < 0; ++i) {
      Frames(1);
      if (started < 0 && menu->IsAnimation()) started = Time::time;
      if (enemy < 0 && menu->IsEnemyAnimation()) enemy = Time::time;
      if (started >= 0 && !menu->IsAnimation()) ended = Time::time;
      if (started >= 0 && Time::time - started > length * 0.5f && ended < 0) clipPlayedMidway |= clips->IsPlaying("Ini");
    }
    ASSERT_GE(started, 0) << length;
    ASSERT_GE(ended, 0) << length;
    EXPECT_NEAR(enemy - started, length / 2.5f, 2.5f * kFrame) << length;
    EXPECT_NEAR(ended - started, length, 2.5f * kFrame) << length;
    EXPECT_TRUE(clipPlayedMidway) << length;
    EXPECT_FALSE(clips->isPlaying()) << length;
    director->gameplay = false;
    Frames(1);
  }
}

}  // namespace
}  // namespace game
