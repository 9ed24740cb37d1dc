#pragma once

#include "framework/services/AbstractService.h"

class IRateService;

// Decides when the store's review prompt is asked for. The rule reads the
// player level and the rate configuration, which come with the game core;
// until then TriggerRate never asks.
class RateHandlerService final : public AbstractService {
 public:
  explicit RateHandlerService(IRateService* rateService);

  void OnInit() override;
  void OnDestroy() override;

  void TriggerRate() {}

 private:
  IRateService* rateService;
};
