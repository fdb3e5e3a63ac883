// Up to three buttons on the home screen that promote other games. The list comes from the
// remote configuration ("cross_promotion_json") once per start; icons are downloaded one after
// the other and kept in memory. Links and icon addresses come from outside: only http(s)
// links are opened, icons are capped in bytes and pixels, and a button whose icon failed
// stays hidden.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Texture;
class TextureWidget;
}  // namespace engine

namespace game {

struct GameInfo {
  std::string image;
  std::string urlAndroid;
  std::string urlIOS;  // not used
  std::string bundleId;
};

struct GamesCrossPromotion {
  bool isEnable = false;
  std::vector<GameInfo> games;
  // Missing fields keep their defaults; a wrong type anywhere makes the whole text unreadable.
  static std::optional<GamesCrossPromotion> Parse(const std::string& text);
};

class GameCrossPromotionButton : public engine::Component {
 public:
  void Awake() override;
  void Setup(const GameInfo& info, std::shared_ptr<engine::Texture> iconSprite);
  // The event first, then the link; a failed event keeps the link closed.
  void OnClickButton();

  engine::Ref<engine::TextureWidget> icon;
  GameInfo gameInfo;
};

class CrossPromotionController : public engine::Component {
 public:
  static constexpr int MAX_NUM_GAMES = 3;
  static constexpr size_t kMaxIconBytes = 512 * 1024;
  static constexpr int kMaxIconPixels = 512;  // on each side

  void Start() override;
  void OnDestroy() override;

  std::string nameJSON = "cross_promotion_json";
  std::vector<engine::Ref<GameCrossPromotionButton>> crossPromotionButtons;
  GamesCrossPromotion gamesJSON;

 private:
  void FetchComplete(bool completed);
  void LoadIcon(int index, int count);
  uint64_t pendingIcon_ = 0;
};

}  // namespace game
