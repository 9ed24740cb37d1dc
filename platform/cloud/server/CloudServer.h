#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/server/RealtimeTree.h"
#include "platform/local_services/StandIn.h"

namespace cloud_server {

// The local cloud: accounts, remote configuration and crash records, with its state in
// <dir>/cloud/ (every file mode 0600, written whole through a temporary
// file). Calls are POST /v1/<kind> with the key in "X-Api-Key"; the answer is
// {"result": ...}, {"error": {"code", "message"[, "aggregate"]}} or
// {"status": "cancelled"}.
//
// With the test hooks on, /test/ lets fixtures set the template, fail,
// cancel, delay or garble the next call of a kind, refuse connections for a
// while, and read the call counts and the crash records; /test/accounts/
// confirms or resets with an e-mail's token, revokes, deletes, gives a user
// an e-mail sign-in and lists the users.
//
// Accounts: a user has a uid, an e-mail, a display name, whether the e-mail
// is verified and the ids of its sign-in providers. Passwords are kept only
// as salted yescrypt hashes, sessions and e-mail tokens only as SHA-256
// digests of 32 random bytes. An e-mail is a line of <dir>/cloud/outbox.jsonl
// that holds its one-time token.
//
// The realtime database: /db/<name>/<path> with "X-Api-Key" and the
// session in "Authorization: Bearer". GET answers {"exists", "value",
// "children"} with the node's version as its ETag; PUT sets the node from the
// body, only while the node's version is "If-Match" when one is given
// (else 412), DELETE removes it. Writes the rules refuse answer 403; each
// database is kept in database-<name>.json.
class CloudServer final : public local_services::StandIn {
 public:
  // The state folder is "cloud" beside the event log's file.
  CloudServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port = 0);
  ~CloudServer() override;

  void EnableTestHooks(bool on) { hooks_ = on; }
  const std::filesystem::path& stateDir() const { return dir_; }

  // The remote configuration template: an object of key to text. Any text is
  // kept as given, so a malformed template can be served too.
  void SetTemplate(const std::string& text);
  void FailNext(const std::string& kind, int code, bool aggregate = false, int count = 1);
  void CancelNext(const std::string& kind, int count = 1);
  void DelayNext(const std::string& kind, int milliseconds, int count = 1);
  // The next answer of the kind is a 200 whose body is not JSON.
  void GarbleNext(const std::string& kind, int count = 1);
  // Stops listening, and listens again after the given time.
  void RefuseFor(double seconds);
  int CallCount(const std::string& kind) const;
  // Every crash record taken, in order: {"kind", "name", "fields"}.
  std::vector<nlohmann::json> CrashRecords() const;

  // Every analytics event logged, in order: {"name", "params": [{"name",
  // "double"} or {"name", "string"}...]}; also kept in analytics_events.jsonl.
  std::vector<nlohmann::json> AnalyticsEvents() const;

  // Every user, without secrets: {"uid", "email", "display_name",
  // "email_verified", "providers"}, in uid order.
  std::vector<nlohmann::json> Users() const;
  // Every e-mail sent, in order: {"kind" ("verify_email" or
  // "reset_password"), "uid", "email", "token"}.
  std::vector<nlohmann::json> Outbox() const;
  // The operations of the hooks; each returns 0 or the client's error code
  // (8 e-mail in use, 11 invalid e-mail, 14 no such user or token, 23 weak
  // password).
  int RevokeSessions(const std::string& uid);
  int DeleteUser(const std::string& uid);
  int AttachEmail(const std::string& uid, const std::string& email, const std::string& password, bool verified);
  // Lists a provider id for the user, as a sign-in with it would.
  int LinkProvider(const std::string& uid, const std::string& providerId);
  int ConfirmEmail(const std::string& token);

  // The identity providers' stand-ins. Their sign-in pages ("google",
  // "apple") issue ID tokens that only they know, each for an hour; the
  // accounts accept no other token. The next sign-in of a provider can be
  // made to end another way: {"outcome": "cancelled"}, {"outcome": "error",
  // "status", "message"} (Google), {"outcome": "error", "code",
  // "description", "reason"} or {"outcome": "other_credential"} (Apple), or
  // {"outcome": "fault"}.
  void SetNextIdentityOutcome(const std::string& provider, const nlohmann::json& outcome);
  // How many sign-ins the provider's page has taken.
  int IdentitySignIns(const std::string& provider) const;
  // Every token issued so far is past its time.
  void ExpireIdentityTokens();
  // The scopes of the last sign-in through the cloud's own provider page.
  nlohmann::json LastProviderScopes() const;
  // The nonce the last Apple-style authorisation was asked to bind.
  std::string LastAppleNonce() const;
  int ResetPassword(const std::string& token, const std::string& password);
  // The node at the path of the named database, null when absent.
  nlohmann::json DatabaseNode(const std::string& name, const std::string& path);

