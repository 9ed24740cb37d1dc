/*
 * Holds the link settings as plain data, starting from the defaults below until ReadFields takes
 * the values from the asset.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/settings/VelkSettingsObject.h"

// Which links count as the game's deep links, from "VelkDeepLinkSettings".
class DeepLinkSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* Path = "VelkDeepLinkSettings";
  static constexpr const char* DefaultDeepLinkMediaSource = "DeepLink";
  static constexpr const char* DefaultDeepLinkCampaign = "DeepLink";
  static constexpr const char* DefaultUrlScheme = "https";

  bool enabled = false;
  // A direct link passes AppsflyerMono's filter only if its source is listed here and its campaign
  // in the next list.
  std::vector<std::string> mediaSources{DefaultDeepLinkMediaSource};
  std::vector<std::string> campaigns{DefaultDeepLinkCampaign};
  std::vector<std::string> urlSchemes{DefaultUrlScheme};
  std::vector<std::string> hosts;
  std::vector<std::string> pathPrefixes;
  std::string urlIdentifier;

  // Load gives the caller an object of its own; Instance lends a pointer that the caller must not
  // delete.
  static std::unique_ptr<DeepLinkSettings> Load() { return LoadSettingsAsset<DeepLinkSettings>(Path); }
  static DeepLinkSettings* Instance() { return SettingsInstance<DeepLinkSettings>::Get(); }
  static void ResetInstance() { SettingsInstance<DeepLinkSettings>::Reset(); }

  std::string VisibleName() const override { return "DeepLink"; }

 protected:
  void ReadFields(const Json& object) override;
};
