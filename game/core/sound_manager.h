// SoundManager: plays, pauses, stops and fades the library's sounds by name, keeps the current
// music, switches to a softer, lower main music while the game is paused, and mutes the
// listener when the player has switched sound off. One component in the play scene.
// The operations are static and act on `instance`; without one they do nothing, and a name
// the library does not hold does nothing either.
// One fade per sound at a time: a new fade replaces a running one and carries on from the
// volume it reached, so a quick pause and resume never leaves the music silent. A fade time
// of 0 or less sets the end volume at once.
#pragma once

#include <map>
#include <string>

#include "engine/core/object.h"
#include "game/core/audio_library.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  static constexpr const char* mainMusicName = "MainMusic";
  // Sounds of police cars, thrown objects and bosses play only when their source is strictly
  // closer than this to the player's car (units); the callers test it.
  static inline float maxAudibleEnemyDistance = 20.0f;

  Audio::AudioLibrary audioLibrary;  // set by the scene builder
  std::string currentMusicName;      // "MainMusic" from the first frame on

  static SoundManager* instance;
  static SoundManager* Instance() { return instance; }

  // Builds the play scene's sound manager: one child with an audio source per sound of the
  // engine's sound library (loaded from assets/sounds when empty), typed by the recipe's
  // category, and the coin sound on the same object.
  static SoundManager* Create(engine::Transform* parent = nullptr);

  // ---- playing by name
  static void Play(const std::string& audioName);  // music restarts; others only when silent
  static void ForcePlay(const std::string& audioName);
  static void Pause(const std::string& audioName);
  static void Stop(const std::string& audioName);
  static void FadeIn(const std::string& audioName, float fadeTime);   // seconds
  static void FadeOut(const std::string& audioName, float fadeTime);  // seconds

  // ---- music
  static void ChangeMusicTo(const std::string& newMusicName, float fadeTime);
  static void switchMusic(const std::string& from, const std::string& to, float fadeTime);
  static void PlayPauseMusic();  // the game paused
  static void StopPauseMusic();  // the game resumed
  static void BackToHome();

  // ---- groups and the listener
  static void PauseGameplaySounds();
  static void ResumeGameplaySounds();
  static void Mute();
  static void UnMute();
  static void PauseAllSounds() { Mute(); }
  static void audioListenerPause(bool pause);
  static void ResumeAllSounds();  // unmutes only while the stored sound setting is on

  static Audio::Audio* GetAudioWithName(const std::string& name);
  static float MaxAudibleEnemyDistance() { return maxAudibleEnemyDistance; }
  static constexpr float kPauseMusicPitch = 0.86f;
  static constexpr float kPauseMusicVolume = 0.15f;
  static constexpr float kMusicVolume = 0.2f;
  static constexpr float kPauseFadeSeconds = 0.2f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartFade(Audio::Audio* entry, float fadeTime, bool fadeIn);
  void CancelFade(Audio::Audio* entry);
  engine::Routine FadeInRoutine(Audio::Audio* entry, float fadeTime, bool fromCurrent);
  engine::Routine FadeOutRoutine(Audio::Audio* entry, float fadeTime, bool fromCurrent);

  std::map<const Audio::Audio*, engine::RoutineHandle> fades_;
};

// The coin pick-up sound, whose pitch climbs while coins keep coming.
class CoinSoundManager : public engine::Component {
 public:
  float deltaPitchC = 0.05f;
  float iniPitchC = 1.0f;
  float maxPitchC = 1.5f;
  float lastCoinTime = 0.0f;  // engine seconds of the last pitched coin
  engine::Ref<SoundManager> soundManager;  // set by the builder; read by nothing
  Audio::Audio* coinGet = nullptr;       // "GetCoin"
  Audio::Audio* coinGetPitch = nullptr;  // "GetCoinPitch"
  static constexpr float kPitchResetSeconds = 3.0f;

  static CoinSoundManager* instance;
  static CoinSoundManager* Instance() { return instance; }

  void PlayGetCoin();
  void PlayGetCoinApplyingPitch();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;  // puts the pitch back after a pause in the coins
  void OnDestroy() override;
};

}  // namespace game
