#include "platform/signin/SocialSdk.h"

#include <utility>

#include "platform/engine/Log.h"

namespace signin {

SocialSdk::SocialSdk(engine::Post post) : post_(std::move(post)), state_(std::make_shared<State>()) {}

SocialSdk::~SocialSdk() = default;

void SocialSdk::Finish() {
  state_->pending = false;
  state_->initialized = true;
  auto callbacks = std::exchange(state_->callbacks, {});
  for (auto& callback : callbacks) callback();
}

void SocialSdk::Init(std::function<void()> onInitialized) {
  if (onInitialized) state_->callbacks.push_back(std::move(onInitialized));
  if (state_->pending || state_->initialized) {
    if (state_->initialized) {
      auto callbacks = std::exchange(state_->callbacks, {});
      for (auto& callback : callbacks) callback();
    }
    return;
  }
  state_->pending = true;
  const std::string account = Device().socialAccount;
  if (!account.empty()) {
    // The device's account is logged in while the SDK starts. The reply
    // arrives on a later main-thread turn, and the wire drops it once this
    // SDK is gone.
    wire_.Call("social/login", {{"account", account}}, {}, [this](Reply reply) {
      if (reply.kind == Reply::Ok && !reply.result.value("token", "").empty())
        state_->token = AccessToken{reply.result.value("user_id", ""), reply.result.value("token", ""),
                                    DeviceNow() + reply.result.value("expires_in", 0.0)};
      else
        engine::Log::Warning("Social SDK: the device's account is not logged in (" + reply.status + ")");
      Finish();
    });
    return;
  }
  auto finish = [this, weak = std::weak_ptr<State>(state_)] {
    if (weak.lock()) Finish();
  };
  if (post_)
    post_(std::move(finish));
  else
    engine::RunAtEndOfFrame(std::move(finish));
}

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const LoginResult&)> done) {
  std::string asked;
  for (const std::string& permission : permissions) asked += (asked.empty() ? "" : ",") + permission;
  engine::Log::Info("Social SDK: the login screen is not part of this build; the login (" + asked + ") is cancelled");
  wire_.Answer(Reply::Cancel(), [done = std::move(done)](Reply) {
    LoginResult result;
    result.cancelled = true;
    if (done) done(result);
  });
}

void SocialSdk::LogOut() {
  if (!state_->token) return;
  const std::string token = state_->token->tokenString;
  state_->token.reset();
  wire_.Call("social/logout", nlohmann::json::object(), token, {});
}

void SocialSdk::Graph(const std::string& query, std::function<void(const GraphResult&)> done) {
  auto fail = [this, &done](std::string error) {
    wire_.Answer(Reply(), [done = std::move(done), error = std::move(error)](Reply) {
      GraphResult result;
      result.error = error;
      if (done) done(result);
    });
  };
  if (!state_->token) return fail("No access token: the user is not logged in");
  if (state_->token->expirationTime <= DeviceNow()) return fail("The access token has expired");
  wire_.Get("graph/" + query, state_->token->tokenString, [done = std::move(done)](Reply reply) {
    GraphResult result;
    if (reply.kind != Reply::Ok) {
      result.error = reply.message.empty() ? reply.status : reply.message;
      if (reply.result.is_object()) result.errorMap = reply.result;
    } else if (reply.contentType.rfind("image/", 0) == 0) {
      result.image = std::move(reply.body);
    } else {
      try {
        nlohmann::json body = nlohmann::json::parse(reply.body);
        if (body.is_object())
          result.result = std::move(body);
        else
          result.error = "The graph's answer is not an object";
      } catch (const nlohmann::json::exception& error) {
        result.error = error.what();
      }
    }
    if (done) done(result);
  });
}

std::string SocialSdk::GraphBaseUrl() { return Device().url + "/graph/"; }

}  // namespace signin
