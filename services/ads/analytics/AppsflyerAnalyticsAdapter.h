#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"

class AppsflyerMono;
class ICorePersistenceService;
class IMonoService;
namespace attribution {
class AttributionClient;
}  // namespace attribution

// The adapter of the attribution SDK: it sends custom and milestone events
// and advert revenue, and keeps the SDK's host object, which the invite
// service receives. Without a client it sends nothing.
class AppsflyerAnalyticsAdapter final : public AbstractAnalyticsAdapter {
 public:
  AppsflyerAnalyticsAdapter(IMonoService* monoService, ICorePersistenceService* corePersistence,
                            AnalyticsEventType supportedEventTypes, bool logAdRevenue,
                            attribution::AttributionClient* client = nullptr);
  ~AppsflyerAnalyticsAdapter() override;

  // Finds or makes the host, counts frame time, reads the attribution id
  // (a new install's once the server issues it) and registers it as
  // "appsflyer_id".
  void Initialize(IAnalyticsService* analyticsService) override;
  void TrackCustomEvent(const std::string& eventName, const Json& eventData, const PayloadRegistry& eventPayloadData,
                        const PayloadRegistry& payloadData) override;
  void TrackMMPEvent(const std::string& eventName) override;

  // One paid advert impression; reported even when logging revenue is off,
  // which only warns.
  void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork, double revenue,
                    const std::string& revenueCurrency, const std::map<std::string, std::string>& additionalParameters);

  // The host on the persistent object "Appsflyer", found or made when asked
  // for before Initialize (or after the object was destroyed).
  AppsflyerMono* GetAppsflyerMono();
  const std::string& GetAppsflyerId() const { return appsflyerId; }
  bool IsAdRevenueLogged() const { return isLogAdRevenue; }
  float GetTimer() const { return timer; }

 private:
  IMonoService* monoService;
  ICorePersistenceService* corePersistenceService;
  float timer = 0;
  std::string appsflyerId;
  std::string appsflyerAttribute;
  bool isLogAdRevenue;
  engine::Ref<AppsflyerMono> appsflyerMono;
  attribution::AttributionClient* client;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
