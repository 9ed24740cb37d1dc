/*
 * Turns a cloud save error into a readable sentence or into its enumerator name. Both functions
 * use the enum's number as an index into a fixed table, so the tables must follow the order of the
 * enum exactly. A number outside the table falls back to a generic sentence in one function and to
 * the bare number in the other.
 */
#include "services/accounts/cloud_save/FirebaseSaveSyncError.h"

#include <array>

namespace FirebaseSaveSyncErrorExtensions {

// Sentences are not unique: 19, 22 and 33 all give "Firebase ID is empty.". Where the exact reason
// matters, as in logs, GetName tells them apart.
const char* GetDescription(FirebaseSaveSyncError error) {
  static constexpr const char* kUnrecognized = "Unrecognized error.";
  // The position is the enumerator's value: 10 gives "Interval between uploads is too short.".
  // Values with no sentence of their own, such as 13 and 14, need the placeholder to keep later
  // entries in place. When the enum grows, raise the size and add the text together, because a
  // missing entry in a larger array would be a null pointer.
  static constexpr std::array<const char*, 40> kTexts = {
      "No error.",
      "Unknown error.",
      "Operation was cancelled.",
      "Firebase is not initialized.",
      "No network connection.",
      "Firebase auth is not initialized.",
      "Firebase auth is not logged in.",
      "Firebase auth is not linked.",
      "Firebase auth email is not verified.",
      "Firebase storage is not initialized.",
      "Interval between uploads is too short.",
      "Metadata not loaded.",
      "Already uploading.",
      kUnrecognized,
      kUnrecognized,
      "Metadata is corrupted.",
      "Metadata not found or owner mismatch.",
      "Metadata owner mismatch.",
      "Metadata progress override.",
      "Firebase ID is empty.",
      "Firebase auth is not initialized.",
      "Firebase auth is not logged in.",
      "Firebase ID is empty.",
      "Firebase storage is not initialized.",
      "Metadata not loaded.",
      "Metadata not found.",
      "Already downloading.",
      "Metadata is corrupted.",
      "Owner mismatch.",
      "App version mismatch.",
      "Progress override.",
      kUnrecognized,
      kUnrecognized,
      "Firebase ID is empty.",
      kUnrecognized,
      kUnrecognized,
      "Storage error.",
      "Storage object not found.",
      kUnrecognized,
      "Save data size too big.",
  };
  const auto value = static_cast<int32_t>(error);
  // The comparison is made on the signed value, so a negative number is caught before the cast to
  // size_t could turn it into a huge index.
  if (value < 0 || value >= static_cast<int32_t>(kTexts.size())) return kUnrecognized;
  return kTexts[static_cast<size_t>(value)];
}

std::string GetName(FirebaseSaveSyncError error) {
  // Has to stay as long as the enum and in its order, like the table above. A hole here would be
  // worse than a wrong name: building a std::string from a null pointer is undefined behaviour.
  static constexpr std::array<const char*, 40> kNames = {
      "None",
      "Unknown",
      "Cancelled",
      "NotInitialized",
      "DoesNotHaveNetworkConnection",
      "NotAuthorizedToUploadFirebaseAuthNotInitialized",
      "NotAuthorizedToUploadFirebaseAuthNotLoggedIn",
      "NotAuthorizedToUploadFirebaseAuthNotLinked",
      "NotAuthorizedToUploadFirebaseAuthEmailNotVerified",
      "NotAuthorizedToUploadFirebaseStorageNotInitialized",
      "NotAuthorizedToUploadIntervalTooShort",
      "NotAuthorizedToUploadMetadataNotLoaded",
      "NotAuthorizedToUploadAlreadyUploading",
      "NotAuthorizedToUploadDecidingBetweenLocalOrCloudData",
      "NotAuthorizedToUploadUpdatingLastSessionId",
      "NotAuthorizedToUploadMetadataCorrupted",
      "NotAuthorizedToUploadMetadataNotFoundOwnerMissMatch",
      "NotAuthorizedToUploadMetadataOwnerMissMatch",
      "NotAuthorizedToUploadMetadataProgressOverride",
      "NotAuthorizedToGetSaveDataFirebaseIdEmpty",
      "NotAuthorizedToDownloadFirebaseAuthNotInitialized",
      "NotAuthorizedToDownloadFirebaseAuthNotLoggedIn",
      "NotAuthorizedToDownloadFirebaseIdEmpty",
      "NotAuthorizedToDownloadFirebaseStorageNotInitialized",
      "NotAuthorizedToDownloadMetadataNotLoaded",
      "NotAuthorizedToDownloadMetadataNotFound",
      "NotAuthorizedToDownloadAlreadyDownloading",
      "NotAuthorizedToDownloadMetadataCorrupted",
      "NotAuthorizedToDownloadOwnerMissMatch",
      "NotAuthorizedToDownloadAppVersionMissMatch",
      "NotAuthorizedToDownloadProgressOverride",
      "NotAuthorizedToRemoveFirebaseAuthNotInitialized",
      "NotAuthorizedToRemoveFirebaseAuthNotLoggedIn",
      "NotAuthorizedToRemoveFirebaseIdEmpty",
      "NotAuthorizedToRemoveFirebaseStorageNotInitialized",
      "NotAuthorizedToRemoveAlreadyRemoving",
      "StorageError",
      "StorageObjectNotFound",
      "StoragePermissionError",
      "SaveDataSizeTooBig",
  };
  const auto value = static_cast<int32_t>(error);
  // A value beyond the table still leaves a trace in the log: 57 comes back as "57".
  if (value < 0 || value >= static_cast<int32_t>(kNames.size())) return std::to_string(value);
  return kNames[static_cast<size_t>(value)];
}

}  // namespace FirebaseSaveSyncErrorExtensions
