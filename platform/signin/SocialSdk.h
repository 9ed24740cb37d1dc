#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/LaterTurn.h"
#include "platform/signin/Device.h"

namespace signin {

// The social network's access token: the account's user id, the token text
// (never logged) and when it expires, in the device's Unix seconds.
struct AccessToken {
  std::string userId;
  std::string tokenString;
  double expirationTime = 0;
};

struct LoginResult {
  bool cancelled = false;
  std::string error;
};

// A graph answer: an error with its map, or the result map; a picture's
// bytes in `image`.
struct GraphResult {
  std::string error;
  nlohmann::json errorMap = nlohmann::json::object();
  nlohmann::json result = nlohmann::json::object();
  std::string image;
};

// The social network's SDK as this build has it: it initialises on a later
// turn, counts app activations and keeps the advertiser-tracking switch. The
// device's social account (if any) is logged in while it initialises; the
// login screen is not part of this build, so a login asked for later is
// cancelled. The graph is asked over the platform stand-in with the token in
// a header.
class SocialSdk {
 public:
  // `post` hands work to a later turn; by default the end of the frame.
  explicit SocialSdk(engine::Post post = {});
  ~SocialSdk();
  SocialSdk(const SocialSdk&) = delete;
  SocialSdk& operator=(const SocialSdk&) = delete;

  bool IsInitialized() const { return state_->initialized; }
  // Completes on a later turn and then calls `onInitialized`; called again
  // while pending, it only adds its callback.
  void Init(std::function<void()> onInitialized);
  void ActivateApp() { ++state_->activations; }
  void SetAdvertiserTrackingEnabled(bool enabled) { state_->advertiserTracking = enabled; }
  bool IsLoggedIn() const { return state_->token.has_value(); }
  const std::optional<AccessToken>& CurrentAccessToken() const { return state_->token; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> done);
  void LogOut();
  // GET of a graph query such as "me?fields=id,name"; an expired token is
  // refused here, without sending it.
  void Graph(const std::string& query, std::function<void(const GraphResult&)> done);
  // The graph's address, ending in "/".
  static std::string GraphBaseUrl();

  int activations() const { return state_->activations; }
  bool advertiserTracking() const { return state_->advertiserTracking; }

 private:
  // Shared with the pending completion, which an SDK destroyed first skips.
  struct State {
    bool initialized = false;
    bool pending = false;
    bool advertiserTracking = false;
    int activations = 0;
    std::optional<AccessToken> token;
    std::vector<std::function<void()>> callbacks;
  };
  void Finish();

  engine::Post post_;
  std::shared_ptr<State> state_;
  Wire wire_;
};

}  // namespace signin
