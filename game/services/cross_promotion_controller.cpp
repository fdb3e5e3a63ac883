/*
 * Fills promotion buttons from a remotely configured list of games. Start fetches the
 * configuration, FetchComplete activates and parses it, and LoadIcon downloads the icons in a
 * chain, where each reply starts the next request. Buttons hide themselves in Awake and appear
 * only through Setup, once their icon has been decoded. The controller may be destroyed while a
 * reply is pending, so the callbacks hold a Ref and test it before they touch any member.
 */
#include "game/services/cross_promotion_controller.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/net/http_client.h"
#include "engine/platform/clock.h"
#include "engine/render/texture.h"
#include "engine/ui/texture_widget.h"
#include "game/services/analytics_controller.h"
#include "sdk/remote_config.h"
#include "sdk/system_services.h"

namespace game {

using engine::Log;

// ---- the list ---------------------------------------------------------------------------

std::optional<GamesCrossPromotion> GamesCrossPromotion::Parse(const std::string& text) {
  // Exceptions are off, so broken or empty text gives a discarded value and ends as nullopt. The
  // text {} is readable: it gives a disabled list without games.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  GamesCrossPromotion out;
  if (const auto e = j.find("isEnable"); e != j.end()) {
    if (!e->is_boolean()) return std::nullopt;
    out.isEnable = e->get<bool>();
  }
  if (const auto g = j.find("games"); g != j.end()) {
    if (!g->is_array()) return std::nullopt;
    for (const auto& entry : *g) {
      if (!entry.is_object()) return std::nullopt;
      GameInfo info;
      // Pairs each key with the member it fills, so the four fields share one type check. An entry
      // whose bundleId is the number 5 rejects the whole list, not just that game.
      for (auto [key, field] : {std::pair{"image", &info.image}, std::pair{"urlAndroid", &info.urlAndroid},
                                std::pair{"urlIOS", &info.urlIOS}, std::pair{"bundleId", &info.bundleId}}) {
        const auto it = entry.find(key);
        if (it == entry.end()) continue;
        if (!it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
      }
      out.games.push_back(std::move(info));
    }
  }
  return out;
}

// ---- a button ---------------------------------------------------------------------------

void GameCrossPromotionButton::Awake() {
  // Several buttons run Awake, but the static initializer registers the handler once per process.
  static const bool registered = [] {
    engine::MethodRegistry::Register<GameCrossPromotionButton>("OnClickButton", &GameCrossPromotionButton::OnClickButton);
    return true;
  }();
  (void)registered;
  gameObject()->SetActive(false);
}

// Showing the button comes last, so it does not appear with the data or icon of an earlier setup.
void GameCrossPromotionButton::Setup(const GameInfo& info, std::shared_ptr<engine::Texture> iconSprite) {
  gameInfo = info;
  if (icon) icon->texture = std::move(iconSprite);
  gameObject()->SetActive(true);
}

void GameCrossPromotionButton::OnClickButton() {
  try {
    // Without an analytics controller nothing is reported and the link still opens; only a thrown
    // exception keeps it closed.
    if (Vellox::AnalyticsController* analytics = Vellox::AnalyticsController::Instance())
      analytics->CrossPromotionEvent(gameInfo.bundleId);
  } catch (const std::exception& e) {
    Log::Error(std::string("cross promotion: the click was not reported (") + e.what() + "); the link stays closed");
    return;
  }
  // The opener takes web addresses only and starts the browser without a shell.
  sdk::SystemServices::OpenUrl(gameInfo.urlAndroid);
}

// ---- the controller -----------------------------------------------------------------------

void CrossPromotionController::Start() {
  gamesJSON = {};
  Log::Info("Fetching data...");
  engine::Ref<CrossPromotionController> self(this);
  sdk::RemoteConfig::FetchAsync(0, [self](bool completed) {
    if (self) self->FetchComplete(completed);
  });
}

void CrossPromotionController::OnDestroy() {
  // One handle is enough, because LoadIcon has at most one download under way.
  if (pendingIcon_) engine::net::HttpClient::Get().Cancel(pendingIcon_);
  pendingIcon_ = 0;
}

void CrossPromotionController::FetchComplete(bool completed) {
  Log::Info("Enter FetchComplete...");
  if (!completed) {
    Log::Error("Retrieval hasn't finished.");
    return;
  }
  if (sdk::RemoteConfig::LastFetchStatus() != sdk::RemoteConfigFetchStatus::Success) {
    Log::Error(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
               (sdk::RemoteConfig::LastFetchStatus() == sdk::RemoteConfigFetchStatus::Failure ? "Failure" : "Pending"));
    return;
  }
  engine::Ref<CrossPromotionController> self(this);
  sdk::RemoteConfig::ActivateAsync([self] {
    if (!self) return;
    const engine::CivilDate d = engine::Clock::DateFromTicks(sdk::RemoteConfig::FetchTimeTicks());
    Log::Info(engine::Str("Remote data loaded and ready for use. Last fetch time ", d.year, "-", d.month, "-", d.day, " ",
                          d.hour, ":", d.minute, ":", d.second, "."));
    const auto parsed = GamesCrossPromotion::Parse(sdk::RemoteConfig::GetString(self->nameJSON));
    if (!parsed) {
      Log::Error("cross promotion: the value \"" + self->nameJSON + "\" is missing or unreadable; no games shown");
      return;
    }
    self->gamesJSON = *parsed;
    if (!self->gamesJSON.isEnable) return;
    // The smallest of the three limits wins: five games and two buttons give min(5, 3, 2) = 2.
    // This keeps the index valid for both lists in LoadIcon.
    const int count = std::min({static_cast<int>(self->gamesJSON.games.size()), MAX_NUM_GAMES,
                                static_cast<int>(self->crossPromotionButtons.size())});
    self->LoadIcon(0, count);
  });
}

void CrossPromotionController::LoadIcon(int index, int count) {
  if (index >= count) return;
  // The callback gets its own copy of the entry and does not depend on gamesJSON staying unchanged
  // during the download.
  const GameInfo info = gamesJSON.games[static_cast<size_t>(index)];
  engine::net::HttpRequest req;
  req.url = info.image;
  req.timeoutSeconds = 10;
  req.maxBodyBytes = kMaxIconBytes;
  engine::Ref<CrossPromotionController> self(this);
  pendingIcon_ = engine::net::HttpClient::Get().Send(std::move(req), [self, index, count, info](const engine::net::HttpResponse& r) {
    if (!self) return;
    // This download is over, so OnDestroy must not cancel it. The next LoadIcon call stores a new
    // handle.
    self->pendingIcon_ = 0;
    std::shared_ptr<engine::Texture> texture;
    int w = 0, h = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(r.body.data());
    if (!r.ok) {
      // The size is read from the encoded data before anything is decoded, because a small file
      // can unpack into a huge picture. A 512 by 512 icon passes, while 600 by 100 is refused for
      // its width.
      Log::Warning("cross promotion: icon " + std::to_string(index) + " could not be downloaded: " + r.error);
    } else if (!engine::Texture::EncodedSize(bytes, r.body.size(), w, h) || w <= 0 || h <= 0 || w > kMaxIconPixels ||
               h > kMaxIconPixels) {
      Log::Warning("cross promotion: icon " + std::to_string(index) + " is not a picture of at most " +
                   std::to_string(kMaxIconPixels) + " pixels a side");
    } else {
      texture = engine::Texture::FromEncoded(bytes, r.body.size(), "cross promotion icon");
    }
    // A button whose icon failed stays hidden: an empty button promotes nothing.
    if (texture)
      if (GameCrossPromotionButton* button = self->crossPromotionButtons[static_cast<size_t>(index)].get())
        button->Setup(info, std::move(texture));
    // Runs after a failure too, so one bad icon does not stop the rest. Games do not move up: if
    // icon 0 fails, button 0 stays hidden and game 1 still goes to button 1. With a count of 2,
    // the call with index 2 ends the chain.
    self->LoadIcon(index + 1, count);
  });
}

}  // namespace game
