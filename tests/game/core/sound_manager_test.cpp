/*
 * Checks the sound manager's rules by driving a real world frame by frame and reading clip
 * positions, volumes, pitches and the listener's state. The fixture clears the world, the
 * preferences and the static listener fields before each test; most tests then call Build, which
 * makes a manager over silent clips and runs the first frame. Settings that must affect the start
 * are saved before Build. Calls go through the manager's static methods, while results are read
 * from the library entries. The last test instead creates the manager with its shipped library.
 */
#include "game/core/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/core/game_data.h"

namespace game {
namespace {

using Entry = Audio::Audio;
// At 60 frames a second, 30 frames are 0.5 s, which is how the fade lengths below turn into frame
// counts.
constexpr float kFrame = 1.0f / 60;

// A small library of silent clips: the rules only need clocks, volumes and pitches.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Audio::Install(false);
    engine::PreferenceStore::Main().DeleteAll();
    // Volume and pause are static, so a test that mutes would otherwise leave the next one muted.
    engine::AudioListener::volume = 1;
    engine::AudioListener::pause = false;
  }
  void TearDown() override { engine::World::Get().Reset(); }

  // Kept out of SetUp so that a test can save the sound setting first. The volumes in the table
  // are the full volumes that the fades below must return to.
  void Build() {
    engine::GameObject* root = engine::GameObject::Create("Sounds");
    struct Sound {
      const char* name;
      Entry::Type type;
      float seconds, volume;
      bool loop;
    } sounds[] = {
        {"MainMusic", Entry::Type::Music, 30, 0.2f, true}, {"BossMusic", Entry::Type::Music, 30, 0.3f, true},
        {"Nitro", Entry::Type::Gameplay, 2, 0.5f, true},   {"Swap", Entry::Type::Gameplay, 1, 0.4f, false},
        {"Click", Entry::Type::Menu, 1, 1.0f, false},      {"GetCoin", Entry::Type::Gameplay, 0.3f, 0.6f, false},
        {"GetCoinPitch", Entry::Type::Gameplay, 0.3f, 0.6f, false},
    };
    Audio::AudioLibrary library;
    for (const Sound& s : sounds) {
      auto* source = engine::GameObject::Create(s.name, root->transform())->AddComponent<engine::AudioSource>();
      source->SetClip(engine::AudioClip::Silent(s.name, s.seconds));
      source->SetVolume(s.volume);
      source->SetLoop(s.loop);
      library.audioLibrary.emplace_back(s.type, source);
    }
    manager = root->AddComponent<SoundManager>();
    // The library is handed over before the first frame, because Start already needs it to play
    // the main music and to find the pitched coin sound.
    manager->audioLibrary = std::move(library);
    coins = root->AddComponent<CoinSoundManager>();
    Frames(1);  // first frame: Start
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(kFrame);
  }
  Entry* A(const char* name) { return manager->audioLibrary[name]; }

  SoundManager* manager = nullptr;
  CoinSoundManager* coins = nullptr;
};

