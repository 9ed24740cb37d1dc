// The storage of the local cloud: objects by path, each a bytes file and a
// metadata file beside it, both written whole through a temporary file. The
// access rules keep every user to its own save_games/<uid>/ folder.
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <regex>
#include <system_error>

#include "platform/cloud/Storage.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/WholeFile.h"
#include "platform/local_services/Secrets.h"

namespace cloud_server {

using local_services::HttpRequest;
using local_services::HttpResponse;

namespace {

// The storage's published codes.
namespace StorageCode {
// These travel in the body's "code", apart from the HTTP status: a missing object answers status
// 404 with code -13010. Unknown covers unreadable input, a failed write and an object over the
// size asked.
constexpr int Unknown = -13000;
constexpr int ObjectNotFound = -13010;
constexpr int Unauthenticated = -13020;
constexpr int Unauthorized = -13021;
}  // namespace StorageCode

constexpr const char* kStorageFolder = "storage";
// Appended to the object's file name. Its dots are characters that IsObjectPath refuses, so an
// object and a metadata file can't share a name.
constexpr const char* kMetaSuffix = ".meta.json";
// The entry of the custom metadata that storage/put compares before it replaces an object.
constexpr const char* kSessionKey = "last_session_id";

HttpResponse StorageError(int status, int code, const std::string& message) {
  return HttpResponse::Json(status, nlohmann::json{{"error", {{"code", code}, {"message", message}}}}.dump());
}

HttpResponse StorageResult(const nlohmann::json& value) {
  return HttpResponse::Json(200, nlohmann::json{{"result", value}}.dump());
}

// An absent key, a value that is not text and an object that is not a JSON object all give the
// empty text, so callers handle one case instead of three.
std::string StorageText(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Segments of [A-Za-z0-9_-]+, no empty one, no leading "/": nothing can leave
// the storage folder or name a metadata file.
bool IsObjectPath(const std::string& path) {
  // The length test comes first, so the expression runs on at most 1024 characters. A dot is not
  // in the set, which rules out ".." as well as file suffixes.
  static const std::regex kPath("[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*");
  return path.size() <= 1024 && std::regex_match(path, kPath);
}

// Whether the uid may touch the path: only its own save_games/<uid>/ folder.
bool MayTouch(const std::string& uid, const std::string& path) {
  // The closing "/" matters: without it the uid "u1" would also match "save_games/u12/slot". The
  // size test asks for at least one character after the folder, so the folder itself is not an
  // object.
  const std::string folder = "save_games/" + uid + "/";
  return !uid.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

std::string Md5Base64(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // The digest is encoded as its raw 16 bytes, not as hex, which makes 24 Base64 characters. A
  // failed digest gives the empty text.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) return {};
  return cloud::ToBase64(std::string_view(reinterpret_cast<const char*>(digest), size));
}

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// A metadata change: an object of text to text.
bool IsCustomMap(const nlohmann::json& custom) {
  // An empty object passes, so metadata can be cleared; an explicit null does not.
  if (!custom.is_object()) return false;
  for (const auto& value : custom) {
    if (!value.is_string()) return false;
  }
  return true;
}

}  // namespace

// Call with accountsMutex_ held. SessionUser has to accept the body first: on an unknown digest,
// operator[] would add a null entry to the sessions and get would then throw.
std::string CloudServer::SessionUid(const nlohmann::json& body) {
  int code = 0;
  if (SessionUser(body, code) == nullptr) return {};
  return accounts_["sessions"][local_services::Sha256Hex(StorageText(body, "session"))].get<std::string>();
}

// Call with storageMutex_ held; this method takes no lock and checks neither path nor user.
// PlantObject and the guarded calls do that before they come here.
bool CloudServer::StoreObject(const std::string& path, const std::string& bytes, const nlohmann::json& custom) {
  const std::filesystem::path file = dir_ / kStorageFolder / path;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const nlohmann::json meta = {{"md5", Md5Base64(bytes)},
                               {"updated", UtcNow()},
                               {"size", bytes.size()},
                               {"custom", custom.is_object() ? custom : nlohmann::json::object()}};
  // += extends the file name, so "slot" becomes "slot.meta.json"; /= would name a file inside a
  // folder "slot".
  std::filesystem::path metaFile = file;
  metaFile += kMetaSuffix;
  // The bytes go first because the calls take the metadata file as the sign that an object exists.
  // If the first write fails, the metadata is left untouched.
  return engine::WritePrivateFile(file, bytes) && engine::WritePrivateFile(metaFile, meta.dump());
}

// Takes storageMutex_ itself, so it must not be called from a guarded action, which already holds
// that mutex.
nlohmann::json CloudServer::ObjectMetadata(const std::string& path) const {
  if (!IsObjectPath(path)) return nullptr;
  std::lock_guard lock(storageMutex_);
  std::filesystem::path metaFile = dir_ / kStorageFolder / path;
  metaFile += kMetaSuffix;
  const std::string text = engine::ReadWholeFile(metaFile);
  if (text.empty()) return nullptr;
  // With exceptions off, malformed text parses to a discarded value, which is not an object and so
  // ends as null.
  nlohmann::json meta = nlohmann::json::parse(text, nullptr, false);
  return meta.is_object() ? meta : nlohmann::json(nullptr);
}

bool CloudServer::PlantObject(const std::string& path, const std::string& bytes, const nlohmann::json& custom) {
  if (!IsObjectPath(path)) return false;
  std::lock_guard lock(storageMutex_);
  return StoreObject(path, bytes, custom);
}

// Lists the bytes files found on disk, without reading their metadata. A storage folder that does
// not exist yet sets ec and gives an empty list.
std::vector<std::string> CloudServer::ObjectPaths() const {
  std::lock_guard lock(storageMutex_);
  std::vector<std::string> paths;
  const std::filesystem::path root = dir_ / kStorageFolder;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Object names hold no dot, so neither filter can hide an object.
    if (!it->is_regular_file() || name.ends_with(kMetaSuffix) || name.find(".tmp") != std::string::npos) continue;
    paths.push_back(std::filesystem::relative(it->path(), root).generic_string());
  }
  // The directory iterator promises no order, so the sort provides it.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Takes storageMutex_, so the caller must not hold it. The check on the uid also refuses an empty
// one, for which the path below would be the whole save_games folder. A user without saves is no
// error.
void CloudServer::RemoveSavesOf(const std::string& uid) {
  if (!IsObjectPath(uid)) return;
  std::lock_guard lock(storageMutex_);
  std::error_code ec;
  std::filesystem::remove_all(dir_ / kStorageFolder / "save_games" / uid, ec);
}

void CloudServer::AddStorageCalls(local_services::Router& router) {
  // Every call names a path and carries the session; the rules run before
  // anything is read or written.
  using Action = std::function<HttpResponse(const std::string& uid, const std::string& path,
                                            const std::filesystem::path& file, const nlohmann::json& body)>;
  // Wraps an action in the common checks: session (401), then path and owner (403), then the
  // action. The action runs with storageMutex_ held throughout, so what it reads stays true until
  // it writes, and it must not call the public storage methods, which lock the same mutex.
  const auto guarded = [this](Action action) {
    return [this, action = std::move(action)](const nlohmann::json& body) {
      std::string uid;
      {
        // Released before storageMutex_ is taken, so this code never holds both and sets no lock
        // order between them.
        std::lock_guard lock(accountsMutex_);
        uid = SessionUid(body);
      }
      if (uid.empty()) return StorageError(401, StorageCode::Unauthenticated, "the session is not known");
      const std::string path = StorageText(body, "path");
      if (!IsObjectPath(path) || !MayTouch(uid, path))
        return StorageError(403, StorageCode::Unauthorized, "the path is not the user's");
      std::lock_guard lock(storageMutex_);
      return action(uid, path, dir_ / kStorageFolder / path, body);
    };
  };
  // Reads the record beside the bytes file without locking, as its callers already hold
  // storageMutex_. Empty or malformed text gives null, which the calls treat as no object.
  const auto meta = [](const std::filesystem::path& file) {
    std::filesystem::path metaFile = file;
    metaFile += kMetaSuffix;
    const nlohmann::json value = nlohmann::json::parse(engine::ReadWholeFile(metaFile), nullptr, false);
    return value.is_object() ? value : nlohmann::json(nullptr);
  };
  const auto missing = [] { return StorageError(404, StorageCode::ObjectNotFound, "no object at the path"); };

  AddCall(router, "storage/put",
          guarded([this, meta](const std::string&, const std::string& path, const std::filesystem::path& file,
                               const nlohmann::json& body) {
            // Absent metadata counts as an empty map and passes the check below.
            const nlohmann::json custom = body.value("metadata", nlohmann::json::object());
            if (!IsCustomMap(custom)) return StorageError(400, StorageCode::Unknown, "the metadata is a map of texts");
            std::string bytes;
            if (!cloud::FromBase64(StorageText(body, "data"), bytes))
              return StorageError(400, StorageCode::Unknown, "the data is not Base64");
            // Bytes over an object need the session that wrote it.
            const nlohmann::json stored = meta(file);
            // A first put to a path skips this comparison, so any session of the user can create
            // the object.
            if (stored.is_object()) {
              const std::string before = StorageText(stored.value("custom", nlohmann::json::object()), kSessionKey);
              // A missing id counts as the empty text on both sides. Over an object stored with
              // "s1", a put with "s1" passes, while "s2" or no id is refused; over one stored
              // without an id, only a put without one passes.
              if (StorageText(custom, kSessionKey) != before)
                return StorageError(403, StorageCode::Unauthorized, "the object was written by another session");
            }
            if (!StoreObject(path, bytes, custom))
              return StorageError(500, StorageCode::Unknown, "the object was not kept");
            // Read back from the disk, so the client gets the MD5, time and size as they were
            // kept.
            return StorageResult(meta(file));
          }));
  AddCall(router, "storage/update_metadata",
          guarded([meta, missing](const std::string&, const std::string&, const std::filesystem::path& file,
                                  const nlohmann::json& body) {
            const nlohmann::json custom = body.value("metadata", nlohmann::json::object());
            if (!IsCustomMap(custom)) return StorageError(400, StorageCode::Unknown, "the metadata is a map of texts");
            nlohmann::json stored = meta(file);
            if (!stored.is_object()) return missing();
            // The new map replaces the old one whole, last_session_id included, so the next
            // storage/put is compared with the id set here. The bytes, MD5 and size stay as they
            // are.
            stored["custom"] = custom;
            stored["updated"] = UtcNow();
            std::filesystem::path metaFile = file;
            metaFile += kMetaSuffix;
            if (!engine::WritePrivateFile(metaFile, stored.dump()))
              return StorageError(500, StorageCode::Unknown, "the metadata was not kept");
            return StorageResult(stored);
          }));
  AddCall(router, "storage/metadata",
          guarded([meta, missing](const std::string&, const std::string&, const std::filesystem::path& file,
                                  const nlohmann::json&) {
            const nlohmann::json stored = meta(file);
            return stored.is_object() ? StorageResult(stored) : missing();
          }));
  AddCall(router, "storage/download_url",
          guarded([meta, missing](const std::string&, const std::string& path, const std::filesystem::path& file,
                                  const nlohmann::json&) {
            if (!meta(file).is_object()) return missing();
            // The address is relative to this server and carries no session; the GET route below
            // asks for the key and the session again.
            return StorageResult({{"url", "/storage/o/" + path}});
          }));
  AddCall(router, "storage/get",
          guarded([meta, missing](const std::string&, const std::string&, const std::filesystem::path& file,
                                  const nlohmann::json& body) {
            const nlohmann::json stored = meta(file);
            if (!stored.is_object()) return missing();
            // Absent or negative means no limit, while 0 is a real limit that only an empty object
            // meets.
            const int64_t largest = body.value("max_size", int64_t{-1});
            const int64_t size = stored.value("size", int64_t{0});
            // The size comes from the metadata, so an object that is too large is refused before
            // its bytes are read. With max_size 1024, an object of 1024 bytes is sent and one of
            // 1025 answers 413.
            if (largest >= 0 && size > largest)
              return StorageError(413, StorageCode::Unknown,
                                  "the object of " + std::to_string(size) + " bytes is larger than the " +
                                      std::to_string(largest) + " bytes asked");
            return StorageResult({{"metadata", stored}, {"data", cloud::ToBase64(engine::ReadWholeFile(file))}});
          }));
  AddCall(router, "storage/delete",
          guarded([missing](const std::string&, const std::string&, const std::filesystem::path& file,
                            const nlohmann::json&) {
            std::filesystem::path metaFile = file;
            metaFile += kMetaSuffix;
            std::error_code ec;
            if (!std::filesystem::exists(metaFile, ec)) return missing();
            // The metadata goes last: if the work stops in between, the object still counts as
            // present and the delete can be repeated.
            std::filesystem::remove(file, ec);
            std::filesystem::remove(metaFile, ec);
            return StorageResult(nlohmann::json::object());
          }));
  // The download address: the bytes, for the session in "X-Session".
  router.AddPrefix("GET", "/storage/o/", [this, meta](const HttpRequest& request) {
    // This route is added to the router directly, outside AddCall and guarded, so it makes the
    // checks of key, session and path itself, before it touches the storage.
    if (!KeyMatches(request, "X-Api-Key")) return StorageError(401, 401, "unknown key");
    std::string uid;
    {
      std::lock_guard lock(accountsMutex_);
      // The header's token is wrapped as a call's body would carry it, so both ways in share one
      // session lookup.
      uid = SessionUid({{"session", request.Header("X-Session")}});
    }
    if (uid.empty()) return StorageError(401, StorageCode::Unauthenticated, "the session is not known");
    const std::string path = request.path.substr(std::string("/storage/o/").size());
    if (!IsObjectPath(path) || !MayTouch(uid, path))
      return StorageError(403, StorageCode::Unauthorized, "the path is not the user's");
    std::lock_guard lock(storageMutex_);
    const std::filesystem::path file = dir_ / kStorageFolder / path;
    if (!meta(file).is_object()) return StorageError(404, StorageCode::ObjectNotFound, "no object at the path");
    HttpResponse response;
    response.contentType = "application/octet-stream";
    response.body = engine::ReadWholeFile(file);
    return response;
  });
}

}  // namespace cloud_server
