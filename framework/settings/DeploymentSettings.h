#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/settings/VelkSettingsObject.h"

// Addresses and the server key belong to the deployment, not to the code:
// the resource "DeploymentSettings".
class DeploymentSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* path = "DeploymentSettings";

  std::string gameServerHost;
  std::string gameServerKey;
  std::string discordLink;
  std::string faqLink;
  std::string supportLink;
  // The support page of earlier versions, still linked from the settings.
  std::string oldSupportLink;
  // The game's own store page, opened when an update is required.
  std::string storeLink;

  // Read on each call: these are asked for rarely (a connection, a button),
  // and a changed resource folder then takes effect at once. Null when the
  // resource does not exist.
  static std::unique_ptr<DeploymentSettings> Load();

  // The web page (http or https) in that address setting of the resource;
  // none, with one error line naming the setting, when it is missing or is
  // no web page, so nothing else leaves the game.
  static std::optional<std::string> WebAddress(std::string DeploymentSettings::*field, const char* key);

  std::string VisibleName() const override { return "Deployment"; }

 protected:
  void ReadFields(const Json& object) override;
};
