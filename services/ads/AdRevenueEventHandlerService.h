#pragma once

#include "framework/services/AbstractService.h"

class IAnalyticsService;

// Relays advert revenue to the game's analytics. The revenue reports come
// with the mediation stand-in; until then it only initialises.
class AdRevenueEventHandlerService final : public AbstractService {
 public:
  explicit AdRevenueEventHandlerService(IAnalyticsService* analyticsService);

  void OnInit() override;
  void OnDestroy() override;

 private:
  IAnalyticsService* analyticsService;
};
