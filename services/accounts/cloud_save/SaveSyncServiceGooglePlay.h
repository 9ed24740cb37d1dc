#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/signin/GamesPlatform.h"
#include "services/accounts/cloud_save/SaveSyncService.h"
#include "services/accounts/cloud_save/SaveSyncUtils.h"

class GooglePlaySaveService;
class ICorePersistenceService;
class SignInServiceGooglePlay;

// The save sync over the platform's saved games: the whole database is the
// saved game "GameSave" of the signed-in player, bound to that player by
// "google_id" in the core persistence. After the saved game is read, fixed
// rules decide whether and how it may be recovered. A second saved game,
// "is_passed_to_new_system", keeps in its description whether the player
// has moved on to the newer cloud save.
class SaveSyncServiceGooglePlay final : public SaveSyncService {
 public:
  static constexpr const char* DefaultSaveDataFileName = "GameSave";
  static constexpr const char* GoogleIdKey = "google_id";
  static constexpr const char* IsPassedToNewSystemKey = "is_passed_to_new_system";

  SaveSyncServiceGooglePlay(IMonoService* monoService, IUserService* userService, DatabaseService* databaseService,
                            IAnalyticsService* analyticsService, ICorePersistenceService* corePersistenceService,
                            SignInServiceGooglePlay* signInServiceGooglePlay,
                            GooglePlaySaveService* googlePlaySaveService, std::function<bool()> isSocialSignedIn,
                            SaveSyncUtils::AppVersionFallback getAppVersionFallback, bool isAutoRecover,
                            bool isSaveToCloudEnabled);

  void OnInit() override;
  void OnDestroy() override;

  // A resume while signed in opens the saved game again.
  void OnPause(bool paused) override;
  void OnSocialSignIn(const AuthenticationData& data) override;
  std::string GetSaveSyncServiceName() override { return "google_play"; }
  void DownloadCloudMetadata() override;
  void SaveDataToCloud(const DatabaseItems& dbDict) override;
  void DownloadCloudData() override;
  void SetIsPassedToNewSystem(bool value, Action onSuccess, Action onFailure) override;
  void IsPassedToNewSystem(BoolCallback callback) override;
  bool CanSaveDataToCloud(const DatabaseItems* dbDict) override;
  std::pair<std::string, std::string> GetSocialIds() override { return GetGoogleIds(); }
  using SaveSyncService::IsAccountSwitch;
  bool IsAccountSwitch(const std::optional<std::string>& localId,
                       const std::optional<std::string>& signedInId) override;
  bool CanRecover() override;

  // The platform's answers.
  void OnCloudMetadataOpened(const signin::SavedGameMetadata& metadata);
  void OnCloudDataDownloaded(const std::string& bytes);
  void OnSaveCompleted();

  void CheckRecoverWithCloudData(const std::string& localId, int32_t localIndex, const DatabaseItems& cloudDict,
                                 const std::string& oldUserId, const std::string& signedInId);
  void CheckRecoverWithoutCloudData(const std::string& localId, const std::string& signedInId,
                                    const std::string& oldUserId);
  // Binds a copy that names no player to the signed-in one; a bound copy
  // keeps its player.
  DatabaseItems& SetGoogleId(DatabaseItems& dbDict);
  // The local id (empty when the data names no player) and the signed-in id.
  std::pair<std::string, std::string> GetGoogleIds();
  // The opened saved game's played time beats the copy's event index (the
  // live database's without one).
  bool IsCloudDataUpToDateThanLocal(const DatabaseItems* dbDict);

  // The flag's description: "True" or "False" in any case, white space
  // around ignored; anything else is false.
  static bool ParsePassedToNewSystem(const std::string& description);

  bool IsCloudDataOpened() const { return isCloudDataOpened; }
  bool CanRequestSaveToCloud() const { return canRequestSaveToCloud; }

 private:
  void OnOpened(const signin::SavedGameMetadata& metadata) { OnCloudMetadataOpened(metadata); }
  void OnLoaded(const std::string& bytes) { OnCloudDataDownloaded(bytes); }

  ICorePersistenceService* corePersistenceService;
  SignInServiceGooglePlay* signInServiceGooglePlay;
  GooglePlaySaveService* googlePlaySaveService;
  std::function<bool()> isSocialSignedIn;
  SaveSyncUtils::AppVersionFallback getAppVersionFallback;
  bool isAutoRecover;

  bool canRequestSaveToCloud = false;
  bool isCloudDataOpened = false;
  int64_t saveCloudDataSize = 0;
  float saveCloudDataStartTime = 0;
  float downloadCloudDataStartTime = 0;
};

// The saved-games sync of this platform.
std::unique_ptr<SaveSyncService> NewSaveSyncService(
    IMonoService* monoService, IUserService* userService, DatabaseService* databaseService,
    IAnalyticsService* analyticsService, ICorePersistenceService* corePersistenceService,
    SignInServiceGooglePlay* signInService, GooglePlaySaveService* googlePlaySaveService,
    std::function<bool()> isSocialSignedIn, SaveSyncUtils::AppVersionFallback getAppVersionFallback, bool isAutoRecover,
    bool isSaveToCloudEnabled);
