#pragma once

#include "framework/services/AbstractService.h"
#include "services/engagement/rate/IRateService.h"

class IMonoService;

// The review prompt. RequestReview does nothing until the store stand-in
// exists.
class RateService final : public AbstractService, public IRateService {
 public:
  explicit RateService(IMonoService* monoService);

  void OnInit() override;
  void OnDestroy() override;
  void RequestReview() override {}

 private:
  IMonoService* monoService;
};
