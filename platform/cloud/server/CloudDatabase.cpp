// The realtime database of the local cloud: one tree of nodes per database
// name, read and written by signed-in accounts under the rules of
// RealtimeTree.
#include <cctype>

#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/WholeFile.h"
#include "platform/local_services/Secrets.h"

namespace cloud_server {

using local_services::HttpRequest;
using local_services::HttpResponse;

namespace {

// Its length also cuts the database name out of the request path.
constexpr const char* kPrefix = "/db/";

// Codes the database client reads from an "error" body.
namespace Code {
constexpr int Unauthenticated = 401;
constexpr int PermissionDenied = 403;
constexpr int NotFound = 404;
constexpr int Changed = 412;
constexpr int BadRequest = 400;
}  // namespace Code

// The one number serves as the HTTP status and as the "code" in the body, so the two cannot
// differ.
HttpResponse DatabaseError(int status, const std::string& message) {
  return HttpResponse::Json(status, nlohmann::json{{"error", {{"code", status}, {"message", message}}}}.dump());
}

// Letters, digits, "." and "-", not starting with "."; the name is part of a file name.
bool IsDatabaseName(const std::string& name) {
  // 64 characters pass, 65 fail. A slash is refused as well, so the name cannot point FileOf at
  // another directory.
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  // isalnum is undefined for negative values, which a plain char of a UTF-8 letter can have; hence
  // the cast.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  return true;
}

// The scheme is matched with exact case and one space. Anything else gives an empty token, which
// SessionUid turns into "no account".
std::string BearerOf(const HttpRequest& request) {
  const std::string header = request.Header("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  return header.starts_with(kBearer) ? header.substr(kBearer.size()) : std::string();
}

// Takes the quotes off an ETag that comes back in If-Match: "\"ab\"" becomes "ab". Text without a
// pair of quotes stays as it is, and the size check keeps a lone quote from counting as both ends.
std::string Unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

std::string FileOf(const std::string& name) { return "database-" + name + ".json"; }

}  // namespace

// Call with accountsMutex_ held. Sessions are keyed by the SHA-256 of the token, so the token is
// hashed before the lookup. An empty result means no token, no such session, or a session whose
// user is gone.
std::string CloudServer::SessionUid(const std::string& token) {
  if (token.empty()) return {};
  const auto& sessions = accounts_["sessions"];
  const auto session = sessions.find(local_services::Sha256Hex(token));
  if (session == sessions.end() || !session->is_string()) return {};
  const std::string uid = session->get<std::string>();
  return accounts_["users"].contains(uid) ? uid : std::string();
}

// Call with databaseMutex_ held, and keep it for as long as the reference is used. A tree is read
// from its file on first use and served from memory afterwards.
RealtimeTree& CloudServer::Database(const std::string& name) {
  auto found = databases_.find(name);
  if (found != databases_.end()) return found->second;
  const std::string text = engine::ReadWholeFile(dir_ / FileOf(name));
  // A missing or empty file is a new database with a null root. Parsing without exceptions gives a
  // discarded value for broken text, which the next step also turns into null.
  nlohmann::json root = text.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    std::fprintf(stderr, "cloud server: %s does not read; the database starts empty\n", FileOf(name).c_str());
    root = nullptr;
  }
  return databases_.emplace(name, RealtimeTree(std::move(root))).first->second;
}

// Reads a node without a key or a session. A path that does not split gives null, without loading
// the database.
nlohmann::json CloudServer::DatabaseNode(const std::string& name, const std::string& path) {
  std::vector<std::string> keys;
  if (!RealtimeTree::SplitPath(path, keys)) return nullptr;
  std::lock_guard lock(databaseMutex_);
  return Database(name).Get(keys);
}

void CloudServer::AddDatabaseCalls(local_services::Router& router) {
  // One handler for three methods. The account, counter and database locks are taken one after
  // another, never nested, so they need no order among themselves here.
  const auto handle = [this](const HttpRequest& request) -> HttpResponse {
    if (!KeyMatches(request, "X-Api-Key")) return DatabaseError(Code::Unauthenticated, "unknown key");
    // "/db/main/a/b" leaves "main/a/b": the name is "main" and the path "/a/b". For "/db/main"
    // there is no slash, substr(0, npos) takes the whole rest, and the empty path is used.
    const std::string rest = request.path.substr(std::string_view(kPrefix).size());
    const size_t slash = rest.find('/');
    const std::string name = rest.substr(0, slash);
    std::vector<std::string> path;
    if (!IsDatabaseName(name) || !RealtimeTree::SplitPath(slash == std::string::npos ? "" : rest.substr(slash), path))
      return DatabaseError(Code::BadRequest, "keys are letters, digits, \"_\" and \"-\"");
    std::string uid;
    {
      std::lock_guard lock(accountsMutex_);
      uid = SessionUid(BearerOf(request));
    }
    if (uid.empty()) return DatabaseError(Code::Unauthenticated, "the database needs a signed-in account");
    {
      std::lock_guard lock(mutex_);
      // Read through CallCount as "database/GET" and the like. Requests refused above are not
      // counted.
      ++counts_["database/" + request.method];
    }

    // Held to the end, so the change, the saved file and the node read back belong to the same
    // state of the tree.
    std::lock_guard lock(databaseMutex_);
    RealtimeTree& tree = Database(name);
    if (request.method == "GET") {
      const nlohmann::json node = tree.Get(path);
      // Only an object has children; a number, a text or null gives an empty array.
      nlohmann::json children = nlohmann::json::array();
      if (node.is_object())
        for (const auto& item : node.items()) children.push_back(item.key());
      HttpResponse answer = HttpResponse::Json(
          200, nlohmann::json{{"exists", !node.is_null()}, {"value", node}, {"children", children}}.dump());
      answer.headers.emplace_back("ETag", "\"" + RealtimeTree::VersionOf(node) + "\"");
      return answer;
    }
    // DELETE keeps this null, so it runs through Put as a write of null.
    nlohmann::json value = nullptr;
    if (request.method == "PUT") {
      value = nlohmann::json::parse(request.body, nullptr, false);
      if (value.is_discarded()) return DatabaseError(Code::BadRequest, "the body is JSON");
    }
    std::string why;
    // If-Match carries the version the client last saw. Only Done goes on to the save; the other
    // outcomes return with the file untouched.
    switch (tree.Put(path, std::move(value), Unquoted(request.Header("If-Match")), uid, why)) {
      case RealtimeTree::Outcome::Done: break;
      case RealtimeTree::Outcome::Changed: return DatabaseError(Code::Changed, why);
      case RealtimeTree::Outcome::Refused: return DatabaseError(Code::PermissionDenied, "Permission denied: " + why);
      case RealtimeTree::Outcome::BadPath: return DatabaseError(Code::NotFound, why);
    }
    if (!engine::WritePrivateFile(dir_ / FileOf(name), tree.root().dump()))
      std::fprintf(stderr, "cloud server: %s could not be written\n", FileOf(name).c_str());
    // Read back from the tree instead of echoing the body, so the value and its ETag describe what
    // is now held.
    const nlohmann::json node = tree.Get(path);
    HttpResponse answer = HttpResponse::Json(200, nlohmann::json{{"exists", !node.is_null()}, {"value", node}}.dump());
    answer.headers.emplace_back("ETag", "\"" + RealtimeTree::VersionOf(node) + "\"");
    return answer;
  };
  // The handler tests for GET and PUT and treats what is left as DELETE, so another method added
  // here would need its own branch.
  for (const char* method : {"GET", "PUT", "DELETE"}) router.AddPrefix(method, kPrefix, handle);
}

}  // namespace cloud_server
