/*
 * Holds the analytics SDK keys as plain strings that ReadFields fills from a JSON object, with one
 * shared instance reached through Instance.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"

// Keys of the analytics SDKs, from "VelkAnalyticsSettings". They are read
// from the asset only and never logged.
class AnalyticsSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* path = "VelkAnalyticsSettings";

  std::string facebookId;
  std::string facebookClientId;
  std::string appsflyerDevKey;
  std::string gameAnalyticsIosGameKey;
  std::string gameAnalyticsIosSecretKey;
  std::string gameAnalyticsAndroidGameKey;
  std::string gameAnalyticsAndroidSecretKey;

  // Changes the value in memory only; nothing is written back to the asset.
  void SetFacebookId(const std::string& id) { facebookId = id; }

  static std::unique_ptr<AnalyticsSettings> Load() { return LoadSettingsAsset<AnalyticsSettings>(path); }
  // May be null, so callers check it first, as AnalyticsService does in its constructor.
  static AnalyticsSettings* Instance() { return SettingsInstance<AnalyticsSettings>::Get(); }
  static void ResetInstance() { SettingsInstance<AnalyticsSettings>::Reset(); }

  std::string VisibleName() const override { return "Analytics"; }

 protected:
  void ReadFields(const Json& object) override;
};
