#pragma once

#include "framework/services/AbstractService.h"
#include "services/ads/analytics/IAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"

class IAttService;
class ICorePersistenceService;
class IMonoService;

// Routes events to the adapters and keeps the payload registries. The
// built-in app payload, the running event index and the session manager come
// with the analytics feature.
class AnalyticsService final : public AbstractService, public IAnalyticsService {
 public:
  AnalyticsService(ICorePersistenceService* corePersistence, IAttService* attService, IMonoService* monoService,
                   AnalyticsAdapterMap adapters);

  // Starts every adapter, in registration order.
  void OnInit() override;
  void OnDestroy() override;

  void TrackCustomEvent(const std::string& eventName, const Json& eventData, AnalyticsEventType type) override;
  void TrackMMPEvent(const std::string& eventName) override;
  void AddToGamePayload(const std::string& key, PayloadProvider provider) override;
  void AddToAppPayload(const std::string& key, PayloadProvider provider) override;
  const PayloadRegistry& GetGamePayload() override { return gamePayloadData; }
  const PayloadRegistry& GetAppPayload() override { return appPayloadData; }
  AnalyticsSettings* GetSettings() override { return settings; }
  // Least: the session manager that counts sessions is not built yet, so
  // every run is session 0.
  int32_t GetSessionIndex() override { return 0; }

 protected:
  IAnalyticsAdapter* FindAdapter(std::type_index adapterClass) override { return adapters.Find(adapterClass); }

 private:
  AnalyticsSettings* settings;
  PayloadRegistry gamePayloadData;
  PayloadRegistry appPayloadData;
  AnalyticsAdapterMap adapters;
  ICorePersistenceService* corePersistence;
  IMonoService* monoService;
  IAttService* attService;
};
