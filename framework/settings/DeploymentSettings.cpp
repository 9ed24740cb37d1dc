#include "framework/settings/DeploymentSettings.h"

std::unique_ptr<DeploymentSettings> DeploymentSettings::Load() { return LoadSettingsAsset<DeploymentSettings>(path); }

void DeploymentSettings::ReadFields(const Json& object) {
  Read(object, "gameServerHost", gameServerHost);
  Read(object, "gameServerKey", gameServerKey);
  Read(object, "discordLink", discordLink);
  Read(object, "faqLink", faqLink);
  Read(object, "supportLink", supportLink);
  Read(object, "storeLink", storeLink);
}
