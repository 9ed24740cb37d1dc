#pragma once

#include "framework/services/AbstractService.h"
#include "services/ads/att/IAttService.h"

class IMonoService;

// The platform asks for tracking authorization on one mobile platform only;
// this build never asks, so the answer stays undetermined.
class AttService final : public AbstractService, public IAttService {
 public:
  AttService(IMonoService* monoService, bool isAutoRequest);

  void OnInit() override;
  void OnDestroy() override;
  AttStatus GetAuthorizationTrackingStatus() override { return AttStatus::NOT_DETERMINED; }

 private:
  IMonoService* monoService;
  bool isAutoRequest;
};
