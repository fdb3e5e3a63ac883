/*
 * Turns catalogue entries into live state: unlock flags and upgrade levels come from GameData,
 * while cars, preview models and skin textures are made on first request and then cached.
 * Init(index) merges the stored unlocks into the entry, and unlock() writes them back and reports
 * the purchase. The index passed in must be the entry's catalogue position, because it selects the
 * stored keys.
 */
#include "game/core/purchase_info.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/core/game_data.h"
#include "game/services/bridge.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Str;

namespace {

constexpr int kSkinSize = 32;  // pixels per side of a skin texture

// The application has just been updated: a version is stored and differs from this build's.
bool AppWasJustUpdated() {
  // With no stored version this returns false; VehicleData::Init tests IsFirstLoad as well.
  std::string stored = GameData::LoadBundleVersion();
  return !stored.empty() && stored != engine::Platform::AppVersion();
}

// Colour at (u, v), both in 0 .. 1. The sizes given below are for the 32-pixel texture that Skin()
// paints.
glm::vec4 SkinPixel(const SkinPaint& paint, float u, float v) {
  using P = SkinPaint::Pattern;
  switch (paint.pattern) {
    case P::Solid:
      return paint.base;
    case P::Stripe:
      // Columns 12 to 19 get the accent: column 12 has u = 0.39, 0.11 from the middle, while
      // column 11 is 0.1406 away and just misses.
      return std::fabs(u - 0.5f) < 0.14f ? paint.accent : paint.base;
    case P::TwoTone:
      return v > 0.55f ? paint.accent : paint.base;
    case P::Checker: {
      // The squares fill a middle band, rows 12 to 19: two rows of eight squares, each 4 x 4
      // pixels.
      if (v < 0.375f || v >= 0.625f) return paint.base;
      int cu = static_cast<int>(u * 8.0f), cv = static_cast<int>((v - 0.375f) * 8.0f);
      return ((cu + cv) & 1) ? paint.accent : paint.base;
    }
    case P::Dots: {
      // Four cells per side, 8 pixels each, with du and dv measured from the cell's centre. 0.09
      // is 0.3 squared, so a dot's radius is 0.3 of a cell, about 2.4 pixels.
      float du = std::fmod(u * 4.0f, 1.0f) - 0.5f, dv = std::fmod(v * 4.0f, 1.0f) - 0.5f;
      return du * du + dv * dv < 0.09f ? paint.accent : paint.base;
    }
  }
  return paint.base;
}

// Clamped first, as a value outside 0 .. 255 would not fit the byte; 0.5 becomes 128.
uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

const char* CurrencyName(CurrencyType currency) { return currency == CurrencyType::Buck ? "Buck" : "Coin"; }

std::string PriceToText(float price) {
  if (!std::isfinite(price)) return "0";
  // Whole prices print as integers (a float's shortest form would turn 1000000 into "1e+06").
  if (std::fabs(price) < 1e15f && std::trunc(price) == price) {
    // The 1e15 limit keeps the cast within long long and the digits within the buffer.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(price));
    return buffer;
  }
  char buffer[64];
  // to_chars writes no terminating zero, so the string is built from the range up to `end`.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// ---- ShopInfo --------------------------------------------------------------------------------

GameObject* ShopInfo::Model() {
  if (model) return model.get();
  const engine::Template* tpl = engine::Templates::Get(modelResourcesPath);
  if (!tpl) return nullptr;
  GameObject* made = engine::Instantiate(tpl);
  // Read before any caller can change the new model's transform; these replace the values read
  // from the catalogue.
  originalScale = made->transform()->localScale();
  originalRotation = made->transform()->localEulerAngles();
  model = made;
  return made;
}

void ShopInfo::DisableModelIfInstantiated() {
  if (model) model->SetActive(false);
}

void ShopInfo::DestroyModelIfInstantiated() {
  if (model) engine::Destroy(model.get());
  // With the reference cleared, the next Model() call makes a new one.
  model.reset();
}

// ---- PurchaseInfo ---------------------------------------------------------------------------

void PurchaseInfo::Unlock(int index, bool saveGameData, bool logAnalytics) {
  // The flag is set here because the virtual unlock() does not set it: calling that alone would
  // store the unlock but leave the entry locked in memory.
  isUnLocked = true;
  unlock(index, saveGameData, logAnalytics);
}

// ---- VehicleData ----------------------------------------------------------------------------

int VehicleData::encloseCurrentLevel(int currentLevel, int minLevel, int maxLevel) {
  // With limits 0 and 10, a level of 12 becomes 10 and -1 becomes 0.
  if (currentLevel < minLevel) return minLevel;
  if (currentLevel > maxLevel) return maxLevel;
  return currentLevel;
}

void VehicleData::Init(int index) {
  if (index == 0) {
    GameData::SaveUnlockCar(true, 0);
    GameData::SaveToDisk();
  }
  // The first car is the player's from the start; the others once bought or won (stored), and
  // an unlock made in this session is never taken back.
  isUnLocked = isUnLocked || index == 0 || GameData::LoadUnlockCar(index) || GameData::LoadUnlockCarBox(index);
  // The limits can change with a new build, so stored levels are brought into range and written
  // back: a stored 0 under a minimum of 2 becomes 2. On other launches they are read as they are.
  if (AppWasJustUpdated() || GameData::IsFirstLoad()) {
    GameData::SaveNitroLevel(encloseCurrentLevel(GameData::LoadNitroLevel(index), nitroMinLevel, nitroMaxLevel), index);
    GameData::SaveShieldLevel(encloseCurrentLevel(GameData::LoadShieldLevel(index), shieldMinLevel, shieldMaxLevel),
                              index);
    GameData::SaveMultScoreLevel(
        encloseCurrentLevel(GameData::LoadMultScoreLevel(index), scoreMultiplierMinLevel, scoreMultiplierMaxLevel),
        index);
  }
  // Taken from storage on every Init, so an upgrade made in memory but not stored is lost here.
  nitroLevel = GameData::LoadNitroLevel(index);
  shieldLevel = GameData::LoadShieldLevel(index);
  scoreMultiplierLevel = GameData::LoadMultScoreLevel(index);
}

void VehicleData::unlock(int index, bool saveGameData, bool logAnalytics) {
  if (saveGameData) {
    GameData::SaveUnlockCar(true, index);
    GameData::SaveToDisk();
  }
  // The event name counts from 1: index 2 with id "x" is sent as "pur_3_Characters_x".
  if (logAnalytics)
    Vellox::Bridge::logEventGoogleAnalytics("pur_" + std::to_string(index + 1) + "_Characters_" + id, PriceToText(price),
                                            CurrencyName(currency));
}

GameObject* VehicleData::Vehicle() {
  if (vehicleInstance) return vehicleInstance.get();
  const engine::Template* tpl = engine::Templates::Get(vehicleResourcesPath);
  if (!tpl) return nullptr;
  GameObject* car = engine::Instantiate(tpl);
  car->SetActive(false);
  vehicleInstance = car;
  return car;
}

void VehicleData::InstantiateVehicleIf(bool conditionMatchces) {
  // The car is shown here because Vehicle() hands out a new one inactive. A missing template
  // leaves nothing to show.
  if (conditionMatchces) {
    if (GameObject* car = Vehicle()) car->SetActive(true);
    return;
  }
  if (vehicleInstance) engine::Destroy(vehicleInstance.get());
  vehicleInstance.reset();
}

// ---- CharacterData --------------------------------------------------------------------------

const engine::TexturePtr& CharacterData::Skin() {
  if (skin) return skin;
  std::vector<uint8_t> rgba(kSkinSize * kSkinSize * 4);
  for (int y = 0; y < kSkinSize; ++y) {
    for (int x = 0; x < kSkinSize; ++x) {
      // Sampled at pixel centres, from 1/64 to 63/64, so u and v stay strictly inside 0 .. 1.
      glm::vec4 c = SkinPixel(paint, (x + 0.5f) / kSkinSize, (y + 0.5f) / kSkinSize);
      uint8_t* p = &rgba[static_cast<size_t>((y * kSkinSize + x) * 4)];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = Byte(c.a);
    }
  }
  skin = engine::Texture::Create(kSkinSize, kSkinSize, rgba);
  if (skin) {
    skin->name = skinResourcesPath;
    // Point filtering keeps the edges of the painted pattern hard when the texture is enlarged.
    skin->SetFilter(engine::TextureFilter::Point);
  }
  return skin;
}

void CharacterData::Init(int index) {
  if (index == 0) {
    GameData::SaveUnlockSkin(true, 0);
    GameData::SaveToDisk();
  }
  // Bought and won skins have separate stored keys; either one unlocks, and a repeated Init cannot
  // lock the skin again.
  isUnLocked = isUnLocked || index == 0 || GameData::LoadUnlockSkin(index) || GameData::LoadUnlockSkinBox(index);
}

void CharacterData::unlock(int index, bool saveGameData, bool logAnalytics) {
  if (saveGameData) {
    GameData::SaveUnlockSkin(true, index);
    GameData::SaveToDisk();
  }
  if (logAnalytics)
    Vellox::Bridge::logEventGoogleAnalytics("pur_" + std::to_string(index + 1) + "_Skin_" + id, PriceToText(price),
                                            CurrencyName(currency));
}

}  // namespace game
