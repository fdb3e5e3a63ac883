// A built atlas kept between runs: read back, it is the same atlas to the pixel; a file of
// another build, a damaged one or a missing one leaves the atlas empty (to be painted again).
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite_atlas.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Image(int w, int h, uint8_t seed) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(seed + i * 7);
  return rgba;
}

TEST(AtlasCacheTest, ReadsBackTheSameAtlasAndRefusesOthers) {
  const fs::path dir = fs::path(Platform::TemporaryFolder()) / "atlas-cache-test";
  fs::create_directories(dir);
  const std::string path = (dir / "sprites.atlas").string();
  SpriteAtlas built(64, 64);
  ASSERT_TRUE(built.Add("coin", 10, 12, Image(10, 12, 3)));
  ASSERT_TRUE(built.Add("panel", 20, 8, Image(20, 8, 90), {2, 3, 4, 5}));
  ASSERT_TRUE(built.Write(path, 42));

  SpriteAtlas back(64, 64);
  ASSERT_TRUE(back.Read(path, 42));
  EXPECT_EQ(back.names(), built.names());
  for (const std::string& name : built.names()) {
    const SpriteInfo* a = built.Find(name);
    const SpriteInfo* b = back.Find(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->rect, a->rect) << name;
    EXPECT_EQ(b->border, a->border) << name;
    EXPECT_EQ(b->uv, a->uv) << name;
  }
  built.Commit();
  back.Commit();
  EXPECT_EQ(back.texture()->pixels(), built.texture()->pixels());
  // Packing goes on where it stopped.
  ASSERT_TRUE(built.Add("late", 30, 30, Image(30, 30, 1)));
  ASSERT_TRUE(back.Add("late", 30, 30, Image(30, 30, 1)));
  EXPECT_EQ(back.Find("late")->rect, built.Find("late")->rect);

  SpriteAtlas other(64, 64);
  EXPECT_FALSE(other.Read(path, 43)) << "another build's file";
  EXPECT_TRUE(other.names().empty());
  SpriteAtlas bigger(128, 128);
  EXPECT_FALSE(bigger.Read(path, 42)) << "another size";
  fs::resize_file(path, fs::file_size(path) - 1);
  EXPECT_FALSE(other.Read(path, 42)) << "cut short";
  EXPECT_TRUE(other.names().empty());
  EXPECT_FALSE(other.Read((dir / "missing.atlas").string(), 42));
  EXPECT_FALSE(back.Read(path, 42)) << "only into an empty atlas";
  // Sealed, the texture keeps the pixels and the atlas takes no more sprites.
  built.Seal();
  EXPECT_FALSE(built.Add("more", 4, 4, Image(4, 4, 9)));
  EXPECT_EQ(built.Find("more"), nullptr);
  back.Commit();  // holds the same sprites, "late" included
  EXPECT_EQ(built.texture()->pixels(), back.texture()->pixels()) << "the last sprites were sent before the copy went";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
