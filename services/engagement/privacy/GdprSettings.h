#pragma once

#include <memory>
#include <string>

#include "framework/settings/VelkSettingsObject.h"
#include "services/engagement/privacy/GdprServiceInitType.h"

// The privacy-consent settings, from "VelkGdprSettings".
class GdprSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* path = "VelkGdprSettings";

  // The consent and privacy menu's template.
  std::string menuTemplate = "UI/Gdpr/GdprMenu";
  std::string privacyLink;
  std::string termsOfServiceLink;
  GdprServiceInitType initType = GdprServiceInitType::CUSTOM_POPUP;

  static std::unique_ptr<GdprSettings> Load() { return LoadSettingsAsset<GdprSettings>(path); }
  static GdprSettings* Instance() { return SettingsInstance<GdprSettings>::Get(); }
  static void ResetInstance() { SettingsInstance<GdprSettings>::Reset(); }

  std::string VisibleName() const override { return "Gdpr"; }

 protected:
  // "initType" is the type's number or its name.
  void ReadFields(const Json& object) override;
};
