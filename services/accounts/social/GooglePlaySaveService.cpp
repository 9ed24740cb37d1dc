/*
 * Opens, writes, reads and deletes platform saved games through a client that may be absent. The
 * main game runs through OpenOrCreateSavedGame, SaveGame and LoadGame, which share
 * currentSavedGameMetadata and report success through events. Other files run through
 * OpenOrCreateFile, SaveFile and CommitFile, which take metadata from the caller, answer through
 * callbacks and leave the shared metadata alone. Played time travels with each write, and the open
 * call uses it to settle conflicts between copies. Callbacks handed to the client for opening,
 * writing and reading check the alive flag before they do anything else.
 */
#include "services/accounts/social/GooglePlaySaveService.h"

#include <cstdio>

#include "framework/utils/DateTime.h"
#include "framework/utils/Dbg.h"
#include "services/engagement/time/TimeService.h"

namespace {

using signin::ToString;

std::string OpenText(bool open) { return open ? "True" : "False"; }
// Whole seconds for the log: the division drops the rest, so 1999 ms gives 1.
int64_t PlayedSeconds(const signin::SavedGameMetadata& metadata) { return metadata.totalTimePlayedMs / 1000; }
// No metadata counts as 0 seconds, so in the log it looks the same as a game with no played time.
int64_t PlayedSeconds(const std::optional<signin::SavedGameMetadata>& metadata) {
  return metadata ? PlayedSeconds(*metadata) : 0;
}
std::string UpdateSeconds(const signin::SavedGameMetadataUpdate& update) {
  return update.playedTimeMs ? std::to_string(*update.playedTimeMs / 1000) : "Unknown";
}

// The device's local date and time in the general form, "MM/dd/yyyy HH:mm:ss".
std::string LocalGeneralDateTime() {
  const std::string iso = TimeService::DeviceLocalNow().ToIsoString();  // yyyy-MM-ddTHH:mm:ss...
  // The cuts below need 19 characters: the time starts at index 11 and is 8 long. A shorter text
  // is returned unchanged, because substr throws when its start lies past the end.
  if (iso.size() < 19) return iso;
  // Year at index 0, month at 5, day at 8 and time at 11; the separators between them are replaced
  // and any fraction after index 18 is dropped.
  return iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(0, 4) + " " + iso.substr(11, 8);
}

}  // namespace

// The one way in to opening a game. Without a client, done runs before this returns, with
// AuthenticationError and empty metadata, so callers handle that case in the same branch as a
// platform failure.
void GooglePlaySaveService::Open(const std::string& fileName, signin::SavedGameClient::OpenCallback done) {
  if (!savedGameClient) {
    Dbg::Log("No saved-games client: the platform is not signed in", LogColor);
    done(SavedGameRequestStatus::AuthenticationError, {});
    return;
  }
  // When copies conflict, the one with the longest played time is kept. This makes the
  // playedTimeMs that SaveGame and SaveFile write more than information: it decides which copy
  // survives.
  savedGameClient->OpenWithAutomaticConflictResolution(fileName, signin::DataSource::ReadCacheOrNetwork,
                                                       signin::ConflictResolutionStrategy::UseLongestPlaytime,
                                                       std::move(done));
}

void GooglePlaySaveService::OpenOrCreateSavedGame(const std::string& fileName) {
  Open(fileName, [this, alive = alive](SavedGameRequestStatus status, const SavedGameMetadata& metadata) {
    if (*alive) OnCloudMetadataOpened(status, metadata);
  });
}

// On failure the metadata held from an earlier open or write stays in place, and OnOpen is not
// raised.
void GooglePlaySaveService::OnCloudMetadataOpened(SavedGameRequestStatus status, const SavedGameMetadata& metadata) {
  if (status != SavedGameRequestStatus::Success) {
    Dbg::Log(std::string("Selected Saved Game couldn't be opened. SavedGameRequestStatus: ") + ToString(status),
             LogColor);
    return;
  }
  // Stored before OnOpen is raised, so a handler can call LoadGame or SaveGame on the newly opened
  // game at once.
  currentSavedGameMetadata = metadata;
  Dbg::Log("Saved Game Opened. IsOpen:" + OpenText(metadata.isOpen) + " FileName:" + metadata.filename, LogColor);
  OnOpen.Raise(metadata);
}

// Either callback may be empty. The lambda does not use this, yet it still checks alive, so the
// caller's callbacks are not run after the service is destroyed.
void GooglePlaySaveService::OpenOrCreateFile(const std::string& fileName, OnMetadata onSuccess, OnStatus onFailure) {
  Open(fileName, [alive = alive, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                     SavedGameRequestStatus status, const SavedGameMetadata& metadata) {
    if (!*alive) return;
    if (status == SavedGameRequestStatus::Success) {
      if (onSuccess) onSuccess(metadata);
    } else if (onFailure) {
      onFailure(status);
    }
  });
}

