#pragma once

#include "framework/services/AbstractService.h"

class IAnalyticsService;

// The game's analytics: its payload fields and core events. They come with
// the game analytics feature; until then it only initialises.
class AnalyticsHandlerService final : public AbstractService {
 public:
  explicit AnalyticsHandlerService(IAnalyticsService* analyticsService);

  void OnInit() override;
  void OnDestroy() override;

 private:
  IAnalyticsService* analyticsService;
};
