/*
 * Holds the values that InviteService puts into its invite links, loaded from a settings asset.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"

// How invite links are tagged, from "VelkInviteSettings".
class InviteSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* path = "VelkInviteSettings";

  std::string channelName;   // "channel_name"
  std::string campaignName;  // "campaign_name"
  std::string pathPrefix;    // "path_prefix"

  // Hands the caller an object of its own, whereas Instance returns a pointer the caller does not
  // own and has to check for null.
  static std::unique_ptr<InviteSettings> Load() { return LoadSettingsAsset<InviteSettings>(path); }
  static InviteSettings* Instance() { return SettingsInstance<InviteSettings>::Get(); }
  static void ResetInstance() { SettingsInstance<InviteSettings>::Reset(); }

  std::string VisibleName() const override { return "Invite"; }

 protected:
  void ReadFields(const Json& object) override;
};
