// Rendered sounds kept between runs: a later load reads what the first one wrote, and a recipe
// that changed, or a damaged file, is rendered again.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/sound_library.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SoundCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(Platform::TemporaryFolder()) / "sound-cache-test";
    fs::remove_all(dir);
    fs::create_directories(dir / "recipes");
    SoundLibrary::SetCacheFolder((dir / "cache").string());
    fs::create_directories(dir / "cache");
    WriteRecipe(600);
  }
  void TearDown() override {
    const std::string base = Platform::CacheFolder();
    SoundLibrary::SetCacheFolder(base.empty() ? "" : base + "sounds/");
    SoundLibrary::Clear();
    fs::remove_all(dir);
  }
  void WriteRecipe(int freq) {
    std::ofstream(dir / "recipes" / "Beep.json")
        << R"({"volume":0.4,"layers":[{"wave":"sine","freq":)" << freq << R"(,"duration":0.2}]})";
  }
  std::vector<float> Load() {
    SoundLibrary::LoadAll((dir / "recipes").string());
    return SoundLibrary::Get("Beep")->samples();
  }
  // This program's copy of the sound: Beep.<program>.sound.
  fs::path CacheFile() const {
    for (const auto& e : fs::directory_iterator(dir / "cache"))
      if (e.path().filename().string().rfind("Beep.", 0) == 0 && e.path().extension() == ".sound" &&
          e.path().filename().string().find(ForeignMark()) == std::string::npos)
        return e.path();
    return dir / "cache" / "Beep.none.sound";
  }
  static std::string ForeignMark() { return "00000000000f0e"; }
  size_t CopiesInCache() const {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir / "cache")) n += e.path().extension() == ".sound";
    return n;
  }
  fs::path dir;
};

TEST_F(SoundCacheTest, LaterLoadsReadTheRenderedSamples) {
  const std::vector<float> rendered = Load();
  ASSERT_TRUE(fs::exists(CacheFile()));
  // Mark the cached samples: a load that reads the cache returns the mark.
  {
    std::fstream f(CacheFile(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-static_cast<std::streamoff>(sizeof(float)), std::ios::end);
    const float mark = 0.125f;
    f.write(reinterpret_cast<const char*>(&mark), sizeof mark);
  }
  std::vector<float> cached = Load();
  ASSERT_EQ(cached.size(), rendered.size());
  EXPECT_EQ(cached.back(), 0.125f);
  cached.back() = rendered.back();
  EXPECT_EQ(cached, rendered) << "every other sample as rendered, to the bit";
  EXPECT_FLOAT_EQ(SoundLibrary::Find("Beep")->volume, 0.4f) << "the recipe's settings still apply";
}

TEST_F(SoundCacheTest, ChangedRecipesAndDamagedFilesRenderAgain) {
  const std::vector<float> at600 = Load();
  WriteRecipe(900);
  const std::vector<float> at900 = Load();
  EXPECT_NE(at900, at600) << "the new recipe, not the old samples";
  const auto size = fs::file_size(CacheFile());

  fs::resize_file(CacheFile(), size / 2);  // cut short, as by a crash while writing
  EXPECT_EQ(Load(), at900);
  EXPECT_EQ(fs::file_size(CacheFile()), size) << "written anew";

  std::ofstream(CacheFile(), std::ios::trunc) << "not a sound";
  EXPECT_EQ(Load(), at900);
}

// Other builds' copies sit beside this program's: neither displaces the other, and only the
// oldest copies beyond the newest eight go.
TEST_F(SoundCacheTest, OtherProgramsCopiesStayBesideOursUpToEight) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (int i = 0; i < 9; ++i) {
    const fs::path foreign = dir / "cache" / ("Beep." + ForeignMark() + std::to_string(10 + i) + ".sound");
    std::ofstream(foreign) << "another build's samples";
    fs::last_write_time(foreign, old + std::chrono::minutes(i));
  }
  const std::vector<float> rendered = Load();
  ASSERT_TRUE(fs::exists(CacheFile()));
  EXPECT_EQ(CopiesInCache(), 8u);
  EXPECT_FALSE(fs::exists(dir / "cache" / ("Beep." + ForeignMark() + "10.sound"))) << "the oldest goes";
  EXPECT_FALSE(fs::exists(dir / "cache" / ("Beep." + ForeignMark() + "11.sound")));
  EXPECT_TRUE(fs::exists(dir / "cache" / ("Beep." + ForeignMark() + "12.sound")));
  // Ours is read back, not rendered over, with the others there.
  {
    std::fstream f(CacheFile(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-static_cast<std::streamoff>(sizeof(float)), std::ios::end);
    const float mark = 0.25f;
    f.write(reinterpret_cast<const char*>(&mark), sizeof mark);
  }
  EXPECT_EQ(Load().back(), 0.25f);
  EXPECT_EQ(CopiesInCache(), 8u);
}

TEST_F(SoundCacheTest, NoCacheFolderRendersEveryTime) {
  SoundLibrary::SetCacheFolder("");
  EXPECT_FALSE(Load().empty());
  EXPECT_FALSE(fs::exists(CacheFile()));
}

}  // namespace
}  // namespace engine
