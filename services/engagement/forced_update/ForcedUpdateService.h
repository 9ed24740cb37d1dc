#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"

class RemoteConfigService;

// Raises OnForceToUpdate when activated remote configuration names a
// minimum version above the application's.
class ForcedUpdateService final : public AbstractService {
 public:
  explicit ForcedUpdateService(RemoteConfigService* remoteConfigService);

  // With the minimum version, as the remote configuration wrote it.
  Event<const std::string&> OnForceToUpdate;

  void OnInit() override;
  void OnDestroy() override;

  // Runs on every activation of fetched values.
  void CheckForcedUpdate();

 private:
  RemoteConfigService* remoteConfigService;
};
