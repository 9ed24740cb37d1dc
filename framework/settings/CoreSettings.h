#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"

// The build's identity, from the resource "VelkCoreSettings".
class CoreSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* path = "VelkCoreSettings";

  std::string bundleId;
  std::string iosAppId;  // handed to the attribution SDK when it starts
  std::string sha1;
  std::string sha256;
  std::string buildNumber;
  std::string branch;

  // Null when the resource does not exist.
  static std::unique_ptr<CoreSettings> Load();
  // Loaded on first use; null (and tried again next time) when missing.
  static CoreSettings* Instance() { return SettingsInstance<CoreSettings>::Get(); }
  static void ResetInstance() { SettingsInstance<CoreSettings>::Reset(); }

  std::string VisibleName() const override { return "Core"; }
  // Whatever the asset stores.
  int32_t Priority() const override { return -1; }

 protected:
  void ReadFields(const Json& object) override;
};
