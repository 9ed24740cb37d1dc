#pragma once

#include "framework/services/AbstractService.h"
#include "services/engagement/rate/IRateHandler.h"

class ConfigContext;
class IRateService;
class MetaContext;

// Decides when the store's review prompt is asked for: at the configured
// player level, while the player is on the first level.
class RateHandlerService final : public AbstractService, public IRateHandler {
 public:
  explicit RateHandlerService(IRateService* rateService);

  void OnInit() override;
  void OnDestroy() override;

  // Asks for the review when the player's level is the rate configuration's
  // triggerLevel and the current level value is 1. Without the player's
  // data or the configuration the rule cannot hold, and nothing is asked.
  void TriggerRate() override;

 private:
  IRateService* rateService;
  MetaContext* metaContext = nullptr;
  ConfigContext* configContext = nullptr;
};