// Writes the main game. If the held metadata is open, the write goes to the game it names and
// fileName is not used; otherwise fileName is opened first. The result comes later, through
// OnSaveDataCompleted on success.
void GooglePlaySaveService::SaveGame(const std::string& fileName, const std::string& bytes, Duration totalPlaytime,
                                     bool isOverrideAllowed) {
  signin::SavedGameMetadataUpdate update;
  update.description = "Saved game at [" + LocalGeneralDateTime() + "]";
  update.playedTimeMs = totalPlaytime.count();
  const bool open = currentSavedGameMetadata && currentSavedGameMetadata->isOpen;
  Dbg::Log("[SaveGame]-SavedGameMetadata.IsOpen: " + OpenText(open) +
               " SavedGameMetadata.EventIndex: " + std::to_string(PlayedSeconds(currentSavedGameMetadata)) +
               " EventIndex: " + std::to_string(totalPlaytime.count() / 1000),
           LogColor);
  // Without permission to override, a longer played time in the held metadata blocks the save:
  // 7,200,000 ms held against 3,600,000 ms given returns here with a log line and no event. Equal
  // times pass, and with no held metadata there is nothing to compare.
  if (!isOverrideAllowed && currentSavedGameMetadata &&
      currentSavedGameMetadata->totalTimePlayedMs > totalPlaytime.count()) {
    Dbg::Log("[SaveGame]-Won't override cloud data.", LogColor);
    return;
  }
  if (open)
    Commit(update, bytes);
  else
    OpenAndCommit(fileName, update, bytes);
}

void GooglePlaySaveService::OpenAndCommit(const std::string& fileName, const signin::SavedGameMetadataUpdate& update,
                                          const std::string& bytes) {
  Dbg::Log("Open saved game file", LogColor);
  // The update and bytes are captured by value because the platform may answer after SaveGame has
  // returned and its arguments are gone.
  Open(fileName, [this, alive = alive, update, bytes](SavedGameRequestStatus status,
                                                      const SavedGameMetadata& metadata) {
    if (!*alive) return;
    if (status != SavedGameRequestStatus::Success) {
      Dbg::Log(std::string("Saved Game file couldn't be opened to save. SavedGameRequestStatus: ") + ToString(status),
               LogColor);
      return;
    }
    // Must be set before Commit, which takes the game to write from this member and not from a
    // parameter.
    currentSavedGameMetadata = metadata;
    Dbg::Log("Saved Game file opened for save. IsOpen:" + OpenText(metadata.isOpen) + " FileName:" + metadata.filename,
             LogColor);
    Commit(update, bytes);
  });
}

void GooglePlaySaveService::Commit(const signin::SavedGameMetadataUpdate& update, const std::string& bytes) {
  Dbg::Log("Commit update to saved game file. SavedGameMetadata.IsOpen: " +
               OpenText(currentSavedGameMetadata && currentSavedGameMetadata->isOpen) +
               ", SavedGameMetadata.EventIndex: " + std::to_string(PlayedSeconds(currentSavedGameMetadata)) +
               ", EventIndex: " + UpdateSeconds(update),
           LogColor);
  // Both are needed to address the write. A missing one goes to OnSavedGameWritten as
  // BadInputError, so it is logged like a failed write.
  if (!savedGameClient || !currentSavedGameMetadata) {
    OnSavedGameWritten(SavedGameRequestStatus::BadInputError, {});
    return;
  }
  savedGameClient->CommitUpdate(
      *currentSavedGameMetadata, update, bytes,
      [this, alive = alive](SavedGameRequestStatus status, const SavedGameMetadata& metadata) {
        if (*alive) OnSavedGameWritten(status, metadata);
      });
}

void GooglePlaySaveService::OnSavedGameWritten(SavedGameRequestStatus status, const SavedGameMetadata& metadata) {
  if (status != SavedGameRequestStatus::Success) {
    Dbg::Log(std::string("Couldn't write save game. SavedGameRequestStatus: ") + ToString(status), LogColor);
    return;
  }
  // The metadata returned by the write replaces the old one, so the next SaveGame compares against
  // the new played time. If it is no longer open, that SaveGame goes through OpenAndCommit.
  currentSavedGameMetadata = metadata;
  Dbg::Log("[OnSavedGameWritten]-SavedGameMetadata.IsOpen: " + OpenText(metadata.isOpen) +
               ", SavedGameMetadata.EventIndex: " + std::to_string(PlayedSeconds(metadata)),
           LogColor);
  Dbg::Log("Game saved.", LogColor);
  OnSaveDataCompleted.Raise();
}

