/*
 * Gives each sign-in provider one shared instance and turns the account service's codes, steps and
 * failures into text. Error codes and event steps are looked up in tables indexed by the enum's
 * value, so the rows have to follow the order of the enums in the header. A value outside a table
 * falls back to its number or to a fixed sentence. Failures come from two factories, one for a
 * plain client error and one that nests another failure, and ToString writes that nesting out as
 * one line.
 */
#include "services/accounts/firebase/FirebaseAuthTypes.h"

#include <array>
#include <utility>

// Providers are compared by address, so a copy with the same id would not count as the same
// provider. Note that Email carries the id "password".
const FirebaseProviderId FirebaseProviderId::Anonymous("anonymous");
const FirebaseProviderId FirebaseProviderId::Firebase("firebase");
const FirebaseProviderId FirebaseProviderId::Email("password");
const FirebaseProviderId FirebaseProviderId::Phone("phone");
const FirebaseProviderId FirebaseProviderId::Google("google.com");
const FirebaseProviderId FirebaseProviderId::Facebook("facebook.com");
const FirebaseProviderId FirebaseProviderId::Twitter("twitter.com");
const FirebaseProviderId FirebaseProviderId::GitHub("github.com");
const FirebaseProviderId FirebaseProviderId::Apple("apple.com");
const FirebaseProviderId FirebaseProviderId::Yahoo("yahoo.com");
// The consumer mail domain, not the company's own.
const FirebaseProviderId FirebaseProviderId::Microsoft("hotmail.com");

// The match is exact and case-sensitive: "google.com" gives Google, while "Google.com" gives null.
const FirebaseProviderId* FirebaseProviderId::Get(const std::string& id) {
  // An instance defined above but left out of this list could not be found by its id.
  static const std::array<const FirebaseProviderId*, 11> kAll = {
      &Anonymous, &Firebase, &Email, &Phone, &Google, &Facebook, &Twitter, &GitHub, &Apple, &Yahoo, &Microsoft};
  for (const FirebaseProviderId* provider : kAll)
    if (provider->id == id) return provider;
  return nullptr;
}

namespace {

struct ErrorText {
  const char* name;
  const char* description;
};

// Row n belongs to the code with value n: NetworkRequestFailed is 3 and takes the fourth row. A
// new code needs its row at the same position and a larger array size; a size raised without a row
// leaves null pointers, which the callers would turn into a std::string.
constexpr std::array<ErrorText, 22> kErrors = {{
    {"None", "No error."},
    {"Unknown", "Unknown error."},
    {"Cancelled", "Operation was cancelled."},
    {"NetworkRequestFailed", "Network request failed."},
    {"FirebaseNotInitialized", "Firebase is not initialized."},
    {"UserAlreadyLoggedIn", "User is already logged in."},
    {"UserNotLoggedIn", "User is not logged in."},
    {"UserAlreadyLoggedInWithProvider", "User is already logged in with this provider."},
    {"UserNotLoggedInWithProvider", "User is not logged in with this provider."},
    {"UserNotLoggedInWithAnyProvider", "User is not logged in with any provider."},
    {"UserNotFound", "User not found."},
    {"InvalidUserToken", "Invalid user token."},
    {"ProviderAlreadyLinkedToAnotherAccount", "Provider is already linked to another account."},
    {"NotAuthorizedToSendVerificationEmailAlreadyVerified",
     "Not authorized to send verification email; user already verified."},
    {"NotAuthorizedToSendEmailIntervalTooShort", "Not authorized to send email; interval between emails is too short."},
    {"NotAuthorizedToSendPasswordResetEmailNotVerified",
     "Not authorized to send password reset email; user not verified."},
    {"NotAuthorizedToLogoutUserOnlyLoggedInWithEmailAndItIsNotVerified",
     "Not authorized to log out user; user is only logged in with email and it is not verified."},
    {"GoogleSignInNotConfigured", "Google Sign-In is not configured."},
    {"GoogleSignInFailed", "Google Sign-In failed."},
    {"AppleSignInPlatformNotSupported", "Apple Sign-In platform is not supported."},
    {"AppleSignInFailed", "Apple Sign-In failed."},
    {"FirebaseException", "Firebase exception occurred."},
}};

const ErrorText* Find(FirebaseAuthError error) {
  // A negative value becomes a huge index in this cast, so the one upper check covers both ends;
  // 21 is the last index that finds a row.
  const auto index = static_cast<size_t>(error);
  return index < kErrors.size() ? &kErrors[index] : nullptr;
}

}  // namespace

std::string FirebaseAuthErrorExtensions::GetDescription(FirebaseAuthError error) {
  const ErrorText* text = Find(error);
  return text != nullptr ? text->description : "Unrecognized error.";
}

std::string ToString(FirebaseAuthError error) {
  const ErrorText* text = Find(error);
  // A code without a row still stays traceable: 22 gives "22".
  return text != nullptr ? text->name : std::to_string(static_cast<int>(error));
}

std::string ToString(FirebaseAuthEventType type) {
  switch (type) {
    case FirebaseAuthEventType::Login: return "Login";
    case FirebaseAuthEventType::Link: return "Link";
    case FirebaseAuthEventType::Logout: return "Logout";
  }
  // Reached only by a value outside the three cases, which a cast can produce. Without a default
  // label in the switch, a compiler can warn when a new type has no case.
  return std::to_string(static_cast<int>(type));
}

std::string ToString(FirebaseAuthEventStep step) {
  // Indexed like the error table: AppleSignInNotAuthorized is 10 and takes the eleventh name.
  static constexpr std::array<const char*, 13> kSteps = {"LoginCancelled",
                                                         "LoginFailed",
                                                         "LoginSuccess",
                                                         "LinkCancelled",
                                                         "LinkFailed",
                                                         "LinkSuccess",
                                                         "GoogleSignInNotAuthorized",
                                                         "GoogleSignInCancelled",
                                                         "GoogleSignInFailed",
                                                         "GoogleSignInSuccess",
                                                         "AppleSignInNotAuthorized",
                                                         "AppleSignInFailed",
                                                         "AppleSignInSuccess"};
  const auto index = static_cast<size_t>(step);
  return index < kSteps.size() ? kSteps[index] : std::to_string(static_cast<int>(step));
}

FirebaseAuthException FirebaseAuthException::Client(int code, std::string message) {
  FirebaseAuthException exception;
  exception.kind = Kind::Client;
  exception.code = code;
  exception.message = std::move(message);
  return exception;
}

// The wrapper keeps code 0 and no credential of its own, so a caller that needs either has to
// follow inner.
FirebaseAuthException FirebaseAuthException::Wrapping(FirebaseAuthException inner) {
  FirebaseAuthException exception;
  exception.kind = Kind::Other;
  // Has to come before the move below, which empties the inner message.
  exception.message = "One or more errors occurred. (" + inner.message + ")";
  exception.inner = std::make_shared<const FirebaseAuthException>(std::move(inner));
  return exception;
}

std::string FirebaseAuthException::ToString() const {
  std::string text;
  switch (kind) {
    case Kind::Client: text = "CloudAuthException (" + std::to_string(code) + "): "; break;
    case Kind::AccountLink: text = "CloudAccountLinkException: "; break;
    // For this kind, a nested failure alone decides the prefix.
    case Kind::Other: text = inner ? "AggregateException: " : "Exception: "; break;
  }
  text += message;
  // Recurses until a failure has no inner one. Client(17, "No network") once wrapped reads
  // "AggregateException: One or more errors occurred. (No network) ---> CloudAuthException (17):
  // No network".
  if (inner) text += " ---> " + inner->ToString();
  return text;
}
