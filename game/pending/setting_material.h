/*
 * Counts weather and road-curve requests under string keys in PendingCalls() and changes no
 * material.
 */
#pragma once
#include "game/pending/pending_calls.h"
namespace game {
class SettingMaterial {
 public:
  static SettingMaterial* Instance() { static SettingMaterial s; return &s; }
  void SnowMoving() { PendingCall("SettingMaterial.SnowMoving"); }
  void StartWeather() { PendingCall("SettingMaterial.SmoothStartWeather"); }
  void ResetCurve() { PendingCall("SettingMaterial.ResetCurve"); }
  void SnowNormal() { PendingCall("SettingMaterial.SnowNormal"); }
  void SmoothStartWeather() { PendingCall("SettingMaterial.SmoothStartWeather"); }
  void DisableWeather() { PendingCall("SettingMaterial.DisableWeather"); }
  // A fixed answer that is not counted, so callers take their daytime path and leave no trace in
  // PendingCalls().
  bool IsNight() const { return false; }
};
}  // namespace game
