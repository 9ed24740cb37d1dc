#pragma once

#include <cstdint>
#include <string>

#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "ui/popups/SelectSavePopupProperties.h"

// Asks the player whether to keep the local progress or the cloud copy, and
// carries out the answer.
namespace FirebaseRecoverHelper {

// After a sign-in to another account whose cloud copy exists.
void StartRecover(FirebaseSaveSyncService& service, const FirebaseSaveSyncService::Payload& payload);
// The choice popup.
void ConfirmToRecoverCloudData(FirebaseSaveSyncService& service, const FirebaseSaveSyncService::Payload& payload);
// What the choice does.
void OnSelected(FirebaseSaveSyncService& service, SaveSource source);
void StartRecoverHandleOnSuccess(FirebaseSaveSyncService& service, DateTime downloadStart, const ByteArray& bytes);
void StartRecoverHandleOnFailure(FirebaseSaveSyncError error, const std::string& message);
void RemoveSaveDataHandleOnSuccess(FirebaseSaveSyncService& service);
void RemoveSaveDataHandleOnFailure(FirebaseSaveSyncError error, const std::string& message);
// The cloud payload's "player_level", -1 when absent or not a whole number.
int32_t CloudPlayerLevel(const FirebaseSaveSyncService::Payload& payload);
// Logs a download's progress.
void ProgressHandler(int64_t transferred, int64_t total);

}  // namespace FirebaseRecoverHelper
