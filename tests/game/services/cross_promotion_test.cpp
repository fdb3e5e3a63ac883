/*
 * Tests the cross promotion column from remote config text to visible buttons and opened links.
 * Config writes the remote value to a file, Run builds the controller with three buttons and steps
 * frames while config and icons load, and Shown reads which buttons ended up active. Icons come
 * from a loopback server, so Abs must turn the root-relative image paths into full URLs before the
 * text is stored. Taps are observed through the openUrl hook and the recorded analytics events.
 */
#include "game/services/cross_promotion_controller.h"

#include <stdlib.h>
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/ui/texture_widget.h"
#include "game/services/analytics_controller.h"
#include "sdk/analytics.h"
#include "sdk/main_thread.h"
#include "sdk/remote_config.h"
#include "sdk/system_services.h"
#include "tests/support/loopback_http_server.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::LoopbackHttpServer;

// Encodes a plain image in memory, four bytes per pixel, so a row is w * 4 bytes. The lambda
// captures nothing because stb takes a C function pointer; the output string travels through ctx,
// and appending works however many pieces arrive.
std::string Png(int w, int h) {
  std::string out;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, pixels.data(), w * 4);
  return out;
}

class CrossPromotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    std::string pattern = (fs::temp_directory_path() / "promo-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    engine::World::Get().Reset();
    sdk::MainThread::Clear();
    sdk::MainThread::Install();
    sdk::Analytics::Reset();
    sdk::RemoteConfig::Reset();
    sdk::RemoteConfig::SetSourceFile((root / "remote.json").string());
    sdk::SystemHooks hooks;
    hooks.openUrl = [this](const std::string& url) {
      opened.push_back(url);
      // Saving the event count at the moment of opening lets a test prove that the click was
      // reported first, which a count read afterwards could not show.
      eventsWhenOpened = sdk::Analytics::EventCount();
      return true;
    };
    sdk::SystemServices::SetHooks(hooks);
    engine::Log::SetStderrMuted(true);
    server.Route("/icon.png", 200, Png(64, 64));
    // One pixel over the limit in width and only 8 high, so a check on the width alone has to
    // reject it.
    server.Route("/huge.png", 200, Png(CrossPromotionController::kMaxIconPixels + 1, 8));
  }
  void TearDown() override {
    engine::Log::SetStderrMuted(false);
    engine::World::Get().Reset();
    engine::net::HttpClient::Get().CancelAll();
    // The openUrl hook captures this fixture, so it has to be dropped before the fixture is
    // destroyed.
    sdk::SystemServices::ResetHooks();
    sdk::RemoteConfig::Reset();
    sdk::Analytics::Reset();
    sdk::MainThread::Clear();
    fs::remove_all(root);
  }
  // The remote value holds `games` (JSON text) under the controller's key.
  void Config(const std::string& value) {
    // The value is stored as a JSON string inside the JSON file. Broken text such as {not json is
    // therefore escaped and leaves the outer file well formed, so the error surfaces only when the
    // inner value is parsed.
    nlohmann::json j = {{"cross_promotion_json", value}};
    std::ofstream(root / "remote.json") << j.dump();
  }
  static std::string Games(int n, bool enable = true, const std::string& image = "/icon.png") {
    nlohmann::json games = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
      games.push_back({{"image", image}, {"urlAndroid", "https://store.example/game" + std::to_string(i)},
                       {"bundleId", "com.example.game" + std::to_string(i)}});
    return nlohmann::json{{"isEnable", enable}, {"games", games}}.dump();
  }
  // Builds the controller with three buttons and lets the fetch and the downloads run.
  std::vector<GameCrossPromotionButton*> Run() {
    engine::GameObject::Create("AnalyticsController")->AddComponent<Vellox::AnalyticsController>();
    auto* column = engine::GameObject::Create("GameCrossPromotion");
    std::vector<GameCrossPromotionButton*> buttons;
    auto* controller = column->AddComponent<CrossPromotionController>();
    for (int i = 0; i < 3; ++i) {
      auto* o = engine::GameObject::Create("Button" + std::to_string(i), column->transform());
      auto* icon = engine::GameObject::Create("Icon", o->transform())->AddComponent<engine::TextureWidget>();
      auto* b = o->AddComponent<GameCrossPromotionButton>();
      // The icon and the button list are filled in before the first RunFrame below, so no stepped
      // frame sees a half-wired column.
      b->icon = engine::Ref<engine::TextureWidget>(icon);
      controller->crossPromotionButtons.emplace_back(b);
      buttons.push_back(b);
    }
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int f = 0; f < 200 && std::chrono::steady_clock::now() < guard; ++f) {
      engine::World::Get().RunFrame(1.0f / 60);
      engine::net::HttpClient::Get().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // Both queues can be empty before the fetch has even begun, so at least 12 frames run before
      // an idle state ends the loop. The 200 frames and the 5 seconds limit a load that never
      // settles.
      if (f > 10 && engine::net::HttpClient::Get().PendingCount() == 0 && sdk::MainThread::PendingCount() == 0) break;
    }
    return buttons;
  }
  static std::vector<bool> Shown(const std::vector<GameCrossPromotionButton*>& buttons) {
    std::vector<bool> out;
    for (auto* b : buttons) out.push_back(b->gameObject()->activeSelf());
    return out;
  }
  std::string Abs(const std::string& games) const {
    std::string out = games;
    for (size_t p; (p = out.find("\"/")) != std::string::npos;) out.replace(p, 2, "\"" + server.Url("/"));
    return out;
  }

  LoopbackHttpServer server;
  fs::path root;
  std::vector<std::string> opened;
  // Stays at -1 until a link is opened, which keeps "never opened" apart from "opened with no
  // events".
  int64_t eventsWhenOpened = -1;
};

