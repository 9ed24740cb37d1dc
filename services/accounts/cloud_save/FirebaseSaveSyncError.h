#pragma once

#include <cstdint>
#include <string>

// What the cloud save answers to an upload, download or removal, and why it
// refused one.
enum class FirebaseSaveSyncError : int32_t {
  None = 0,
  Unknown = 1,
  Cancelled = 2,
  NotInitialized = 3,
  DoesNotHaveNetworkConnection = 4,
  NotAuthorizedToUploadFirebaseAuthNotInitialized = 5,
  NotAuthorizedToUploadFirebaseAuthNotLoggedIn = 6,
  NotAuthorizedToUploadFirebaseAuthNotLinked = 7,
  NotAuthorizedToUploadFirebaseAuthEmailNotVerified = 8,
  NotAuthorizedToUploadFirebaseStorageNotInitialized = 9,
  NotAuthorizedToUploadIntervalTooShort = 10,
  NotAuthorizedToUploadMetadataNotLoaded = 11,
  NotAuthorizedToUploadAlreadyUploading = 12,
  NotAuthorizedToUploadDecidingBetweenLocalOrCloudData = 13,
  NotAuthorizedToUploadUpdatingLastSessionId = 14,
  NotAuthorizedToUploadMetadataCorrupted = 15,
  NotAuthorizedToUploadMetadataNotFoundOwnerMissMatch = 16,
  NotAuthorizedToUploadMetadataOwnerMissMatch = 17,
  NotAuthorizedToUploadMetadataProgressOverride = 18,
  NotAuthorizedToGetSaveDataFirebaseIdEmpty = 19,
  NotAuthorizedToDownloadFirebaseAuthNotInitialized = 20,
  NotAuthorizedToDownloadFirebaseAuthNotLoggedIn = 21,
  NotAuthorizedToDownloadFirebaseIdEmpty = 22,
  NotAuthorizedToDownloadFirebaseStorageNotInitialized = 23,
  NotAuthorizedToDownloadMetadataNotLoaded = 24,
  NotAuthorizedToDownloadMetadataNotFound = 25,
  NotAuthorizedToDownloadAlreadyDownloading = 26,
  NotAuthorizedToDownloadMetadataCorrupted = 27,
  NotAuthorizedToDownloadOwnerMissMatch = 28,
  NotAuthorizedToDownloadAppVersionMissMatch = 29,
  NotAuthorizedToDownloadProgressOverride = 30,
  NotAuthorizedToRemoveFirebaseAuthNotInitialized = 31,
  NotAuthorizedToRemoveFirebaseAuthNotLoggedIn = 32,
  NotAuthorizedToRemoveFirebaseIdEmpty = 33,
  NotAuthorizedToRemoveFirebaseStorageNotInitialized = 34,
  NotAuthorizedToRemoveAlreadyRemoving = 35,
  StorageError = 36,
  StorageObjectNotFound = 37,
  StoragePermissionError = 38,
  SaveDataSizeTooBig = 39,
};

namespace FirebaseSaveSyncErrorExtensions {
// The player-facing text; "Unrecognized error." for a value without one.
const char* GetDescription(FirebaseSaveSyncError error);
// The enumerator's name, for log lines and popups; its number for a value
// without one.
std::string GetName(FirebaseSaveSyncError error);
}  // namespace FirebaseSaveSyncErrorExtensions
