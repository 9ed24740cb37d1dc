/*
 * Signs the local user in through an IGameCenterIdentity plug-in and keeps the signature data it
 * returns. SignIn authenticates the user if needed and then calls GenerateSignature, whose answer
 * arrives in one of two free functions. These raise the class's static events, and the handlers
 * added in OnInit turn the events into a status, stored sign-in data and the base class's
 * notifications. OnInit must therefore run before SignIn, or the signature answer reaches no
 * handler of this object.
 */
#include "services/accounts/signin/SignInServiceGameCenter.h"

#include <stdexcept>

#include "framework/utils/Dbg.h"

namespace {

constexpr std::string_view kGameCenterColor = SignInService::LogColor;

// Packs the plug-in's answer into a SignInInfo. The timestamp becomes decimal text, and the alias
// is left unnamed because the info does not carry it.
void OnIdentityGenerated(const std::string& publicKeyUrl, uint64_t timestamp, const std::string& signature,
                         const std::string& salt, const std::string& playerId, const std::string& /*alias*/,
                         const std::string& bundleId) {
  Dbg::Log("Game Center login succeeded", kGameCenterColor);
  GameCenter::SignInInfo info;
  info.SetAll(publicKeyUrl, std::to_string(timestamp), signature, salt, playerId, bundleId);
  SignInServiceGameCenter::OnGameCenterSignInSucceeded.Raise(info);
}

void OnIdentityFailed(const std::string& reason) {
  Dbg::Log("Game Center login failed. Reason: " + reason, kGameCenterColor);
  SignInServiceGameCenter::OnGameCenterSignInFailed.Raise();
}

}  // namespace

void SignInServiceGameCenter::OnInit() {
  status = SignInStatus::NotFound;
  // The events are static and shared by all instances, so each instance adds its own handlers here
  // and takes them off in OnDestroy.
  OnGameCenterSignInSucceeded +=
      Event<GameCenter::SignInInfo>::Handler(this, &SignInServiceGameCenter::OnSucceededLocal);
  OnGameCenterSignInFailed += Event<>::Handler(this, &SignInServiceGameCenter::OnFailedLocal);
  Status = ServiceStatus::INITIALIZED;
}

void SignInServiceGameCenter::OnDestroy() {
  OnGameCenterSignInSucceeded -=
      Event<GameCenter::SignInInfo>::Handler(this, &SignInServiceGameCenter::OnSucceededLocal);
  OnGameCenterSignInFailed -= Event<>::Handler(this, &SignInServiceGameCenter::OnFailedLocal);
  Status = ServiceStatus::DESTROYED;
}

void SignInServiceGameCenter::OnSucceededLocal(GameCenter::SignInInfo info) {
  SetSignInStatus(SignInStatus::SignedIn);
  // The info is stored before InvokeOnSignIn, so a listener that calls GetSignInInfo from the
  // notification reads the new data.
  signInInfo = std::move(info);
  InvokeOnSignIn();
}

void SignInServiceGameCenter::OnFailedLocal() {
  SetSignInStatus(SignInStatus::Failed);
  InvokeOnSignInFailed();
}

void SignInServiceGameCenter::GenerateSignature() {
  Dbg::Log("Generating signature.", LogColor);
  identity->GenerateIdentity(&OnIdentityGenerated, &OnIdentityFailed);
}

void SignInServiceGameCenter::SignIn() {
  // NotFound and Failed pass this check, so a failed attempt can be repeated.
  if (status == SignInStatus::SigningIn || status == SignInStatus::SignedIn) {
    Dbg::Log("Already logged in or logging in", LogColor);
    return;
  }
  Dbg::Log("Try Game Center Login", LogColor);
  // Set before the plug-in is called: a second SignIn during the wait stops at the check above,
  // and an answer given within the call is not overwritten afterwards.
  SetSignInStatus(SignInStatus::SigningIn);
  if (identity->IsLocalUserAuthenticated()) {
    Dbg::Log("User is already authenticated.", LogColor);
    GenerateSignature();
    return;
  }
  Dbg::Log("Authentication started", LogColor);
  identity->Authenticate([this](bool success, const std::string& error) {
    if (success) {
      Dbg::Log("Local Authenticate success!", LogColor);
      GenerateSignature();
      return;
    }
    Dbg::Log("Local Authenticate failed: $" + error, LogColor);
    SetSignInStatus(SignInStatus::Failed);
  });
}

bool SignInServiceGameCenter::CanSignIn() const {
  return status != SignInStatus::SigningIn && status != SignInStatus::SignedIn;
}

void SignInServiceGameCenter::SignOut() { throw std::logic_error("Game Center does not support sign out"); }

// The task is already complete and holds a copy of signInInfo. Before the first success that is a
// default-constructed info, not an empty any.
async::Task<std::any> SignInServiceGameCenter::GetSignInInfo() { return async::FromResult(std::any(signInInfo)); }
