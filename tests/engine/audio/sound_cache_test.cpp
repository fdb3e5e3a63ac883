// Rendered sounds kept between runs: a later load reads what the first one wrote, and a recipe
// that changed, or a damaged file, is rendered again.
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
  fs::path CacheFile() const { return dir / "cache" / "Beep.sound"; }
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

TEST_F(SoundCacheTest, NoCacheFolderRendersEveryTime) {
  SoundLibrary::SetCacheFolder("");
  EXPECT_FALSE(Load().empty());
  EXPECT_FALSE(fs::exists(CacheFile()));
}

}  // namespace
}  // namespace engine
