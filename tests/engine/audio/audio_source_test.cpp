// Sources on the null device: clocks against the stepped frame loop, the listener's pause and
// volume, clamping, distance, and the voice pool.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Sources play silent clips with no real audio device, so their clocks move only as the tests step
// frames, and sound is judged by audibleVolume and hasVoice. Prepare resets the world and installs
// the audio system with a chosen number of voices, and MakeSource then builds a source that is not
// yet playing. Clocks and voices advance with frames, while volume, pause and position show in
// audibleVolume at once. The listener's volume and pause are static and are restored around each
// test.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(Audio::kDefaultVoices); }
  // Without this a test that leaves the listener paused or turned down would silence whatever runs
  // next in the same process.
  void TearDown() override {
    World::Get().Reset();
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
  }

  // Tests also call this midway to start a table case afresh or to shrink the pool. Sources made
  // before the call must not be used after it, as the world is reset.
  void Prepare(int voices) {
    World::Get().Reset();
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    Audio::Install(/*allowDevice=*/false, voices);
  }

  // A source on its own object playing a silent clip of `seconds` (1 kHz: exact lengths).
  AudioSource* MakeSource(float seconds, const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject* o = GameObject::Create("source");
    o->transform()->SetPosition(at);
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Silent("clip", seconds, 1000));
    return s;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(kFrame);
  }
};

TEST_F(AudioSourceTest, NonLoopingClipEndsWhenItsLengthOverPitchHasElapsed) {
  // The expected frame count is length / pitch * 60: a 0.5 s clip at pitch 2 lasts 0.25 s, or 15
  // frames.
  struct Case {
    float length, pitch;
    int framesToEnd;
  } cases[] = {
      {0.5f, 1.0f, 30}, {0.5f, 2.0f, 15}, {0.5f, 0.5f, 60},
      {1.0f, 3.0f, 20}, {0.25f, 7.0f, 5},  // pitch clamps to 3: 0.25 s / 3 = 5 frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
    Prepare(Audio::kDefaultVoices);
    AudioSource* s = MakeSource(c.length);
    s->SetPitch(c.pitch);
    s->Play();
    // Stops one frame short, so the checks see the source still playing and then ended exactly one
    // frame later.
    Frames(c.framesToEnd - 1);
    EXPECT_TRUE(s->isPlaying());
    // Time counts seconds of the clip, so it advances by pitch per second. It uses s->pitch()
    // because the requested 7 is held at 3.
    EXPECT_NEAR(s->time(), (c.framesToEnd - 1) * kFrame * s->pitch(), 1e-4);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
  }
}

TEST_F(AudioSourceTest, LoopPauseStopAndPlayMoveTheClockAsExpected) {
  AudioSource* s = MakeSource(0.5f);
  s->SetLoop(true);
  s->Play();
  Frames(45);  // 0.75 s into a 0.5 s loop
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 1e-4);

  s->Pause();
  Frames(20);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  EXPECT_NEAR(s->time(), 0.25f, 1e-4);
  s->UnPause();
  // Twenty paused frames added nothing, so six more take 0.25 to 0.35.
  Frames(6);
  EXPECT_NEAR(s->time(), 0.35f, 1e-4);

  s->Play();  // from the start, also while playing
  EXPECT_EQ(s->time(), 0.0f);
  Frames(3);
  EXPECT_NEAR(s->time(), 0.05f, 1e-4);

  s->Stop();
  Frames(3);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, ListenerPauseSilencesEverySourceIncludingOnesStartedDuringIt) {
  AudioSource* before = MakeSource(1.0f);
  before->Play();
  Frames(6);
  // Shows the source is audible to begin with, so the zero below can only come from the pause.
  ASSERT_GT(before->audibleVolume(), 0.0f);

  AudioListener::pause = true;
  AudioSource* during = MakeSource(0.5f);
  during->Play();
  // Twice the length of the second clip: had its clock been running, it would have ended.
  Frames(60);
  for (AudioSource* s : {before, during}) {
    EXPECT_TRUE(s->isPlaying());  // held, not stopped
    EXPECT_EQ(s->audibleVolume(), 0.0f);
  }
  EXPECT_NEAR(before->time(), 0.1f, 1e-4);
  EXPECT_EQ(during->time(), 0.0f);

  AudioListener::pause = false;
  EXPECT_GT(during->audibleVolume(), 0.0f);
  Frames(29);
  EXPECT_TRUE(during->isPlaying());  // its 0.5 s count from the unpause
  Frames(1);
  EXPECT_FALSE(during->isPlaying());
  // The 0.1 s before the pause plus 30 frames after it.
  EXPECT_NEAR(before->time(), 0.6f, 1e-4);
}

