#include "services/ads/attribution/AppsflyerMono.h"

#include "framework/utils/Dbg.h"
#include "platform/attribution/AttributionClient.h"
#include "services/ads/analytics/AnalyticsSettings.h"

void AppsflyerMono::Init(ICorePersistenceService* persistence, attribution::AttributionClient* attributionClient) {
  corePersistence = persistence;
  client = attributionClient;
  initialized = true;
  const AnalyticsSettings* settings = AnalyticsSettings::Instance();
  // The key itself never reaches the log.
  if (!settings || settings->appsflyerDevKey.empty())
    Dbg::Log("Appsflyer id is missing", "FF0000");
  else
    Dbg::Log("Initializing the attribution adapter");
  if (!client) {
    Dbg::Log("No attribution service is configured; attribution events stay in the game");
    return;
  }
  client->Init();
  client->Start();
}
