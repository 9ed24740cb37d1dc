#pragma once

#include <cstdint>
#include <string>

#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"

// Uploads the cloud save on request and tells the player what came of it.
namespace FirebaseCloudSaveHelper {

// An upload when one is allowed; silent, no popup whatever happens.
void CloudSave(FirebaseSaveSyncService& service, bool silent);
// The running game's cloud save.
void CloudSave(bool silent);
void CloudSaveHandleOnSuccess();
void CloudSaveHandleOnFailure(FirebaseSaveSyncError error, const std::string& message, bool silent);
// "[50%]" for half of the total; "[0%]" while the total is under 1 KiB.
std::string GetDataTransferProgress(int64_t transferred, int64_t total);
// The account plays on another device: a popup that cannot be closed.
void OpenPlayingOnDifferentDevicePopup(const FirebaseSaveSyncService::Payload& payload);

}  // namespace FirebaseCloudSaveHelper
