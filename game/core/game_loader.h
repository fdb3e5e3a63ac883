// GameLoader: the loader scene's director. At creation it asks for the player's consent; once
// answered it fills the bar while the track generator builds its pools (0 .. 0.5), waits a
// second, then loads the play scene over a few frames (the bar on to full). The loader scene
// and this component end with that change; the generator and its pools live on.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/services/i_consent_listener.h"

namespace engine {
class ProgressBar;
struct SceneLoad;
}  // namespace engine

namespace game {

class PatternSystem;

class GameLoader : public engine::Component, public Vellox::IConsentListener {
 public:
  static constexpr const char* kLoaderScene = "Loader";
  static constexpr const char* kPlayScene = "GamePlay";
  static constexpr float kWaitAfterLoadingSeconds = 1.0f;

  engine::Ref<PatternSystem> patternSystem;
  engine::Ref<engine::ProgressBar> loadBar;

  // The bar while the generator builds its pools: 0 .. 0.5 as it goes 0 .. 100 %.
  static float TrackBarValue(float loadingPercent) { return loadingPercent / 200.0f; }
  // The bar while the play scene loads; past 1 late in the load, which the bar shows as full.
  static float SceneBarValue(float sceneProgress) { return (sceneProgress + 0.15f) * 0.5f + 0.5f; }

  // Starts the loading routine (the answer itself is not used here). Only the first answer
  // counts: a second one does not start a second load.
  void ConsentSetted(bool consent) override;
  bool loadingStarted() const { return loadingStarted_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Loading();
  void SetBar(float value);
  bool loadingStarted_ = false;
};

}  // namespace game
