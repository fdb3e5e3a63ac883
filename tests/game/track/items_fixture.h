// Road-item tests: the race fixture's run scene (director, attributes, a car on flat ground)
// plus the shipped item templates, the booster cooldowns and a scripted random source.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "game/content/track_content.h"
#include "game/content/track_item_kinds.h"
#include "game/services/bridge.h"
#include "game/track/item.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {

// Draws come from a script; an empty script gives the range's minimum.
class ItemsRandom : public engine::RandomSource {
 public:
  std::deque<int> ints;
  std::deque<float> floats;
  float lastFloatMax = 0;  // upper bound of the last float draw
  int RangeInt(int a, int) override {
    if (ints.empty()) return a;
    int v = ints.front();
    ints.pop_front();
    return v;
  }
  float RangeFloat(float a, float b) override {
    lastFloatMax = b;
    if (floats.empty()) return a;
    float v = floats.front();
    floats.pop_front();
    return v;
  }
  void Seed(uint64_t) override {}
};

class ItemsFixture : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    RegisterTrackTemplates(ShippedTrackData());
    BuildBoosterManager();
    auto source = std::make_unique<ItemsRandom>();
    random = source.get();
    engine::Random::SetSource(std::move(source));
    Vellox::Bridge::ClearAnalyticsLog();
  }
  void TearDown() override {
    engine::Random::SetSource(nullptr);
    RaceFixture::TearDown();
  }

  // A copy of a shipped item template, far ahead of the car until the test places it; one
  // frame runs so its first-frame set-up (kind, parts) is done.
  template <typename T = Item>
  T* Spawn(const std::string& templateName) {
    const engine::Template* tpl = engine::Templates::Find(TrackItemTemplateName(templateName));
    EXPECT_NE(tpl, nullptr) << templateName;
    engine::GameObject* o = engine::Instantiate(tpl, {0, 0, 900});
    Frames(1);
    T* item = dynamic_cast<T*>(o->GetComponent<Item>());
    EXPECT_NE(item, nullptr) << templateName;
    return item;
  }

  // Starts a run outside the tutorial, the car on the middle lane.
  void StartPlainRun() {
    StartRun();
    director->tutorial = false;
  }

  ItemsRandom* random = nullptr;
};

}  // namespace game::testing
