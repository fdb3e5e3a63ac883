/*
 * Runs the home screen's cross promotion from configuration to visible icons, with real HTTP
 * requests to a server inside the test. The set-up writes a configuration file whose games point
 * at that server, then builds the screens; the test turns frames and polls the HTTP client until
 * the buttons appear. The configuration, the HTTP client and the main thread queue are global, so
 * they are reset around each test.
 */
#include <stb_image_write.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"
#include "engine/ui/texture_widget.h"
#include "game/services/cross_promotion_controller.h"
#include "sdk/main_thread.h"
#include "sdk/remote_config.h"
#include "tests/game/screens/screens_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace game::testing {
namespace {

// Encodes a plain square of size by size pixels, four bytes each, as a PNG in memory. The lambda
// captures nothing, since the library takes a C function pointer, and reaches the string through
// ctx.
std::string Png(int size) {
  std::string out;
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 180);
  stbi_write_png_to_func([](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), n); },
                         &out, size, size, 4, pixels.data(), size * 4);
  return out;
}

// The home screen's row of other games, filled from the remote configuration with icons a
// local server hands out.
class HomeCrossPromotionTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    server.Route("/icon.png", 200, Png(48));
    nlohmann::json games = nlohmann::json::array();
    // Four games for a row of three buttons, so the test can see that the last one is left out.
    for (int i = 0; i < 4; ++i)
      games.push_back({{"image", server.Url("/icon.png")}, {"urlAndroid", "https://store.example/" + std::to_string(i)},
                       {"bundleId", "com.example.g" + std::to_string(i)}});
    // The process id keeps test programs running at the same time from overwriting each other's
    // file.
    config = std::filesystem::temp_directory_path() / ("remote_config_" + std::to_string(::getpid()) + ".json");
    // The value of cross_promotion_json is itself JSON text, hence the inner dump. The temporary
    // stream closes at the end of the statement, so the file is complete before it is named as the
    // source.
    std::ofstream(config) << nlohmann::json{{"cross_promotion_json", nlohmann::json{{"isEnable", true}, {"games", games}}.dump()}}.dump();
    sdk::MainThread::Clear();
    sdk::RemoteConfig::Reset();
    sdk::RemoteConfig::SetSourceFile(config.string());
    // Comes after the source file is set, so the configuration is in place when the screens are
    // built.
    ScreensFixture::SetUp();
    sdk::MainThread::Install();
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    // The server is a member and still lives here; requests are cancelled before it is destroyed.
    engine::net::HttpClient::Get().CancelAll();
    sdk::RemoteConfig::Reset();
    sdk::MainThread::Clear();
    std::filesystem::remove(config);
  }
  testing_support::LoopbackHttpServer server;
  std::filesystem::path config;
};

TEST_F(HomeCrossPromotionTest, TheRowShowsThreeGamesWithTheirIcons) {
  gui->OpenPanelIni();
  engine::GameObject* row = gui->GameCrossPromotion.get();
  ASSERT_NE(row, nullptr);
  auto* controller = row->GetComponent<CrossPromotionController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->crossPromotionButtons.size(), 3u);
  auto shown = [&] {
    int n = 0;
    for (auto& b : controller->crossPromotionButtons) n += b && b->gameObject()->activeInHierarchy();
    return n;
  };
  EXPECT_EQ(shown(), 0) << "hidden until their icons arrive";
  // The requests take real time, unlike the simulated frames, so a real clock ends the wait if the
  // icons never come.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (shown() < 3 && std::chrono::steady_clock::now() < guard) {
    Frames(1);
    engine::net::HttpClient::Get().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(row->activeInHierarchy());
  ASSERT_EQ(shown(), 3);
  for (auto& b : controller->crossPromotionButtons) {
    ASSERT_TRUE(b->icon && b->icon->texture);
    // 48 is the size given to Png in the set-up, so the texture is the served picture.
    EXPECT_EQ(b->icon->texture->width(), 48);
  }
  EXPECT_EQ(controller->crossPromotionButtons[2]->gameInfo.bundleId, "com.example.g2");
  // All games share one icon address, so the count of three also shows that each button makes its
  // own request.
  EXPECT_EQ(server.RequestCount(), 3u) << "only the first three games' icons are fetched";
}

}  // namespace
}  // namespace game::testing