TEST_F(SoundManagerTest, StartsTheMainMusicAndFollowsTheSoundSetting) {
  // Saved before Build, so the manager's start finds the sound switched off. The music plays all
  // the same: muting acts on the listener, not on the sources.
  GameData::SaveSound(false);
  Build();
  EXPECT_TRUE(A("MainMusic")->IsPlaying());
  EXPECT_EQ(manager->currentMusicName, "MainMusic");
  EXPECT_TRUE(engine::AudioListener::pause);
  EXPECT_EQ(engine::AudioListener::volume, 0);
  SoundManager::ResumeAllSounds();  // back from the background: still muted
  EXPECT_TRUE(engine::AudioListener::pause);
  SoundManager::UnMute();
  EXPECT_FALSE(engine::AudioListener::pause);
  EXPECT_EQ(engine::AudioListener::volume, 1);
  // The listener is muted by hand while the saved setting says on. ResumeAllSounds goes by the
  // setting, so the sound comes back.
  GameData::SaveSound(true);
  SoundManager::Mute();
  SoundManager::ResumeAllSounds();
  EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(SoundManagerTest, MusicRestartsOtherSoundsPlayOnce) {
  Build();
  SoundManager::Play("Swap");
  Frames(30);
  // After 0.5 s both clips are partway through; Swap lasts 1 s and is still running. The positions
  // must be above zero here, or a restart could not be told from no restart.
  const float mainBefore = A("MainMusic")->source->time(), swapBefore = A("Swap")->source->time();
  ASSERT_GT(mainBefore, 0.4f);
  SoundManager::Play("MainMusic");
  SoundManager::Play("Swap");
  EXPECT_EQ(A("MainMusic")->source->time(), 0);
  EXPECT_EQ(A("Swap")->source->time(), swapBefore);
  // ForcePlay restarts a sound that Play leaves running.
  SoundManager::ForcePlay("Swap");
  EXPECT_EQ(A("Swap")->source->time(), 0);

  SoundManager::Play("NoSuchSound");  // nothing, quietly
  SoundManager::FadeOut("NoSuchSound", 1);
  EXPECT_EQ(SoundManager::GetAudioWithName("NoSuchSound"), nullptr);

  // Pausing goes by type: Swap is a gameplay sound and is held, while the main music plays on.
  SoundManager::PauseGameplaySounds();
  EXPECT_TRUE(A("Swap")->source->isPaused());
  EXPECT_TRUE(A("MainMusic")->IsPlaying());
  SoundManager::ResumeGameplaySounds();
  EXPECT_TRUE(A("Swap")->IsPlaying());
  SoundManager::Stop("Swap");
  EXPECT_FALSE(A("Swap")->IsPlaying());
}

TEST_F(SoundManagerTest, FadesRunByFramesAndLeaveOthersAlone) {
  Build();
  SoundManager::FadeOut("Nitro", 0.5f);  // not playing: nothing starts
  Frames(2);
  EXPECT_FALSE(A("Nitro")->IsPlaying());

  SoundManager::Play("MainMusic");
  SoundManager::FadeIn("MainMusic", 1);  // already playing: unchanged
  // Still the full 0.2 with no frame run, so the call did not begin a new fade from a lower
  // volume.
  EXPECT_FLOAT_EQ(A("MainMusic")->Volume(), 0.2f);

  SoundManager::FadeIn("Nitro", 0.5f);
  EXPECT_TRUE(A("Nitro")->IsPlaying());
  float last = A("Nitro")->Volume();
  int frames = 0;
  // The limit of 100 frames ends the loop if the volume never arrives. A 0.5 s fade should take
  // 0.5 * 60 = 30 frames, with two either way for rounding and the first step.
  while (A("Nitro")->Volume() < 0.5f && frames < 100) {
    Frames(1);
    EXPECT_GE(A("Nitro")->Volume(), last);
    last = A("Nitro")->Volume();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 2);

  // Asked for again while fading out, the sound keeps going at full volume.
  SoundManager::FadeOut("Nitro", 0.5f);
  // 10 frames are a third of the fade, so the sound is quieter but still playing.
  Frames(10);
  EXPECT_LT(A("Nitro")->Volume(), 0.5f);
  SoundManager::Play("Nitro");
  // 60 frames outlast the 20 left of the fade, so a fade that Play had failed to cancel would have
  // stopped the sound by now.
  Frames(60);
  EXPECT_TRUE(A("Nitro")->IsPlaying());
  EXPECT_FLOAT_EQ(A("Nitro")->Volume(), 0.5f);

  SoundManager::FadeOut("Nitro", 0);  // no time: at once
  EXPECT_FALSE(A("Nitro")->IsPlaying());
  // The stopped sound has its full volume back, so its next start isn't silent. A negative fade-in
  // time below likewise means at once.
  EXPECT_FLOAT_EQ(A("Nitro")->Volume(), 0.5f);
  SoundManager::FadeIn("Nitro", -1);
  EXPECT_TRUE(A("Nitro")->IsPlaying());
  EXPECT_FLOAT_EQ(A("Nitro")->Volume(), 0.5f);
}

TEST_F(SoundManagerTest, ChangingToTheCurrentMusicDoesNothing) {
  Build();
  SoundManager::ChangeMusicTo("MainMusic", 1);
  // No routine is started, so the playing track isn't faded against itself.
  EXPECT_EQ(engine::Routines::CountRunning(manager), 0);
  SoundManager::ChangeMusicTo("BossMusic", 1);
  // The name changes at once, while two routines are still running for the change.
  EXPECT_EQ(manager->currentMusicName, "BossMusic");
  EXPECT_EQ(engine::Routines::CountRunning(manager), 2);
}

TEST_F(SoundManagerTest, PauseAndResumeWithTheBossMusic) {
  Build();
  SoundManager::ChangeMusicTo("BossMusic", 1);
  // 1.5 s, past the end of the 1 s change.
  Frames(90);
  ASSERT_FALSE(A("MainMusic")->IsPlaying());
  ASSERT_TRUE(A("BossMusic")->IsPlaying());

  SoundManager::PlayPauseMusic();
  Frames(30);
  EXPECT_FALSE(A("BossMusic")->IsPlaying());
  EXPECT_TRUE(A("MainMusic")->IsPlaying());
  // With the boss music current, a pause brings in the main music at a lowered pitch.
  // currentMusicName keeps the boss music, so the resume has a track to go back to.
  EXPECT_FLOAT_EQ(A("MainMusic")->Pitch(), 0.86f);
  EXPECT_EQ(manager->currentMusicName, "BossMusic");

  SoundManager::StopPauseMusic();
  Frames(30);
  EXPECT_TRUE(A("BossMusic")->IsPlaying());
  EXPECT_FLOAT_EQ(A("BossMusic")->Volume(), 0.3f);
  EXPECT_FALSE(A("MainMusic")->IsPlaying());
  // Pitch and volume must both return to normal, or the main music would sound wrong the next time
  // it plays as itself.
  EXPECT_FLOAT_EQ(A("MainMusic")->Pitch(), 1.0f);
  EXPECT_FLOAT_EQ(A("MainMusic")->Volume(), 0.2f);

  // A pause and resume within the fade time ends with the boss music at full volume.
  for (int quick : {1, 3, 6, 11}) {
    // The resume comes 1 to 11 frames after the pause, with the tracks still changing over. 40
    // further frames let any remaining fade end, so a stale one would show as a silent boss or a
    // main music still playing. The rounds share one manager, so each also starts from the state
    // the last one left.
    SoundManager::PlayPauseMusic();
    Frames(quick);
    SoundManager::StopPauseMusic();
    Frames(40);
    EXPECT_TRUE(A("BossMusic")->IsPlaying()) << quick;
    EXPECT_FLOAT_EQ(A("BossMusic")->Volume(), 0.3f) << quick;
    EXPECT_FALSE(A("MainMusic")->IsPlaying()) << quick;
  }

  // Without a boss, pausing only softens the main music.
  SoundManager::ChangeMusicTo("MainMusic", 0.5f);
  // Twice the 0.5 s change, so the main music is alone and at full volume before the pause.
  Frames(60);
  SoundManager::PlayPauseMusic();
  // Checked with no frame run: the softening to three quarters, 0.2 * 0.75 = 0.15, is immediate.
  EXPECT_FLOAT_EQ(A("MainMusic")->Volume(), 0.15f);
  SoundManager::StopPauseMusic();
  Frames(30);
  EXPECT_TRUE(A("MainMusic")->IsPlaying());
  EXPECT_FLOAT_EQ(A("MainMusic")->Volume(), 0.2f);
  EXPECT_FALSE(A("BossMusic")->IsPlaying());
}

TEST_F(SoundManagerTest, CoinPitchClimbsToItsCapAndFallsBackAfterMoreThanThreeSeconds) {
  Build();
  ASSERT_EQ(coins->coinGetPitch, A("GetCoinPitch"));
  std::vector<float> pitches;
  for (int i = 0; i < 20; ++i) {
    // Each call adds 0.05 before the pitch is read: the first gives 1.05, the fifth 1.25 and the
    // tenth 1.5, where it stays through the twentieth.
    coins->PlayGetCoinApplyingPitch();
    pitches.push_back(A("GetCoinPitch")->Pitch());
  }
  EXPECT_NEAR(pitches[0], 1.05f, 1e-5);
  EXPECT_NEAR(pitches[4], 1.25f, 1e-5);
  EXPECT_FLOAT_EQ(pitches[9], 1.5f);
  EXPECT_FLOAT_EQ(pitches[19], 1.5f);
  // The plain coin sound neither resets the climbed pitch nor takes it over.
  coins->PlayGetCoin();
  EXPECT_FLOAT_EQ(A("GetCoinPitch")->Pitch(), 1.5f);
  EXPECT_FLOAT_EQ(A("GetCoin")->Pitch(), 1.0f);

  // Through the frame loop: the coins stop and the pitch is back a few steps after 3 s.
  Frames(170);  // under 3 s
  EXPECT_FLOAT_EQ(A("GetCoinPitch")->Pitch(), 1.5f);
  // 190 frames in all, about 3.17 s since the last coin.
  Frames(20);
  EXPECT_FLOAT_EQ(A("GetCoinPitch")->Pitch(), 1.0f);

  // The reset test at a physics step: exactly 3 s is not yet more than 3 s.
  coins->PlayGetCoinApplyingPitch();
  // Both clocks are set by hand and FixedUpdate is called directly. 10 and 13 are exact as floats,
  // so the difference is exactly 3 and tests the strict comparison; 13.001 then passes it.
  coins->lastCoinTime = 10.0f;
  engine::Time::time = 13.0f;
  coins->FixedUpdate();
  EXPECT_NEAR(A("GetCoinPitch")->Pitch(), 1.05f, 1e-5);
  engine::Time::time = 13.001f;
  coins->FixedUpdate();
  EXPECT_FLOAT_EQ(A("GetCoinPitch")->Pitch(), 1.0f);
}

TEST_F(SoundManagerTest, ShippedLibraryHoldsEveryNamedSound) {
  // Emptied first, so that what is found below was loaded for this manager and not left by an
  // earlier test.
  engine::SoundLibrary::Clear();
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  SoundManager* built = SoundManager::Create();
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  Frames(1);
  const char* names[] = {"MainMusic", "BossMusic", "Bank", "InitSkid", "InitSkidBang", "Swap", "FallRamp", "Nitro",
                         "NitroStart", "SaveMe", "PoliceStopAdvice", "FleeFromPlayer", "GetCoin", "GetCoinPitch",
                         "GetBill", "GetItem", "ThemeCollectable", "Hit", "HitDead", "EnemyHit", "Explossion",
                         "ExplossiveBarrelHitGround", "CoinsFalling", "CoinsFallingCrash", "GetCoinBag",
                         "ObstacleFalling", "ObstacleFallingCrash", "HitThrowObj", "Rain", "Thunder", "CountDown",
                         "Go", "Score", "NewRecord", "BoxOpen", "BoxReward", "UseItem", "BuyClick"};
  for (const char* name : names) {
    Entry* a = built->audioLibrary[name];
    ASSERT_NE(a, nullptr) << name;
    // An entry can be present and still be marked as a fallback, so finding the name is not
    // enough.
    EXPECT_FALSE(engine::SoundLibrary::Find(name)->fallback) << name;
  }
  EXPECT_EQ(built->audioLibrary["MainMusic"]->type, Entry::Type::Music);
  EXPECT_EQ(built->audioLibrary["BossMusic"]->type, Entry::Type::Music);
  EXPECT_FLOAT_EQ(built->audioLibrary["MainMusic"]->MaxVolume(), SoundManager::kMusicVolume);
  EXPECT_TRUE(built->audioLibrary["MainMusic"]->IsPlaying());
  EXPECT_NE(CoinSoundManager::instance->coinGetPitch, nullptr);
}

}  // namespace
}  // namespace game
