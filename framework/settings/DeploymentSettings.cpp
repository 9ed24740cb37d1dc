/*
 * Reads the deployment's addresses and server key from their resource, and hands out a single
 * address only once its scheme has been checked.
 */
#include "framework/settings/DeploymentSettings.h"

#include "framework/utils/Dbg.h"

std::unique_ptr<DeploymentSettings> DeploymentSettings::Load() { return LoadSettingsAsset<DeploymentSettings>(path); }

void DeploymentSettings::ReadFields(const Json& object) {
  Read(object, "gameServerHost", gameServerHost);
  Read(object, "gameServerKey", gameServerKey);
  Read(object, "discordLink", discordLink);
  Read(object, "faqLink", faqLink);
  Read(object, "supportLink", supportLink);
  Read(object, "oldSupportLink", oldSupportLink);
  Read(object, "storeLink", storeLink);
}

std::optional<std::string> DeploymentSettings::WebAddress(std::string DeploymentSettings::*field, const char* key) {
  const std::unique_ptr<DeploymentSettings> settings = Load();
  // A missing resource and an absent key both end as an empty string here, so both are logged as
  // missing.
  const std::string address = settings ? (*settings).*field : std::string();
  if (address.starts_with("https://") || address.starts_with("http://")) return address;
  Dbg::LogError(std::string("The address \"") + key + "\" of the resource " + path +
                (address.empty() ? " is missing" : " is not a web page"));
  return std::nullopt;
}
