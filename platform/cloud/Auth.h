#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/Credential.h"
#include "platform/cloud/Task.h"

namespace cloud {

class CloudClient;

// The account's own error codes, as the cloud sends them; a call that gets no
// answer (refused, timed out) ends with NetworkRequestFailed.
namespace AuthErrorCode {
inline constexpr int AccountExistsWithDifferentCredentials = 6;
inline constexpr int EmailAlreadyInUse = 8;
inline constexpr int InvalidEmail = 11;
inline constexpr int WrongPassword = 12;
inline constexpr int UserNotFound = 14;
inline constexpr int InvalidUserToken = 17;
inline constexpr int UserTokenExpired = 18;
inline constexpr int NetworkRequestFailed = 19;
inline constexpr int WeakPassword = 23;
inline constexpr int MissingEmail = 37;
inline constexpr int MissingPassword = 38;
// A credential the cloud did not issue, or one past its time.
inline constexpr int InvalidCredential = 51;
}  // namespace AuthErrorCode

struct AuthUser {
  std::string uid;
  std::string email;
  std::string displayName;
  bool emailVerified = false;
  // The ids of the user's sign-in providers, in the cloud's order; empty for
  // an anonymous user.
  std::vector<std::string> providerIds;
};

// The cloud account of this installation. The current user and its session
// are kept in a file of the data folder (mode 0600), so a session survives
// restarts; a file that does not read is kept aside as "<name>.corrupt" and
// counts as no user. Every call completes through the cloud client's poster;
// a succeeded sign-in or reload has changed CurrentUser before its
// completion runs.
class AuthClient {
 public:
  // `sessionFile` empty: the session lives only as long as the run.
  AuthClient(CloudClient* client, std::filesystem::path sessionFile);

  const std::optional<AuthUser>& CurrentUser() const { return user_; }
  // The session, for the clients that call the cloud as this user (storage,
  // the realtime database); empty when signed out. Never logged.
  const std::string& SessionToken() const { return session_; }
  // Waits on the calling thread for each reply (at most the client's
  // time-out), still completing through the poster: for runs whose clock is
  // their own, so a run repeats frame for frame whatever the network's pace.
  void SetAwaitReplies(bool await) { awaitReplies_ = await; }

  void SignInAnonymously(Completion done);
  void SignInWithEmail(const std::string& email, const std::string& password, Completion done);
  // Signs in to the account that owns the credential (a provider's first
  // sign-in makes one); fails with InvalidCredential for a token its provider
  // never issued or one past its time.
  void SignInWithCredential(const Credential& credential, Completion done);
  // The provider's interactive sign-in in the cloud's own page, asking for
  // the scopes in order.
  void SignInWithProvider(const std::string& providerId, const std::vector<std::string>& scopes, Completion done);
  // Adds the credential's sign-in to the current user. A provider another
  // account owns fails with EmailAlreadyInUse as an account-link error
  // carrying the owner's credential; an e-mail in use, inside an aggregate.
  void LinkWithCredential(const Credential& credential, Completion done);
  void LinkWithProvider(const std::string& providerId, const std::vector<std::string>& scopes, Completion done);
  void Unlink(const std::string& providerId, Completion done);
  // Reads the current user again; faults with UserNotFound or
  // InvalidUserToken when the cloud no longer knows it.
  void Reload(Completion done);
  // Deletes the current user; the local session ends with it.
  void Delete(Completion done);
  void SendEmailVerification(Completion done);
  void SendPasswordResetEmail(const std::string& email, Completion done);
  // Ends the session here at once and asks the cloud to revoke it.
  void SignOut();

 private:
  void Load();
  void Store() const;
  void Forget();
  // Calls the kind; a reply holding a user becomes the current user first.
  void AccountCall(const std::string& kind, nlohmann::json body, Completion done);
  void Finish(TaskResult result, const Completion& done);

  CloudClient* client_;
  std::filesystem::path sessionFile_;
  std::optional<AuthUser> user_;
  std::string session_;  // never logged
  bool awaitReplies_ = false;
  // Completions run through the poster, maybe after this is gone.
  std::shared_ptr<int> alive_;
};

}  // namespace cloud
