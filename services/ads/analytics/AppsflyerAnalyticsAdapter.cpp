#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"

#include "services/ads/attribution/AppsflyerMono.h"

AppsflyerAnalyticsAdapter::AppsflyerAnalyticsAdapter(IMonoService* mono, ICorePersistenceService* persistence,
                                                     AnalyticsEventType types, bool logRevenue)
    : AbstractAnalyticsAdapter(types),
      monoService(mono),
      corePersistence(persistence),
      logAdRevenue(logRevenue),
      appsflyerMono(std::make_unique<AppsflyerMono>()) {}

AppsflyerAnalyticsAdapter::~AppsflyerAnalyticsAdapter() = default;
