/*
 * Fills the two addresses from the settings object by key.
 */
#include "ui/meta/MetaScreenSettings.h"

void MetaScreenSettings::ReadFields(const Json& object) {
  Read(object, "support_url", supportUrl);
  Read(object, "community_url", communityUrl);
}
