#pragma once

#include <memory>

#include "services/ads/analytics/AbstractAnalyticsAdapter.h"

class AppsflyerMono;
class ICorePersistenceService;
class IMonoService;

// The adapter of the attribution SDK. It holds the SDK's host object, which
// the invite service receives; it sends nothing until the attribution
// stand-in exists.
class AppsflyerAnalyticsAdapter final : public AbstractAnalyticsAdapter {
 public:
  AppsflyerAnalyticsAdapter(IMonoService* monoService, ICorePersistenceService* corePersistence,
                            AnalyticsEventType supportedEventTypes, bool logAdRevenue);
  ~AppsflyerAnalyticsAdapter() override;

  AppsflyerMono* GetAppsflyerMono() const { return appsflyerMono.get(); }
  bool IsAdRevenueLogged() const { return logAdRevenue; }

 private:
  IMonoService* monoService;
  ICorePersistenceService* corePersistence;
  bool logAdRevenue;
  std::unique_ptr<AppsflyerMono> appsflyerMono;
};
