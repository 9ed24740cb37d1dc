/*
 * Declares two ways to work with saved games over one client pointer. The main game's calls share
 * the stored metadata and answer through the three public events, while calls for other files
 * receive their metadata and callbacks from the caller. A client has to be set before either can
 * reach the platform.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "platform/signin/GamesPlatform.h"

// A thin service over the platform's saved games: it opens (or creates) a
// named saved game, keeps the metadata of the main one, writes bytes with a
// played time and a description and reads them back. Failures are logged and
// raise nothing; the other saved games answer through their callbacks.
class GooglePlaySaveService final : public AbstractService {
 public:
  using SavedGameMetadata = signin::SavedGameMetadata;
  using SavedGameRequestStatus = signin::SavedGameRequestStatus;
  using Duration = std::chrono::milliseconds;
  using OnMetadata = std::function<void(const SavedGameMetadata&)>;
  using OnStatus = std::function<void(SavedGameRequestStatus)>;

  // These three values are handed to the platform's selection screen by ShowSelectSavedGamesUI.
  static constexpr uint32_t MaxNumToDisplay = 5;
  static constexpr bool AllowCreateNew = false;
  static constexpr bool AllowDelete = true;
  static constexpr std::string_view LogColor = "00FFFF";

  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

  // The pointer is borrowed, not owned, and has to stay valid while it is set. Null is allowed and
  // means that no platform request is made.
  void SetSavedGameClient(signin::SavedGameClient* client) { savedGameClient = client; }
  void OpenOrCreateSavedGame(const std::string& fileName);
  void OpenOrCreateFile(const std::string& fileName, OnMetadata onSuccess, OnStatus onFailure);
  void SaveGame(const std::string& fileName, const std::string& bytes, Duration totalPlaytime, bool isOverrideAllowed);
  void SaveFile(const SavedGameMetadata& metadata, const std::string& description, OnMetadata onSuccess,
                OnStatus onFailure);
  void LoadGame();
  void DeleteGameData();
  void ShowSelectSavedGamesUI(std::function<void(signin::SelectUIStatus, const SavedGameMetadata&)> callback);
  Duration GetTotalTimePlayed() const;
  // Refers to the member itself, so what it shows changes when a later open or write succeeds.
  // Copy it to keep a fixed state.
  const std::optional<SavedGameMetadata>& CurrentMetadata() const { return currentSavedGameMetadata; }

  // The steps between the platform's answers.
  void OnCloudMetadataOpened(SavedGameRequestStatus status, const SavedGameMetadata& metadata);
  void Commit(const signin::SavedGameMetadataUpdate& update, const std::string& bytes);
  void OpenAndCommit(const std::string& fileName, const signin::SavedGameMetadataUpdate& update,
                     const std::string& bytes);
  void CommitFile(const SavedGameMetadata& metadata, const signin::SavedGameMetadataUpdate& update,
                  const std::string& bytes, OnMetadata onSuccess, OnStatus onFailure);
  void OnSavedGameWritten(SavedGameRequestStatus status, const SavedGameMetadata& metadata);
  void OnLoadGameData(SavedGameRequestStatus status, const std::string& bytes);

  // Raised for OpenOrCreateSavedGame, not when SaveGame reopens a game on its way to a write.
  Event<const SavedGameMetadata&> OnOpen;
  Event<const std::string&> OnLoadData;
  // Raised after a successful write of the main game; SaveFile reports through its callbacks
  // instead.
  Event<> OnSaveDataCompleted;

 private:
  void Open(const std::string& fileName, signin::SavedGameClient::OpenCallback done);
  // Shared with pending platform callbacks, which outlive the service if the answer is late. The
  // destructor sets it to false.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  signin::SavedGameClient* savedGameClient = nullptr;
  // Empty until a main-game open succeeds, then replaced by each successful open or write of that
  // game. Failures leave it as it was.
  std::optional<SavedGameMetadata> currentSavedGameMetadata;

 public:
  ~GooglePlaySaveService() override { *alive = false; }
};
