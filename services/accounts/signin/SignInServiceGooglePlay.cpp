/*
 * Signs in through the games platform singleton and fetches a server auth code from it on request.
 * SignIn moves the status to SigningIn, and the platform's answer moves it on to SignedIn or
 * Failed and notifies listeners. GetSignInInfo depends on that status: it asks the platform for a
 * code only while signed in. A shared alive flag links the service to the sign-in callback, which
 * may run after the service is gone.
 */
#include "services/accounts/signin/SignInServiceGooglePlay.h"

#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "platform/signin/GamesPlatform.h"

SignInServiceGooglePlay::SignInServiceGooglePlay() = default;

// The sign-in callback holds its own copy of the shared pointer, so the flag can still be read
// once this object no longer exists.
SignInServiceGooglePlay::~SignInServiceGooglePlay() { *alive = false; }

void SignInServiceGooglePlay::OnInit() {
  Dbg::Log("Initialize play games", LogColor);
  signin::GamesPlatform::Instance().Activate();
  SetSignInStatus(SignInStatus::NotFound);
  Status = ServiceStatus::INITIALIZED;
}

void SignInServiceGooglePlay::OnDestroy() {
  *alive = false;
  Status = ServiceStatus::DESTROYED;
}

void SignInServiceGooglePlay::SignIn() {
  if (status == SignInStatus::SigningIn || status == SignInStatus::SignedIn) {
    Dbg::Log("Already logged in or logging in", LogColor);
    return;
  }
  Dbg::Log("Try Google Play Login", LogColor);
  SetSignInStatus(SignInStatus::SigningIn);
  // The lambda copies the pointer, not the flag's value, so it sees a later change to false. The
  // check must come before any use of this.
  signin::GamesPlatform::Instance().Authenticate([this, alive = alive](bool success) {
    if (!*alive) return;
    if (success) {
      Dbg::Log("Local Authenticate succeeded", LogColor);
      // The status changes before the notification, so a listener that calls GetSignInInfo already
      // passes its SignedIn check.
      SetSignInStatus(SignInStatus::SignedIn);
      InvokeOnSignIn();
    } else {
      Dbg::Log("Local Authenticate failed", LogColor);
      SetSignInStatus(SignInStatus::Failed);
      InvokeOnSignInFailed();
    }
  });
}

bool SignInServiceGooglePlay::CanSignIn() const {
  return status != SignInStatus::SigningIn && status != SignInStatus::SignedIn;
}

void SignInServiceGooglePlay::SignOut() {
  // NotFound lets CanSignIn return true and SignIn start again.
  SetSignInStatus(SignInStatus::NotFound);
  InvokeOnSignOut();
}

std::string SignInServiceGooglePlay::GetGoogleId() const { return signin::GamesPlatform::Instance().GetUserId(); }

namespace {

// Adapts a text task to the any-typed result of GetSignInInfo. The task is taken by value so that
// the coroutine keeps it while it waits.
async::Task<std::any> AuthCodeAsInfo(async::Task<std::string> code) { co_return std::any(co_await code); }

}  // namespace

async::Task<std::any> SignInServiceGooglePlay::GetSignInInfo() {
  if (status == SignInStatus::SignedIn) return AuthCodeAsInfo(FetchGoogleAuthCode());
  Dbg::Log("Google Auth Code is not available. Google Play Games is not signed in.", LogColor);
  // Not being signed in is answered with a completed task holding an empty any, not with an
  // exception.
  return async::FromResult(std::any());
}

// Turns the platform's callback into a task. The callback works on a copy of the promise, which
// shares its state with the local one that supplies the returned task. It captures no this, so it
// needs no alive check. An empty code ends the task with a runtime_error.
async::Task<std::string> SignInServiceGooglePlay::FetchGoogleAuthCode() {
  Dbg::Log("Requesting Google Auth Code", LogColor);
  async::Promise<std::string> promise;
  signin::GamesPlatform::Instance().RequestServerSideAccess(false, [promise](std::string code) mutable {
    if (code.empty()) {
      Dbg::Log("Google Auth Code didn't returned.", LogColor);
      promise.SetException(std::runtime_error("Google Auth Code didn't returned."));
      return;
    }
    // The code itself is a credential: it never reaches the log.
    Dbg::Log("Google Auth Code returned", LogColor);
    promise.SetValue(std::move(code));
  });
  Dbg::Log("Waiting for Google Auth Code...", LogColor);
  return promise.GetTask();
}
