/*
 * Reads the invite link settings from their JSON keys.
 */
#include "services/engagement/invites/InviteSettings.h"

void InviteSettings::ReadFields(const Json& object) {
  Read(object, "channel_name", channelName);
  Read(object, "campaign_name", campaignName);
  Read(object, "path_prefix", pathPrefix);
}
