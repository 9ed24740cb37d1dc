#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/signin/Device.h"

namespace signin {

// How a saved-games request ended. Only success is told apart; failures are
// named for the logs.
enum class SavedGameRequestStatus {
  Success,
  TimeoutError,
  NetworkError,
  AuthenticationError,
  BadInputError,
  InternalError,
  Cancelled
};
const char* ToString(SavedGameRequestStatus status);
enum class SelectUIStatus {
  SavedGameSelected,
  UserClosedUI,
  InternalError,
  TimeoutError,
  AuthenticationError,
  BadInputError
};
const char* ToString(SelectUIStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime };

// A saved game as one opening or write saw it. A write closes it: the next
// write opens it again.
struct SavedGameMetadata {
  bool isOpen = false;
  std::string filename;
  std::string description;
  int64_t totalTimePlayedMs = 0;
  int64_t lastModifiedUnixMs = 0;
  int64_t version = 0;  // the stand-in's count of writes, for the conflict rule
};

// What a commit changes; anything unset stays as it was.
struct SavedGameMetadataUpdate {
  std::optional<int64_t> playedTimeMs;
  std::optional<std::string> description;
};

// The saved games of the signed-in player. Every callback runs on a later
// turn of the main thread.
class SavedGameClient {
 public:
  using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
  using ReadCallback = std::function<void(SavedGameRequestStatus, const std::string&)>;

  explicit SavedGameClient(std::function<std::string()> session) : session_(std::move(session)) {}

  // Opens (or creates) the saved game by name. From the cache, the copy the
  // last answer gave, when the network does not answer.
  void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                           ConflictResolutionStrategy strategy, OpenCallback done);
  // Writes an open saved game; the callback gets the new, closed metadata.
  // Against a write made since the opening, the longer played time wins.
  void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update, const std::string& bytes,
                    OpenCallback done);
  void ReadBinaryData(const SavedGameMetadata& metadata, ReadCallback done);
  void Delete(const SavedGameMetadata& metadata);
  // The selection screen is not part of this build: it answers "closed".
  void ShowSelectSavedGameUI(const std::string& title, uint32_t maxDisplay, bool allowCreate, bool allowDelete,
                             std::function<void(SelectUIStatus, const SavedGameMetadata&)> done);

 private:
  std::function<std::string()> session_;
  Wire wire_;
  std::map<std::string, SavedGameMetadata> cache_;
};

// The games platform of the device: activation, the local user's
// authentication, the player id and server-side access. The game uses the
// one instance; another stands for a second device on the same account.
class GamesPlatform {
 public:
  GamesPlatform();
  static GamesPlatform& Instance();
  // Forgets the signed-in player and the saved-games client (a fresh device).
  static void Reset();

  void Activate() { activated_ = true; }
  bool IsActivated() const { return activated_; }
  // Signs the device's account in; false without an account, or when the
  // platform refuses or does not answer.
  void Authenticate(std::function<void(bool)> done);
  bool IsAuthenticated() const { return !session_.empty(); }
  // Empty until authenticated.
  const std::string& GetUserId() const { return playerId_; }
  // A one-time code for the game's own server; empty when none came.
  void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> done);
  SavedGameClient& SavedGame() { return savedGames_; }

 private:
  bool activated_ = false;
  std::string playerId_;
  std::string session_;
  Wire wire_;
  SavedGameClient savedGames_;
};

}  // namespace signin
