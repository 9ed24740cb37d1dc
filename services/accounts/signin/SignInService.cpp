/*
 * Holds the shared status and event plumbing of the sign-in services. Changing the status raises
 * no event, so a service sets the status first and then invokes the matching event, letting
 * listeners read the new state.
 */
#include "services/accounts/signin/SignInService.h"

#include "framework/utils/Dbg.h"

const char* ToString(SignInStatus status) {
  switch (status) {
    case SignInStatus::NotFound: return "NotFound";
    case SignInStatus::SigningIn: return "SigningIn";
    case SignInStatus::SignedIn: return "SignedIn";
    case SignInStatus::Failed: return "Failed";
  }
  // A number outside the enum reads as NotFound.
  return "NotFound";
}

void SignInService::SetSignInStatus(SignInStatus s) {
  Dbg::Log(std::string("Set SignInStatus: ") + ToString(s), LogColor);
  status = s;
}

void SignInService::InvokeOnSignIn() {
  Dbg::Log("InvokeOnSignIn", LogColor);
  OnSignIn.Raise();
}

void SignInService::InvokeOnSignOut() {
  Dbg::Log("InvokeOnSignOut", LogColor);
  OnSignOut.Raise();
}

void SignInService::InvokeOnSignInFailed() {
  Dbg::Log("InvokeOnSignInFailed", LogColor);
  OnSignInFailed.Raise();
}
