#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace http {
class HttpClient;
}

namespace signin {

// Hands a completion to the thread that owns the callers (the main thread).
using Poster = std::function<void(std::function<void()>)>;

// What the Google sign-in asks of the provider. Without a web client id the
// sign-in still runs; the provider decides what it makes of it.
struct GoogleSignInConfiguration {
  bool useGameSignIn = false;
  std::optional<std::string> webClientId;
  bool requestEmail = true;
  bool requestIdToken = true;
};

// How an interactive Google sign-in ended. Faulted with `hasError`: the
// provider's own error with its status (8 is a cancellation); without it, a
// fault that carried nothing. The ID token is a secret: never logged.
struct GoogleSignInResult {
  enum class Kind { Succeeded, Cancelled, Faulted };
  Kind kind = Kind::Faulted;
  std::string email;
  std::string idToken;
  bool hasError = false;
  int status = 0;
  std::string message;
};

std::string ToString(GoogleSignInResult::Kind kind);

// The Google sign-in of this build: the provider's page is the identity
// stand-in at `baseUrl`; the account is the one the player named
// (--google-account) or the host's default one.
class GoogleSignIn {
 public:
  GoogleSignIn(std::string baseUrl, Poster poster);
  ~GoogleSignIn();
  GoogleSignIn(const GoogleSignIn&) = delete;
  GoogleSignIn& operator=(const GoogleSignIn&) = delete;

  void SetConfiguration(const GoogleSignInConfiguration& configuration) { configuration_ = configuration; }
  const std::optional<GoogleSignInConfiguration>& Configuration() const { return configuration_; }
  // Empty: the host's default account.
  void SetAccount(std::string email) { account_ = std::move(email); }
  // Completes through the poster, never inside the call.
  void SignIn(std::function<void(const GoogleSignInResult&)> done);
  void SignOut() { signedIn_ = false; }
  bool IsSignedIn() const { return signedIn_; }

 private:
  std::string baseUrl_;
  Poster poster_;
  std::optional<GoogleSignInConfiguration> configuration_;
  std::string account_;
  bool signedIn_ = false;
  std::unique_ptr<http::HttpClient> http_;
  std::shared_ptr<int> alive_;
};

// An Apple ID login's end: the identity token and authorization code as
// bytes, a credential of another kind, or an error. Tokens are secrets.
struct AppleLoginResult {
  enum class Kind { AppleIdCredential, OtherCredential, Error };
  Kind kind = Kind::Error;
  std::vector<unsigned char> identityToken;
  std::vector<unsigned char> authorizationCode;
  int errorCode = 0;
  std::string localizedDescription;
  std::string localizedFailureReason;
};

// The Sign in with Apple manager against the Apple-style identity stand-in.
class AppleAuthManager {
 public:
  enum Scope { FullName = 1, Email = 2 };
  AppleAuthManager(std::string baseUrl, Poster poster);
  ~AppleAuthManager();
  AppleAuthManager(const AppleAuthManager&) = delete;
  AppleAuthManager& operator=(const AppleAuthManager&) = delete;

  // `nonce` is bound into the identity token as given; no state is sent.
  void LoginWithAppleId(int scopes, const std::string& nonce, std::function<void(const AppleLoginResult&)> done);

 private:
  std::string baseUrl_;
  Poster poster_;
  std::unique_ptr<http::HttpClient> http_;
  std::shared_ptr<int> alive_;
};

}  // namespace signin