  // Storage: objects by path under <dir>/cloud/storage/, each with its
  // bytes, MD5, update time, size and custom metadata. Only the signed-in
  // uid may touch save_games/<uid>/...; bytes over an existing object need
  // its "last_session_id". The stored metadata record of a path, null when
  // none.
  nlohmann::json ObjectMetadata(const std::string& path) const;
  // Stores bytes as they are, without any check: for fixtures that plant
  // what no client would write.
  bool PlantObject(const std::string& path, const std::string& bytes, const nlohmann::json& custom);
  // Every object path, in order.
  std::vector<std::string> ObjectPaths() const;

 protected:
  void AddRoutes(local_services::Router& router) override;

 private:
  struct Trouble {
    enum Kind { Fail, Cancel, Delay, Garble } kind;
    int code = 0;
    bool aggregate = false;
    int milliseconds = 0;
  };
  using Handler = std::function<local_services::HttpResponse(const nlohmann::json& body)>;
  using Hook =
      std::function<local_services::HttpResponse(const local_services::HttpRequest&, const nlohmann::json& body)>;

  void AddCall(local_services::Router& router, const std::string& kind, Handler handler);
  void AddHooks(local_services::Router& router);
  void AddHook(local_services::Router& router, const char* method, const std::string& path, Hook action);
  void AddAccountCalls(local_services::Router& router);
  void AddProviderCalls(local_services::Router& router, const Handler& emailSignIn);
  void LoadAccounts();
  void AddAccountHooks(local_services::Router& router);
  void AddDatabaseCalls(local_services::Router& router);
  // The uid of a session token, empty when none; under accountsMutex_.
  std::string SessionUid(const std::string& token);
  RealtimeTree& Database(const std::string& name);
  // Under accountsMutex_.
  bool StoreAccounts();
  std::string NewSession(const std::string& uid);
  nlohmann::json* SessionUser(const nlohmann::json& body, int& code);
  bool SendEmail(const std::string& kind, const std::string& uid, const std::string& email);
  void AddStorageCalls(local_services::Router& router);
  void AddAnalyticsCalls(local_services::Router& router);
  // Removes every object under save_games/<uid>/.
  void RemoveSavesOf(const std::string& uid);
  // The uid of the body's session, empty when none; under accountsMutex_.
  std::string SessionUid(const nlohmann::json& body);
  bool StoreObject(const std::string& path, const std::string& bytes, const nlohmann::json& custom);
  local_services::HttpResponse FetchTemplate();
  local_services::HttpResponse TakeCrashRecords(const nlohmann::json& body);

  struct IdentityToken {
    std::string provider;  // the cloud's provider id
    std::string subject;
    std::string email;
    std::string nonceHash;  // Apple: the SHA-256 hex of the raw nonce
    std::chrono::system_clock::time_point expires;
  };
  void AddIdentityRoutes(local_services::Router& router);
  std::optional<nlohmann::json> TakeIdentityOutcome(const std::string& provider);
  // Under accountsMutex_.
  std::string IssueIdentityToken(IdentityToken token);
  // Under accountsMutex_: the token the credential names, checked; null
  // with the client's code when it does not hold.
  const IdentityToken* CheckIdentity(const nlohmann::json& credential, int& code) const;
  // Under accountsMutex_: a fresh credential for the subject's account.
  nlohmann::json OwnerCredential(const IdentityToken& token);

  std::filesystem::path dir_;
  std::map<std::string, IdentityToken> identityTokens_;                  // by digest; under accountsMutex_
  std::map<std::string, std::vector<nlohmann::json>> identityOutcomes_;  // under mutex_
  std::map<std::string, int> identitySignIns_;                           // under mutex_
  nlohmann::json lastProviderScopes_;                                    // under mutex_
  std::string lastAppleNonce_;                                           // under mutex_
  std::atomic<bool> hooks_{false};
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Trouble>> trouble_;
  std::map<std::string, int> counts_;
  std::mutex recordsMutex_;
  // {"users": {uid: {...}}, "sessions": {digest: uid}, "email_tokens":
  // {digest: {"uid", "kind"}}}, kept in accounts.json.
  mutable std::mutex accountsMutex_;
  nlohmann::json accounts_;
  mutable std::mutex storageMutex_;
  std::mutex databaseMutex_;
  std::map<std::string, RealtimeTree> databases_;
  mutable std::mutex analyticsMutex_;
  std::vector<nlohmann::json> analyticsEvents_;  // under analyticsMutex_
  std::thread refuser_;
  std::atomic<bool> stopping_{false};
};

}  // namespace cloud_server
