#include "services/engagement/forced_update/ForcedUpdateService.h"

ForcedUpdateService::ForcedUpdateService(RemoteConfigService* remoteConfig) : remoteConfigService(remoteConfig) {}

void ForcedUpdateService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void ForcedUpdateService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
