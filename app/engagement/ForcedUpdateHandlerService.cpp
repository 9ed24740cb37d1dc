#include "app/engagement/ForcedUpdateHandlerService.h"

#include "framework/utils/Dbg.h"
#include "services/engagement/forced_update/ForcedUpdateService.h"

using MinVersionHandler = Event<const std::string&>::Handler;

ForcedUpdateHandlerService::ForcedUpdateHandlerService(ForcedUpdateService* forcedUpdate)
    : forcedUpdateService(forcedUpdate) {}

void ForcedUpdateHandlerService::OnInit() {
  forcedUpdateService->OnForceToUpdate.Subscribe(MinVersionHandler(this, &ForcedUpdateHandlerService::OnForceToUpdate));
  Status = ServiceStatus::INITIALIZED;
}

void ForcedUpdateHandlerService::OnDestroy() {
  forcedUpdateService->OnForceToUpdate.Unsubscribe(
      MinVersionHandler(this, &ForcedUpdateHandlerService::OnForceToUpdate));
  Status = ServiceStatus::DESTROYED;
}

void ForcedUpdateHandlerService::OnForceToUpdate(const std::string& minVersion) {
  Dbg::LogWarning("Update required: the minimum version is " + minVersion);
}
