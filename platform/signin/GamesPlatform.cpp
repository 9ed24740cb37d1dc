/*
 * Signs the device's account in and works on its saved games, all through Wire calls whose replies
 * are turned into status values and metadata. Authenticate stores the session, and the saved-games
 * client fetches it afresh for each request, so signing in has to come first for requests to carry
 * it. An opening yields open metadata, which a commit needs and answers with a closed copy.
 * Openings and commits also fill a cache by name that can stand in when the network fails.
 */
#include "platform/signin/GamesPlatform.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/signin/Hex.h"

namespace signin {

namespace {

// Success and cancellation follow the reply's kind; failures are looked up by name, and a name not
// in the table becomes InternalError.
SavedGameRequestStatus StatusOf(const Reply& reply) {
  if (reply.kind == Reply::Ok) return SavedGameRequestStatus::Success;
  if (reply.kind == Reply::Cancelled) return SavedGameRequestStatus::Cancelled;
  static const std::map<std::string, SavedGameRequestStatus> kNames = {
      {"TimeoutError", SavedGameRequestStatus::TimeoutError},
      {"NetworkError", SavedGameRequestStatus::NetworkError},
      {"AuthenticationError", SavedGameRequestStatus::AuthenticationError},
      {"BadInputError", SavedGameRequestStatus::BadInputError},
  };
  const auto found = kNames.find(reply.status);
  return found == kNames.end() ? SavedGameRequestStatus::InternalError : found->second;
}

// Whether the game is open is the caller's to say, not the reply's. A value that is not an object
// gives default metadata, which is closed and has no name.
SavedGameMetadata MetadataOf(const nlohmann::json& value, bool open) {
  SavedGameMetadata metadata;
  if (!value.is_object()) return metadata;
  metadata.isOpen = open;
  metadata.filename = value.value("name", "");
  metadata.description = value.value("description", "");
  metadata.totalTimePlayedMs = value.value("played_ms", int64_t{0});
  metadata.lastModifiedUnixMs = value.value("modified_ms", int64_t{0});
  metadata.version = value.value("version", int64_t{0});
  return metadata;
}

}  // namespace

const char* ToString(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case SavedGameRequestStatus::NetworkError: return "NetworkError";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::Cancelled: return "Cancelled";
  }
  // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
  // warn when an enumerator is added without a name.
  return "InternalError";
}

const char* ToString(SelectUIStatus status) {
  switch (status) {
    case SelectUIStatus::SavedGameSelected: return "SavedGameSelected";
    case SelectUIStatus::UserClosedUI: return "UserClosedUI";
    case SelectUIStatus::InternalError: return "InternalError";
    case SelectUIStatus::TimeoutError: return "TimeoutError";
    case SelectUIStatus::AuthenticationError: return "AuthenticationError";
    case SelectUIStatus::BadInputError: return "BadInputError";
  }
  return "InternalError";
}

void SavedGameClient::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                          ConflictResolutionStrategy, OpenCallback done) {
  // The callback may use this: the Wire is a member, and it drops pending replies once it is
  // destroyed with the client.
  wire_.Call("saved/open", {{"name", filename}, {"conflict", "longest_played_time"}}, session_(),
             [this, filename, source, done = std::move(done)](Reply reply) {
               if (reply.kind == Reply::Ok) {
                 SavedGameMetadata metadata = MetadataOf(reply.result, true);
                 cache_[filename] = metadata;
                 if (done) done(SavedGameRequestStatus::Success, metadata);
                 return;
               }
               const auto cached = cache_.find(filename);
               const SavedGameRequestStatus status = StatusOf(reply);
               // The cache helps only against NetworkError. If "slot" was last seen at version 3
               // and the network fails, ReadCacheOrNetwork gives Success with version 3, while
               // ReadNetworkOnly gives NetworkError. A refusal by the platform is passed on in
               // both cases.
               if (source == DataSource::ReadCacheOrNetwork && cached != cache_.end() &&
                   status == SavedGameRequestStatus::NetworkError) {
                 SavedGameMetadata metadata = cached->second;
                 // The cached copy may come from a commit, which stores it closed; without this
                 // CommitUpdate would turn it away.
                 metadata.isOpen = true;
                 if (done) done(SavedGameRequestStatus::Success, metadata);
                 return;
               }
               if (done) done(status, {});
             });
}

