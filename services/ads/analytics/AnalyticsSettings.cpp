/*
 * Fills the seven fields from the parsed settings object; each JSON key is spelled like its field,
 * so a rename has to be made in the asset as well.
 */
#include "services/ads/analytics/AnalyticsSettings.h"

void AnalyticsSettings::ReadFields(const Json& object) {
  Read(object, "facebookId", facebookId);
  Read(object, "facebookClientId", facebookClientId);
  Read(object, "appsflyerDevKey", appsflyerDevKey);
  Read(object, "gameAnalyticsIosGameKey", gameAnalyticsIosGameKey);
  Read(object, "gameAnalyticsIosSecretKey", gameAnalyticsIosSecretKey);
  Read(object, "gameAnalyticsAndroidGameKey", gameAnalyticsAndroidGameKey);
  Read(object, "gameAnalyticsAndroidSecretKey", gameAnalyticsAndroidSecretKey);
}
