/*
 * Turns the two sign-in enums into fixed text, which the handler writes into its log line for each
 * result. The returned pointers refer to string literals, so callers need not free or copy them.
 */
#include "services/accounts/signin/AuthenticationData.h"

const char* ToString(AuthenticationProvider provider) {
  switch (provider) {
    case AuthenticationProvider::Editor: return "Editor";
    case AuthenticationProvider::Generic: return "Generic";
    case AuthenticationProvider::Apple: return "Apple";
    case AuthenticationProvider::ICloud: return "ICloud";
    case AuthenticationProvider::GooglePlay: return "GooglePlay";
    case AuthenticationProvider::GameCenter: return "GameCenter";
    case AuthenticationProvider::Facebook: return "Facebook";
    case AuthenticationProvider::Email: return "Email";
    case AuthenticationProvider::Phone: return "Phone";
    case AuthenticationProvider::Anonymous: return "Anonymous";
  }
  // Reached when the number matches no enumerator, such as a cast from 42, which then reads as
  // Generic.
  return "Generic";
}

const char* ToString(AuthenticationStatus status) {
  switch (status) {
    case AuthenticationStatus::NotSignedIn: return "NotSignedIn";
    case AuthenticationStatus::Success: return "Success";
    case AuthenticationStatus::Failed: return "Failed";
  }
  // An unknown number reads as not signed in, so it can't pass for a success.
  return "NotSignedIn";
}
