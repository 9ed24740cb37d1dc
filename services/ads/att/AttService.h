#pragma once

#include "framework/services/AbstractService.h"
#include "platform/engine/Routine.h"
#include "services/ads/att/IAttService.h"

class IMonoService;

// The platform asks for tracking authorization on one mobile platform only;
// this build never asks, and tracking counts as authorized.
class AttService final : public AbstractService, public IAttService {
 public:
  AttService(IMonoService* monoService, bool isAutoRequest);

  // Ready at the first step of a routine on the bridge, which ends at its
  // next.
  void OnInit() override;
  void OnDestroy() override;
  AttStatus GetAuthorizationTrackingStatus() override { return AttStatus::AUTHORIZED; }
  // Asking does nothing on this platform.
  void RequestAuthorizationTracking() {}

 private:
  engine::Routine Start();

  IMonoService* monoService;
  bool isAutoRequest;
};
