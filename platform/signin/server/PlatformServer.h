#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_services/StandIn.h"

namespace signin_server {

// The platform accounts of this desktop build: a games service (players bound
// to a device account, one-time server auth codes, named saved games per
// player) and a social network (accounts, access tokens, a graph of "me"
// and its picture). State lives in <dir>/platform/state.json (mode 0600,
// written whole through a temporary file); sessions and tokens live only in
// memory.
//
// Calls are POST /v1/<kind> with the key in "X-Api-Key" and a JSON object;
// the answer is {"result": ...}, {"error": {"status", "message"}} or
// {"status": "cancelled"}. The games calls after "games/authenticate" and
// the graph carry their session or token in "Authorization: Bearer", never
// in the address. The graph is GET /graph/me?fields=... (JSON) and
// GET /graph/me/picture?type=large (a PNG).
//
// With the test hooks on, /test/ lets fixtures fail, cancel, delay, garble or
// blank the next call of a kind, set a social account's e-mail, shorten the
// tokens' lifetime, store a player's saved game and read the call counts.
class PlatformServer final : public local_services::StandIn {
 public:
  PlatformServer(std::string key, std::shared_ptr<local_services::EventLog> log, uint16_t port = 0);
  ~PlatformServer() override;

  void EnableTestHooks(bool on) { hooks_ = on; }
  const std::filesystem::path& stateDir() const { return dir_; }

  // The next answer of the kind fails with the status name (a saved-games
  // status such as "NetworkError", or any text).
  void FailNext(const std::string& kind, const std::string& status = "InternalError", int count = 1);
  void CancelNext(const std::string& kind, int count = 1);
  void DelayNext(const std::string& kind, int milliseconds, int count = 1);
  // The next answer of the kind is a 200 whose body does not read (JSON
  // calls) or is not an image (the picture).
  void GarbleNext(const std::string& kind, int count = 1);
  // The next answer of the kind succeeds with its values empty (an auth code
  // of "").
  void BlankNext(const std::string& kind, int count = 1);
  // A social account's profile; no e-mail gives a profile without "email".
  void SetSocialAccount(const std::string& name, std::optional<std::string> email);
  // Seconds a new access token lives (default an hour); 0 or less: issued
  // already expired.
  void SetTokenLifetime(int64_t seconds);
  int CallCount(const std::string& kind) const;
  // The player bound to the device account, empty before its first sign-in.
  std::string PlayerId(const std::string& account) const;
  // The saved game's record as kept, or null: {"description", "played_ms",
  // "modified_ms", "version", "size"}.
  nlohmann::json SavedGame(const std::string& account, const std::string& name) const;
  // Stores a saved game for the account's player, as a write from another
  // device would leave it; false when the account has no player yet.
  bool PutSavedGame(const std::string& account, const std::string& name, const std::string& bytes, int64_t playedMs,
                    const std::string& description = "");

 protected:
  void AddRoutes(local_services::Router& router) override;

 private:
  struct Trouble {
    enum Kind { Fail, Cancel, Delay, Garble, Blank } kind;
    std::string status;
    int milliseconds = 0;
  };
  struct Call {
    const local_services::HttpRequest& request;
    const nlohmann::json& body;
    bool blank;
  };
  using Handler = std::function<local_services::HttpResponse(const Call&)>;

  void Queue(const std::string& kind, Trouble trouble, int count);
  std::optional<Trouble> TakeTrouble(const std::string& kind);
  void AddCall(local_services::Router& router, const std::string& kind, Handler handler);
  void AddGraph(local_services::Router& router);
  void AddHooks(local_services::Router& router);

  // All below under mutex_.
  void Save();
  std::string PlayerOfSession(const local_services::HttpRequest& request) const;
  nlohmann::json& SocialAccount(const std::string& name);
  local_services::HttpResponse Authenticate(const Call& call);
  local_services::HttpResponse ServerAuthCode(const Call& call);
  local_services::HttpResponse Exchange(const Call& call);
  local_services::HttpResponse OpenSaved(const Call& call);
  local_services::HttpResponse CommitSaved(const Call& call);
  local_services::HttpResponse ReadSaved(const Call& call);
  local_services::HttpResponse DeleteSaved(const Call& call);
  local_services::HttpResponse SocialLogin(const Call& call);
  local_services::HttpResponse SocialLogout(const Call& call);

  std::filesystem::path dir_;
  std::atomic<bool> hooks_{false};
  mutable std::mutex mutex_;
  // {"players": {account: player id}, "saves": {player id: {name: record}},
  //  "social": {name: profile}}
  nlohmann::json state_;
  std::map<std::string, std::string> sessions_;  // session to player id
  std::map<std::string, std::string> codes_;     // one-time code to player id
  struct Token {
    std::string account;
    int64_t expiresAt;  // system seconds
  };
  std::map<std::string, Token> tokens_;
  int64_t tokenLifetime_ = 3600;
  std::map<std::string, std::vector<Trouble>> trouble_;
  std::map<std::string, int> counts_;
};

// A PNG of the RGBA pixels (stored rows, no filter), for the graph's
// pictures.
std::string MakePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace signin_server
