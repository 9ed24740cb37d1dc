#pragma once

#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"

// The web addresses the settings page opens, from "VelkMetaScreenSettings".
class MetaScreenSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* path = "VelkMetaScreenSettings";

  std::string supportUrl;    // "support_url"
  std::string communityUrl;  // "community_url": the invite to the game's chat server

  static std::unique_ptr<MetaScreenSettings> Load() { return LoadSettingsAsset<MetaScreenSettings>(path); }
  static MetaScreenSettings* Instance() { return SettingsInstance<MetaScreenSettings>::Get(); }
  static void ResetInstance() { SettingsInstance<MetaScreenSettings>::Reset(); }

  std::string VisibleName() const override { return "Meta screen"; }

 protected:
  void ReadFields(const Json& object) override;
};
