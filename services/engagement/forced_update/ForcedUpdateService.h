#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"

class RemoteConfigService;

// Raises OnForceToUpdate when remote configuration names a minimum version
// above the application's. Remote configuration is never activated until the
// cloud stand-in exists, so the event is not raised yet.
class ForcedUpdateService final : public AbstractService {
 public:
  explicit ForcedUpdateService(RemoteConfigService* remoteConfigService);

  // With the minimum version.
  Event<const std::string&> OnForceToUpdate;

  void OnInit() override;
  void OnDestroy() override;

 private:
  RemoteConfigService* remoteConfigService;
};