// Stores the description with an empty byte payload, so the text is the content of such a file.
// The metadata should come from a successful OpenOrCreateFile.
void GooglePlaySaveService::SaveFile(const SavedGameMetadata& metadata, const std::string& description,
                                     OnMetadata onSuccess, OnStatus onFailure) {
  // The local time's tick count stands for the played time: newer is longer.
  const int64_t ticks = TimeService::DeviceLocalNow().ticks;
  signin::SavedGameMetadataUpdate update;
  // Ticks to milliseconds, 10,000 ticks each: 25,000 ticks give 2 ms. With the longest-playtime
  // rule used in Open, the copy written at the later local time wins a conflict.
  update.playedTimeMs = ticks / 10'000;
  update.description = description;
  Dbg::Log("[SaveFile]-SavedFileMetadata.IsOpen: " + OpenText(metadata.isOpen) +
               " SavedFileMetadata.TotalTimePlayed: " + std::to_string(metadata.totalTimePlayedMs) +
               " TotalTimePlayed: " + std::to_string(*update.playedTimeMs),
           LogColor);
  CommitFile(metadata, update, {}, std::move(onSuccess), std::move(onFailure));
}

// Like Commit, but for metadata the caller owns: the result goes to the callbacks, and neither
// currentSavedGameMetadata nor OnSaveDataCompleted is involved.
void GooglePlaySaveService::CommitFile(const SavedGameMetadata& metadata, const signin::SavedGameMetadataUpdate& update,
                                       const std::string& bytes, OnMetadata onSuccess, OnStatus onFailure) {
  Dbg::Log("Commit update to saved file. SavedMetadata.IsOpen: " + OpenText(metadata.isOpen) +
               ", SavedMetadata.EventIndex: " + std::to_string(PlayedSeconds(metadata)) +
               ", EventIndex: " + UpdateSeconds(update),
           LogColor);
  // Built before the client check so that a missing client and a platform answer share the same
  // logging and callback code.
  auto done = [alive = alive, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                  SavedGameRequestStatus status, const SavedGameMetadata& written) {
    if (!*alive) return;
    if (status != SavedGameRequestStatus::Success) {
      Dbg::Log(std::string("Couldn't write save game. SavedGameRequestStatus: ") + ToString(status), LogColor);
      if (onFailure) onFailure(status);
      return;
    }
    Dbg::Log("[CommitFile]-SavedMetadata.IsOpen: " + OpenText(written.isOpen) +
                 ", SavedMetadata.EventIndex: " + std::to_string(PlayedSeconds(written)),
             LogColor);
    if (onSuccess) onSuccess(written);
  };
  if (!savedGameClient) {
    done(SavedGameRequestStatus::AuthenticationError, {});
    return;
  }
  savedGameClient->CommitUpdate(metadata, update, bytes, std::move(done));
}

// Needs a game that was opened before. Without one, or without a client, the request ends in
// OnLoadGameData as BadInputError, which is logged and raises no event.
void GooglePlaySaveService::LoadGame() {
  if (!savedGameClient || !currentSavedGameMetadata) {
    OnLoadGameData(SavedGameRequestStatus::BadInputError, {});
    return;
  }
  savedGameClient->ReadBinaryData(*currentSavedGameMetadata,
                                  [this, alive = alive](SavedGameRequestStatus status, const std::string& bytes) {
                                    if (*alive) OnLoadGameData(status, bytes);
                                  });
}

void GooglePlaySaveService::OnLoadGameData(SavedGameRequestStatus status, const std::string& bytes) {
  if (status != SavedGameRequestStatus::Success) {
    Dbg::Log(std::string("Opened Saved Game couldn't be loaded. SavedGameRequestStatus: ") + ToString(status),
             LogColor);
    return;
  }
  Dbg::Log("Saved Game Loaded. Size: " + std::to_string(bytes.size()), LogColor);
  OnLoadData.Raise(bytes);
}

void GooglePlaySaveService::DeleteGameData() {
  // Unlike Commit and LoadGame, a missing client or missing metadata is passed over without a log
  // line.
  if (savedGameClient && currentSavedGameMetadata) savedGameClient->Delete(*currentSavedGameMetadata);
}

void GooglePlaySaveService::ShowSelectSavedGamesUI(
    std::function<void(signin::SelectUIStatus, const SavedGameMetadata&)> callback) {
  // With no client the callback is not called at all, so a caller must not depend on an answer.
  if (!savedGameClient) return;
  savedGameClient->ShowSelectSavedGameUI("Select saved game", MaxNumToDisplay, AllowCreateNew, AllowDelete,
                                         std::move(callback));
}

// Played time of the held metadata as last opened or written, or zero when no game has been opened
// yet.
GooglePlaySaveService::Duration GooglePlaySaveService::GetTotalTimePlayed() const {
  return Duration(currentSavedGameMetadata ? currentSavedGameMetadata->totalTimePlayedMs : 0);
}