TEST_F(CrossPromotionTest, ButtonsFollowTheList) {
  struct Case {
    std::string value;
    std::vector<bool> shown;
  };
  // Five games fill the three buttons and the other two are ignored, while one game leaves two
  // buttons hidden. The remaining rows, from a disabled list to wrong types and an empty value,
  // must hide the whole column.
  const Case cases[] = {
      {Games(5), {true, true, true}},
      {Games(1), {true, false, false}},
      {Games(3, /*enable=*/false), {false, false, false}},
      {"{not json", {false, false, false}},
      {R"({"isEnable": "yes", "games": []})", {false, false, false}},
      {R"({"isEnable": true, "games": [{"image": 5}]})", {false, false, false}},
      {"", {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // SetUp runs once for the whole test, so each row has to clear the previous row's controller
    // and buttons itself.
    engine::World::Get().Reset();
    sdk::MainThread::Install();
    Config(Abs(c.value));
    EXPECT_EQ(Shown(Run()), c.shown);
  }
}

TEST_F(CrossPromotionTest, AFailedOrOversizedIconKeepsItsButtonHiddenAndTheNextStillLoads) {
  nlohmann::json games = nlohmann::json::parse(Games(3));
  // The first icon is too large and the second has no route. Button 2 must still receive game2,
  // which shows that games keep their own slots and do not move up to fill a failed one.
  games["games"][0]["image"] = "/huge.png";
  games["games"][1]["image"] = "/missing.png";
  Config(Abs(games.dump()));
  const auto buttons = Run();
  EXPECT_EQ(Shown(buttons), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(buttons[2]->gameInfo.bundleId, "com.example.game2");
  ASSERT_TRUE(buttons[2]->icon->texture);
}

TEST_F(CrossPromotionTest, ATapReportsTheClickThenOpensOnlyAWebLink) {
  nlohmann::json games = nlohmann::json::parse(Games(2));
  // The icon is still valid, so this button is shown; only its tap must have no effect.
  games["games"][1]["urlAndroid"] = "file:///etc/passwd";
  Config(Abs(games.dump()));
  auto buttons = Run();
  ASSERT_EQ(Shown(buttons), (std::vector<bool>{true, true, false}));
  buttons[0]->OnClickButton();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://store.example/game0");
  EXPECT_EQ(eventsWhenOpened, 1) << "the event goes before the link";
  const sdk::AnalyticsEvent& e = sdk::Analytics::Events().back();
  EXPECT_EQ(e.name, "crosspromotion");
  // The event parameter uses the bundle id without its dots: com.example.game0 becomes
  // comexamplegame0 after the prefix.
  EXPECT_EQ(e.parameters[0].name, "z_crosspromotion_comexamplegame0");
  buttons[1]->OnClickButton();
  EXPECT_EQ(opened.size(), 1u);

  // The exception must also stay inside OnClickButton, since one that escaped would fail the test
  // by itself.
  sdk::Analytics::SetThrowOnLog(true);
  buttons[0]->OnClickButton();
  EXPECT_EQ(opened.size(), 1u) << "a click that could not be reported opens nothing";
}

TEST_F(CrossPromotionTest, AFailedFetchShowsNothing) {
  Config(Abs(Games(3)));
  sdk::RemoteConfig::SetFetchFails(true);
  EXPECT_EQ(Shown(Run()), (std::vector<bool>{false, false, false}));
  // The stored list is valid, so the failed fetch alone hides the buttons, and no icon may be
  // requested for a list that was never received.
  EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
}  // namespace game
