#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/Credential.h"

// A sign-in provider of the cloud account. The shared instances are made
// once and compared by identity.
class FirebaseProviderId {
 public:
  const std::string& Id() const { return id; }
  // The instance of exactly that id; null for any other text.
  static const FirebaseProviderId* Get(const std::string& id);

  static const FirebaseProviderId Anonymous;
  static const FirebaseProviderId Firebase;
  static const FirebaseProviderId Email;
  static const FirebaseProviderId Phone;
  static const FirebaseProviderId Google;
  static const FirebaseProviderId Facebook;
  static const FirebaseProviderId Twitter;
  static const FirebaseProviderId GitHub;
  static const FirebaseProviderId Apple;
  static const FirebaseProviderId Yahoo;
  static const FirebaseProviderId Microsoft;

 private:
  explicit FirebaseProviderId(std::string providerId) : id(std::move(providerId)) {}
  std::string id;
};

// The result of every operation of the account service.
enum class FirebaseAuthError {
  None = 0,
  Unknown = 1,
  Cancelled = 2,
  NetworkRequestFailed = 3,
  FirebaseNotInitialized = 4,
  UserAlreadyLoggedIn = 5,
  UserNotLoggedIn = 6,
  UserAlreadyLoggedInWithProvider = 7,
  UserNotLoggedInWithProvider = 8,
  UserNotLoggedInWithAnyProvider = 9,
  UserNotFound = 10,
  InvalidUserToken = 11,
  ProviderAlreadyLinkedToAnotherAccount = 12,
  NotAuthorizedToSendVerificationEmailAlreadyVerified = 13,
  NotAuthorizedToSendEmailIntervalTooShort = 14,
  NotAuthorizedToSendPasswordResetEmailNotVerified = 15,
  NotAuthorizedToLogoutUserOnlyLoggedInWithEmailAndItIsNotVerified = 16,
  GoogleSignInNotConfigured = 17,
  GoogleSignInFailed = 18,
  AppleSignInPlatformNotSupported = 19,
  AppleSignInFailed = 20,
  FirebaseException = 21,
};

namespace FirebaseAuthErrorExtensions {
// The code's fixed English text; "Unrecognized error." past the last code.
std::string GetDescription(FirebaseAuthError error);
}  // namespace FirebaseAuthErrorExtensions

// The code's name ("UserNotLoggedIn"); its number past the last code.
std::string ToString(FirebaseAuthError error);

enum class FirebaseAuthEventType { Login = 0, Link = 1, Logout = 2 };

enum class FirebaseAuthEventStep {
  LoginCancelled = 0,
  LoginFailed = 1,
  LoginSuccess = 2,
  LinkCancelled = 3,
  LinkFailed = 4,
  LinkSuccess = 5,
  GoogleSignInNotAuthorized = 6,
  GoogleSignInCancelled = 7,
  GoogleSignInFailed = 8,
  GoogleSignInSuccess = 9,
  AppleSignInNotAuthorized = 10,
  AppleSignInFailed = 11,
  AppleSignInSuccess = 12,
};

std::string ToString(FirebaseAuthEventType type);
std::string ToString(FirebaseAuthEventStep step);

// What a provider's sign-in hands the cloud, kept by a failed link so the
// caller can log in to the account that owns it. Its secrets are never logged.
using FirebaseCredential = cloud::Credential;

// A failure as the cloud account reports it: the client's own error with its
// code, the error of a provider that belongs to another account, or any other
// failure; a failed task wraps its first failure as the inner one.
struct FirebaseAuthException {
  enum class Kind { Client, AccountLink, Other };

  Kind kind = Kind::Other;
  int code = 0;  // the client's code, for Client
  std::string message;
  std::shared_ptr<const FirebaseAuthException> inner;
  // AccountLink: the credential of the account that owns the provider.
  std::optional<FirebaseCredential> updatedCredential;

  static FirebaseAuthException Client(int code, std::string message);
  // A failed task around its first failure.
  static FirebaseAuthException Wrapping(FirebaseAuthException inner);
  // The full text: the kind, code and message, then the inner one's.
  std::string ToString() const;
};