void SavedGameClient::CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                                   const std::string& bytes, OpenCallback done) {
  // Tests the caller's copy, not the cache. The refusal goes through Answer, so the callback takes
  // the same route as after a real call.
  if (!metadata.isOpen) {
    wire_.Answer(Reply::Failure("BadInputError", "the saved game is not open"), [done = std::move(done)](Reply) {
      if (done) done(SavedGameRequestStatus::BadInputError, {});
    });
    return;
  }
  // The version is the one seen at the opening, which lets the platform notice a write made since.
  // The bytes go as hex because a JSON string has to be valid UTF-8.
  nlohmann::json body = {{"name", metadata.filename}, {"version", metadata.version}, {"data", ToHex(bytes)}};
  // Set and unset differ even for zero: a played time of 0 is sent as 0, while an unset one leaves
  // the key out.
  if (update.playedTimeMs) body["played_ms"] = *update.playedTimeMs;
  if (update.description) body["description"] = *update.description;
  wire_.Call("saved/commit", body, session_(), [this, done = std::move(done)](Reply reply) {
    const SavedGameRequestStatus status = StatusOf(reply);
    SavedGameMetadata written;
    if (status == SavedGameRequestStatus::Success) {
      written = MetadataOf(reply.result, false);
      // Replaces the opened entry, so a later opening from the cache starts at the new version. A
      // failed commit leaves the cache as it was.
      cache_[written.filename] = written;
    }
    if (done) done(status, written);
  });
}

// Does not ask for open metadata; only the file name is used. On failure the callback gets empty
// bytes, which an empty saved game gives too, so callers must look at the status.
void SavedGameClient::ReadBinaryData(const SavedGameMetadata& metadata, ReadCallback done) {
  wire_.Call("saved/read", {{"name", metadata.filename}}, session_(), [done = std::move(done)](Reply reply) {
    SavedGameRequestStatus status = StatusOf(reply);
    std::optional<std::string> bytes;
    if (status == SavedGameRequestStatus::Success) {
      bytes = FromHex(reply.result.value("data", ""));
      // Data that does not decode turns a successful call into a failure: "abc" has an odd length
      // and ends as InternalError.
      if (!bytes) status = SavedGameRequestStatus::InternalError;
    }
    if (done) done(status, bytes.value_or(std::string()));
  });
}

void SavedGameClient::Delete(const SavedGameMetadata& metadata) {
  // Forgotten before the platform answers, so an opening without network cannot bring the deleted
  // game back from the cache. If the deletion fails, the next successful opening fills the entry
  // again.
  cache_.erase(metadata.filename);
  wire_.Call("saved/delete", {{"name", metadata.filename}}, session_(), [name = metadata.filename](Reply reply) {
    if (reply.kind != Reply::Ok) engine::Log::Warning("Saved games: \"" + name + "\" was not deleted: " + reply.status);
  });
}

void SavedGameClient::ShowSelectSavedGameUI(const std::string& title, uint32_t, bool, bool,
                                            std::function<void(SelectUIStatus, const SavedGameMetadata&)> done) {
  engine::Log::Info("Saved games: the selection screen \"" + title + "\" is not part of this build; it closes");
  // The reply only serves to reach a later turn; its content is ignored.
  wire_.Answer(Reply::Cancel(), [done = std::move(done)](Reply) {
    if (done) done(SelectUIStatus::UserClosedUI, {});
  });
}

// The lambda reads the session at each request, so a sign-in after construction takes effect. It
// holds this object's address, which stays put because the Wire member rules out copying and
// moving.
GamesPlatform::GamesPlatform() : savedGames_([this] { return session_; }) {}

namespace {
std::unique_ptr<GamesPlatform>& Held() {
  static std::unique_ptr<GamesPlatform> instance;
  return instance;
}
}  // namespace

GamesPlatform& GamesPlatform::Instance() {
  if (!Held()) Held().reset(new GamesPlatform());
  return *Held();
}

// Ends references taken from Instance earlier and drops pending callbacks; the next Instance call
// makes a new object.
void GamesPlatform::Reset() { Held().reset(); }

void GamesPlatform::Authenticate(std::function<void(bool)> done) {
  const std::string account = Device().platformAccount;
  if (account.empty()) {
    wire_.Answer(Reply::Failure("AuthenticationError", "no account on the device"), [done = std::move(done)](Reply) {
      if (done) done(false);
    });
    return;
  }
  wire_.Call("games/authenticate", {{"account", account}}, {}, [this, done = std::move(done)](Reply reply) {
    // An Ok reply without a session counts as failure, since IsAuthenticated goes by the session
    // alone. A failed attempt leaves an earlier player and session in place.
    const bool ok = reply.kind == Reply::Ok && !reply.result.value("session", "").empty();
    if (ok) {
      playerId_ = reply.result.value("player_id", "");
      session_ = reply.result.value("session", "");
    }
    if (done) done(ok);
  });
}

void GamesPlatform::RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> done) {
  wire_.Call("games/server_auth_code", {{"force_refresh", forceRefreshToken}}, session_,
             [done = std::move(done)](Reply reply) {
               if (done) done(reply.kind == Reply::Ok ? reply.result.value("code", "") : std::string());
             });
}

}  // namespace signin
