/*
 * Fills the build's identity from its JSON resource; in a freshly loaded object, an absent or
 * mistyped key leaves its text empty.
 */
#include "framework/settings/CoreSettings.h"

std::unique_ptr<CoreSettings> CoreSettings::Load() { return LoadSettingsAsset<CoreSettings>(path); }

void CoreSettings::ReadFields(const Json& object) {
  Read(object, "bundleId", bundleId);
  Read(object, "iosAppId", iosAppId);
  Read(object, "sha1", sha1);
  Read(object, "sha256", sha256);
  Read(object, "buildNumber", buildNumber);
  Read(object, "branch", branch);
}
