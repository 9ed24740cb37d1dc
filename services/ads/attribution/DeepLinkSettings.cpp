/*
 * Fills the settings from a JSON object, under keys spelled just like the members they fill.
 */
#include "services/ads/attribution/DeepLinkSettings.h"

void DeepLinkSettings::ReadFields(const Json& object) {
  Read(object, "enabled", enabled);
  Read(object, "mediaSources", mediaSources);
  Read(object, "campaigns", campaigns);
  Read(object, "urlSchemes", urlSchemes);
  Read(object, "hosts", hosts);
  Read(object, "pathPrefixes", pathPrefixes);
  Read(object, "urlIdentifier", urlIdentifier);
}
