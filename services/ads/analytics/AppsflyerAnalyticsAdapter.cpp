/*
 * Passes events, milestones and advert revenue to the attribution client, flattening event data
 * and payload fields together first. Initialize sets up the host object, then the frame timer and
 * the attribution id, and finally registers the id as an app field. Its update and id callbacks
 * may fire after the adapter is gone, so they hold a weak pointer to the alive member and test it
 * before using this.
 */
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"

#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/ads/analytics/AnalyticsFlattening.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/attribution/AppsflyerMono.h"

AppsflyerAnalyticsAdapter::AppsflyerAnalyticsAdapter(IMonoService* mono, ICorePersistenceService* persistence,
                                                     AnalyticsEventType types, bool logRevenue,
                                                     attribution::AttributionClient* attributionClient)
    : AbstractAnalyticsAdapter(types),
      monoService(mono),
      corePersistenceService(persistence),
      isLogAdRevenue(logRevenue),
      client(attributionClient) {}

AppsflyerAnalyticsAdapter::~AppsflyerAnalyticsAdapter() = default;

// Tries the cached host, then an object of the known name, then creates one, so repeated calls do
// not add a second host. Only a newly created object is marked here to survive scene loads.
AppsflyerMono* AppsflyerAnalyticsAdapter::GetAppsflyerMono() {
  // The cached reference alone is not enough: its object may have been destroyed since, so IsAlive
  // decides whether it is returned.
  if (AppsflyerMono* host = appsflyerMono.get(); host && host->IsAlive()) return host;
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* object = engine.Find(AppsflyerMono::kObjectName);
  if (!object) {
    object = engine::GameObject::Create(AppsflyerMono::kObjectName);
    engine.scenes().DontDestroyOnLoad(object);
  }
  AppsflyerMono* host = object->GetComponent<AppsflyerMono>();
  if (!host) host = object->AddComponent<AppsflyerMono>();
  appsflyerMono = host;
  return host;
}

void AppsflyerAnalyticsAdapter::Initialize(IAnalyticsService* analyticsService) {
  AppsflyerMono* host = GetAppsflyerMono();
  // A host that an earlier start already set up is taken as it is.
  if (!host->IsInitialized()) host->Init(corePersistenceService, client);
  if (monoService)
    monoService->AddUpdateListener(IMonoService::Action::From(
        [weak = std::weak_ptr<bool>(alive), this] {
          if (!weak.expired()) timer += engine::Engine::Current().time().deltaTime;
        },
        this));
  // Read before the field is registered below, because registering calls the provider at once for
  // the log. Without a client the id stays empty.
  appsflyerId = client ? client->AttributionId() : std::string();
  // A new install's id comes with the server's first answer, after this.
  if (client)
    client->OnAttributionId([weak = std::weak_ptr<bool>(alive), this](const std::string& id) {
      if (!weak.expired()) appsflyerId = id;
    });
  // Looks the id up on each call, so an id that arrives later appears in the events after it.
  analyticsService->AddToAppPayload("appsflyer_id", [this] { return Json(appsflyerId); });
}

void AppsflyerAnalyticsAdapter::TrackCustomEvent(const std::string& eventName, const Json& eventData,
                                                 const PayloadRegistry& eventPayloadData,
                                                 const PayloadRegistry& payloadData) {
  if (!client) return;
  // The game's fields go in before the app's: AnalyticsService passes the app registry as
  // eventPayloadData and the game registry as payloadData.
  client->LogEvent(eventName, FlattenEvent(eventData, payloadData, eventPayloadData));
}

void AppsflyerAnalyticsAdapter::TrackMMPEvent(const std::string& eventName) {
  if (client) client->LogEvent(eventName, {});
}

void AppsflyerAnalyticsAdapter::LogAdRevenue(const std::string& monetizationNetwork,
                                             const std::string& mediationNetwork, double revenue,
                                             const std::string& revenueCurrency,
                                             const std::map<std::string, std::string>& additionalParameters) {
  if (!isLogAdRevenue)
    Dbg::Log(
        "AppsFlyerAdRevenue logging is not enabled. Please make sure to initialize AppsflyerAnalyticsAdapter "
        "correctly to log ad revenue.",
        "FF0000");
  if (!client) return;
  attribution::AdRevenue record;
  record.monetizationNetwork = monetizationNetwork;
  record.mediationNetwork = mediationNetwork;
  record.currency = revenueCurrency;
  // The amount is sent as given, in revenueCurrency, with no conversion.
  record.revenue = revenue;
  record.additional = additionalParameters;
  client->LogAdRevenue(std::move(record));
}
