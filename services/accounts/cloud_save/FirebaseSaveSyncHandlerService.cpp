#include "services/accounts/cloud_save/FirebaseSaveSyncHandlerService.h"

FirebaseSaveSyncHandlerService::FirebaseSaveSyncHandlerService(FirebaseSaveSyncService* saveSync)
    : saveSyncService(saveSync) {}

void FirebaseSaveSyncHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void FirebaseSaveSyncHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