// One input goes to all three setters, whose ranges differ. NaN compares false with any bound, so
// a plain clamp would let it through. Here it becomes 0 for volume and blend and 1 for pitch.
TEST_F(AudioSourceTest, SettingsAreClampedToTheirRanges) {
  AudioSource* s = MakeSource(1.0f);
  struct Case {
    float in, volume, pitch, blend;
  } cases[] = {
      {-1.0f, 0.0f, AudioSource::kMinPitch, 0.0f},
      {0.0f, 0.0f, AudioSource::kMinPitch, 0.0f},
      {0.5f, 0.5f, 0.5f, 0.5f},
      {2.0f, 1.0f, 2.0f, 1.0f},
      {10.0f, 1.0f, AudioSource::kMaxPitch, 1.0f},
      {std::nanf(""), 0.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    s->SetVolume(c.in);
    s->SetPitch(c.in);
    s->SetSpatialBlend(c.in);
    EXPECT_EQ(s->volume(), c.volume);
    EXPECT_EQ(s->pitch(), c.pitch);
    EXPECT_EQ(s->spatialBlend(), c.blend);
  }
}

TEST_F(AudioSourceTest, GainFollowsDistanceMuteAndListenerVolume) {
  GameObject* ears = GameObject::Create("ears");
  // The listener is off the origin, so distances measured from the origin would give wrong gains.
  ears->transform()->SetPosition({0, 0, 5});
  ears->AddComponent<AudioListener>();
  AudioSource* s = MakeSource(10.0f);
  s->SetVolume(0.8f);
  s->SetSpatialBlend(1.0f);
  s->SetMaxDistance(21.0f);
  s->SetMinDistance(1.0f);
  s->Play();
  struct Case {
    float distance, gain;
  } cases[] = {{0.0f, 0.8f}, {1.0f, 0.8f}, {11.0f, 0.4f}, {21.0f, 0.0f}, {40.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    s->transform()->SetPosition({0, 0, 5 + c.distance});
    EXPECT_NEAR(s->audibleVolume(), c.gain, 1e-5);
  }
  s->transform()->SetPosition({0, 0, 16});  // 11 units away
  s->SetSpatialBlend(0.0f);
  EXPECT_NEAR(s->audibleVolume(), 0.8f, 1e-5);  // 2D ignores distance
  AudioListener::volume = 0.5f;
  EXPECT_NEAR(s->audibleVolume(), 0.4f, 1e-5);
  s->SetMute(true);
  EXPECT_EQ(s->audibleVolume(), 0.0f);
}

TEST_F(AudioSourceTest, AFullPoolStealsTheQuietestNonLoopingVoice) {
  // Two voices only, so the third source has to take one.
  Prepare(2);
  AudioSource* music = MakeSource(5.0f);
  music->SetLoop(true);
  music->SetVolume(0.05f);  // quietest, but a loop is never taken
  AudioSource* quiet = MakeSource(2.0f);
  quiet->SetVolume(0.3f);
  music->Play();
  quiet->Play();
  Frames(1);
  ASSERT_TRUE(music->hasVoice());
  ASSERT_TRUE(quiet->hasVoice());

  AudioSource* loud = MakeSource(0.5f);
  loud->SetVolume(1.0f);
  loud->Play();
  Frames(1);
  EXPECT_TRUE(loud->hasVoice());
  EXPECT_TRUE(music->hasVoice());
  EXPECT_FALSE(quiet->hasVoice());
  EXPECT_TRUE(quiet->isPlaying());  // keeps its clock while silent
  EXPECT_EQ(Audio::VoicesInUse(), 2);

  // Loud lasts 30 frames and has had one, so it ends in this stretch and frees its voice.
  Frames(30);  // the loud one ends; the waiting one takes its voice back
  EXPECT_FALSE(loud->isPlaying());
  EXPECT_TRUE(quiet->hasVoice());
  // Counts 1 + 1 + 30 frames, including those spent without a voice.
  EXPECT_NEAR(quiet->time(), 32 * kFrame, 1e-4);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  AudioSource* s = MakeSource(1.0f);  // clip set after AddComponent, as builders do
  s->SetPlayOnAwake(true);
  // The first frame is what starts the source, since neither the clip nor the flag was set when
  // the component was added.
  Frames(1);
  EXPECT_TRUE(s->isPlaying());

  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  Log::SetStderrMuted(true);
  s->Play();  // an inactive source does not start
  Log::SetStderrMuted(false);
  EXPECT_FALSE(s->isPlaying());

  // Re-enabling starts it again immediately, from the beginning, without a frame in between.
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

}  // namespace
}  // namespace engine
