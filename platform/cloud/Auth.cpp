/*
 * Keeps one signed-in user and its session in memory and in a JSON file, and turns account
 * operations into calls of the cloud. The constructor restores the pair from the file. Operations
 * then go through AccountCall, which sends the body, and Finish, which takes the user and session
 * out of the reply, stores them and runs the caller's completion last. Forget drops the pair from
 * memory and disk, at once in SignOut and after a successful reply in Delete. SignOut bypasses
 * AccountCall, since it needs nothing from the reply.
 */
#include "platform/cloud/Auth.h"

#include <memory>
#include <system_error>
#include <utility>

#include "platform/cloud/CloudClient.h"
#include "platform/engine/Log.h"
#include "platform/engine/WholeFile.h"

namespace cloud {

using engine::ReadWholeFile;
using engine::WritePrivateFile;

namespace {

std::string Field(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// False when the value is not a user.
bool ReadUser(const nlohmann::json& value, AuthUser& out) {
  // The uid is the one text a user must have; the others read as empty when absent or not a
  // string.
  if (!value.is_object() || Field(value, "uid").empty()) return false;
  AuthUser user;
  user.uid = Field(value, "uid");
  user.email = Field(value, "email");
  user.displayName = Field(value, "display_name");
  const auto verified = value.find("email_verified");
  // An absent flag counts as false, but one of another type, such as the text "yes", rejects the
  // whole user.
  if (verified != value.end() && !verified->is_boolean()) return false;
  user.emailVerified = verified != value.end() && verified->get<bool>();
  if (const auto providers = value.find("providers"); providers != value.end()) {
    if (!providers->is_array()) return false;
    for (const nlohmann::json& id : *providers) {
      if (!id.is_string()) return false;
      user.providerIds.push_back(id.get<std::string>());
    }
  }
  // Written last, so a rejected value leaves the caller's user untouched.
  out = std::move(user);
  return true;
}

// Uses the keys ReadUser looks for; the two must change together, or a stored user no longer reads
// back in full.
nlohmann::json UserJson(const AuthUser& user) {
  return {{"uid", user.uid},
          {"email", user.email},
          {"display_name", user.displayName},
          {"email_verified", user.emailVerified},
          {"providers", user.providerIds}};
}

}  // namespace

AuthClient::AuthClient(CloudClient* client, std::filesystem::path sessionFile)
    : client_(client), sessionFile_(std::move(sessionFile)), alive_(std::make_shared<int>(0)) {
  Load();
}

void AuthClient::Load() {
  std::error_code ec;
  if (sessionFile_.empty() || !std::filesystem::exists(sessionFile_, ec)) return;
  // Parsing with exceptions off turns broken text into a discarded value, which fails is_object
  // below and so ends in the rename instead of a throw.
  const nlohmann::json stored = nlohmann::json::parse(ReadWholeFile(sessionFile_), nullptr, false);
  AuthUser user;
  if (stored.is_object() && !Field(stored, "session").empty() &&
      ReadUser(stored.value("user", nlohmann::json()), user)) {
    user_ = std::move(user);
    session_ = Field(stored, "session");
    return;
  }
  std::filesystem::path aside = sessionFile_;
  aside += ".corrupt";
  std::filesystem::rename(sessionFile_, aside, ec);
  engine::Log::Warning("Cloud: the session file " + sessionFile_.filename().string() +
                       " does not read; it is kept as " + aside.filename().string() + " and no user is signed in");
}

void AuthClient::Store() const {
  if (sessionFile_.empty() || !user_) return;
  if (!WritePrivateFile(sessionFile_, nlohmann::json{{"user", UserJson(*user_)}, {"session", session_}}.dump()))
    engine::Log::Warning("Cloud: the session file " + sessionFile_.filename().string() + " could not be written");
}

void AuthClient::Forget() {
  user_.reset();
  session_.clear();
  // The error code overload keeps a missing or locked file from throwing; the user is signed out
  // in memory either way.
  std::error_code ec;
  if (!sessionFile_.empty()) std::filesystem::remove(sessionFile_, ec);
}

void AuthClient::AccountCall(const std::string& kind, nlohmann::json body, Completion done) {
  // The completion may outlive this client. Once alive_ is gone the weak pointer no longer locks,
  // and neither Finish nor the caller's completion runs.
  auto finish = [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](TaskResult result) {
    if (alive.lock()) Finish(std::move(result), done);
  };
  // CallAndWait runs while the capture is being built, so the thread blocks here, but the current
  // user changes only when the posted action runs Finish.
  if (awaitReplies_) {
    // Still answered through the poster: never inside the call.
    client_->Post([finish, result = client_->CallAndWait(kind, body)]() mutable { finish(std::move(result)); });
    return;
  }
  client_->Call(kind, body, [finish](const TaskResult& result) mutable { finish(result); });
}

void AuthClient::Finish(TaskResult result, const Completion& done) {
  // Translates the transport's code into the account's own, so callers can compare a failure with
  // AuthErrorCode alone.
  if (result.IsFaulted() && result.Error() != nullptr && result.Error()->code == ErrorCode::NetworkError)
    result.errors.front().code = AuthErrorCode::NetworkRequestFailed;
  if (result.IsCompleted() && result.value.is_object() && result.value.contains("user")) {
    AuthUser user;
    if (!ReadUser(result.value["user"], user)) {
      result = TaskResult::Fault(ErrorCode::MalformedReply, "the reply holds no user");
    } else {
      const std::string session = Field(result.value, "session");
      // A reply may leave the session out, and the one already held stays in use. With none from
      // either side the user is refused and user_ keeps its earlier value.
      if (!session.empty()) session_ = session;
      if (session_.empty()) {
        result = TaskResult::Fault(ErrorCode::MalformedReply, "the reply holds no session");
      } else {
        user_ = std::move(user);
        Store();
        // The session stays here: the caller gets the user alone.
        result.value.erase("session");
      }
    }
  }
  if (done) done(result);
}

void AuthClient::SignInAnonymously(Completion done) {
  AccountCall("accounts/sign_up", nlohmann::json::object(), std::move(done));
}

void AuthClient::SignInWithEmail(const std::string& email, const std::string& password, Completion done) {
  AccountCall("accounts/sign_in", {{"email", email}, {"password", password}}, std::move(done));
}

void AuthClient::SignInWithCredential(const Credential& credential, Completion done) {
  AccountCall("accounts/sign_in_with_credential", {{"credential", credential.ToJson()}}, std::move(done));
}

void AuthClient::SignInWithProvider(const std::string& providerId, const std::vector<std::string>& scopes,
                                    Completion done) {
  AccountCall("accounts/sign_in_with_provider", {{"provider", providerId}, {"scopes", scopes}}, std::move(done));
}

void AuthClient::LinkWithCredential(const Credential& credential, Completion done) {
  // Calls on the current account name it by the session held at this moment. Nothing here stops a
  // signed-out call: it goes out with an empty session.
  AccountCall("accounts/link", {{"session", session_}, {"credential", credential.ToJson()}}, std::move(done));
}

void AuthClient::LinkWithProvider(const std::string& providerId, const std::vector<std::string>& scopes,
                                  Completion done) {
  AccountCall("accounts/link_with_provider", {{"session", session_}, {"provider", providerId}, {"scopes", scopes}},
              std::move(done));
}

void AuthClient::Unlink(const std::string& providerId, Completion done) {
  AccountCall("accounts/unlink", {{"session", session_}, {"provider", providerId}}, std::move(done));
}

void AuthClient::Reload(Completion done) { AccountCall("accounts/reload", {{"session", session_}}, std::move(done)); }

void AuthClient::Delete(Completion done) {
  // The uid is taken now because another sign-in may finish before the reply: if "a" is being
  // deleted and "b" has signed in meanwhile, the uids differ and "b" stays.
  const std::string uid = user_ ? user_->uid : std::string();
  AccountCall("accounts/delete", {{"session", session_}},
              [this, alive = std::weak_ptr<int>(alive_), uid, done = std::move(done)](const TaskResult& result) {
                if (alive.lock() && result.IsCompleted() && user_ && user_->uid == uid) Forget();
                if (done) done(result);
              });
}

void AuthClient::SendEmailVerification(Completion done) {
  AccountCall("accounts/send_verification", {{"session", session_}}, std::move(done));
}

void AuthClient::SendPasswordResetEmail(const std::string& email, Completion done) {
  AccountCall("accounts/send_reset", {{"email", email}}, std::move(done));
}

void AuthClient::SignOut() {
  // Must come before Forget, which clears the session the request carries. No completion is
  // passed, so the local sign-out does not depend on the answer.
  if (!session_.empty()) client_->Call("accounts/sign_out", {{"session", session_}}, nullptr);
  Forget();
}

}  // namespace cloud
