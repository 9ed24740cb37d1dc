/*
 * Joins a sign-in service to the rest of the game by turning its success and failure events into
 * one AuthenticationData event. SocialSignIn starts an attempt; the outcome comes back through the
 * sign-in service's events, or at once as a failure when there is no connection. The handler
 * listens to its own event, and the first result moves a foreground handler to INITIALIZED. A
 * background handler is INITIALIZED straight away and starts signing in when
 * ContinueInitialization is called. Both then try again on each resume, until OnDestroy removes
 * the listeners.
 */
#include "services/accounts/signin/AuthenticationHandlerService.h"

#include <stdexcept>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "services/accounts/signin/SignInServiceFacebook.h"
#include "services/accounts/signin/SignInServiceGooglePlay.h"

namespace {

// With no current engine the device counts as online, so a run without one isn't refused here.
// Otherwise any state except NotReachable will do; it says nothing about whether a server answers.
bool HasInternetReachability() {
  return !engine::Engine::HasCurrent() ||
         engine::Engine::Current().application().internetReachability != engine::NetworkReachability::NotReachable;
}

}  // namespace

AuthenticationHandlerService::AuthenticationHandlerService(IMonoService* mono, bool background)
    : monoService(mono), initializeOnBackground(background) {}

AuthenticationHandlerService::~AuthenticationHandlerService() {
  // Covers a handler that is deleted without OnDestroy while still listening. After OnDestroy the
  // flag is false and nothing is removed twice.
  if (pauseListening && monoService)
    monoService->RemovePauseListener(IMonoService::BoolAction(this, &AuthenticationHandlerService::OnPause));
}

void AuthenticationHandlerService::OnInit() {
  // Must come before SocialSignIn below: an offline attempt raises its failure inside that call,
  // and Status would miss it.
  OnSocialSignIn += Event<const AuthenticationData&>::Handler(this, &AuthenticationHandlerService::OnSocialSignedIn);
  if (initializeOnBackground) {
    // Start-up doesn't wait for a background handler, so it reports ready before any sign-in has
    // been tried.
    Status = ServiceStatus::INITIALIZED;
    return;
  }
  // Until the first result: the start-up waits for it.
  pauseListening = true;
  monoService->AddPauseListener(IMonoService::BoolAction(this, &AuthenticationHandlerService::OnPause));
  // Virtual, so a derived handler's own sign-in runs here. Status isn't set in this branch;
  // OnSocialSignedIn sets it when a result arrives.
  SocialSignIn();
}

void AuthenticationHandlerService::OnDestroy() {
  OnSocialSignIn -= Event<const AuthenticationData&>::Handler(this, &AuthenticationHandlerService::OnSocialSignedIn);
  if (pauseListening && monoService) {
    monoService->RemovePauseListener(IMonoService::BoolAction(this, &AuthenticationHandlerService::OnPause));
    pauseListening = false;
  }
  Status = ServiceStatus::DESTROYED;
}

void AuthenticationHandlerService::ContinueInitialization() {
  // A foreground handler already did all of this in OnInit, so a call on it changes nothing.
  if (!initializeOnBackground) return;
  // A second call must not register the listener twice, or one resume would start two attempts.
  // The sign-in itself is still tried on every call.
  if (!pauseListening) {
    pauseListening = true;
    monoService->AddPauseListener(IMonoService::BoolAction(this, &AuthenticationHandlerService::OnPause));
  }
  SocialSignIn();
}

void AuthenticationHandlerService::OnPause(bool paused) {
  // Going to the background is ignored; coming back retries, which picks up a connection regained
  // in the meantime.
  if (!paused) SocialSignIn();
}

void AuthenticationHandlerService::SocialSignIn() {
  // The base has no service to sign in with, so it can report just the offline failure. With a
  // connection it raises nothing, and derived handlers override it to start a real attempt.
  if (!CanSocialSignIn()) InvokeOnSocialSignIn({AuthenticationProvider::Generic, AuthenticationStatus::Failed});
}

bool AuthenticationHandlerService::CanSocialSignIn() { return HasInternetReachability(); }

// Every result passes through here. The log gets the provider and status but not the credential
// that the data may carry.
void AuthenticationHandlerService::InvokeOnSocialSignIn(const AuthenticationData& data) {
  Dbg::Log(std::string("AUTH: InvokeOnSocialSignIn ") + ToString(data.Provider) + " " + ToString(data.Status),
           LogColor);
  OnSocialSignIn.Raise(data);
}

// A failure completes initialization just as a success does, so a player who is offline or
// declines to sign in doesn't hold up the start.
void AuthenticationHandlerService::OnSocialSignedIn(const AuthenticationData&) { Status = ServiceStatus::INITIALIZED; }

AuthenticationHandlerServiceAndroid::AuthenticationHandlerServiceAndroid(IMonoService* mono, bool background,
                                                                         SignInServiceGooglePlay* signIn)
    : AuthenticationHandlerService(mono, background), signInServiceGooglePlay(signIn) {}

void AuthenticationHandlerServiceAndroid::OnInit() {
  Dbg::Log("AUTH: OnInit OnPlayGames", LogColor);
  if (signInServiceGooglePlay) {
    signInServiceGooglePlay->OnSignIn +=
        Event<>::Handler(this, &AuthenticationHandlerServiceAndroid::OnPlayGamesSignInLocal);
    signInServiceGooglePlay->OnSignInFailed +=
        Event<>::Handler(this, &AuthenticationHandlerServiceAndroid::OnPlayGamesSignInFailed);
  }
  // Comes after the subscriptions because the base may start signing in at once, and a result
  // raised during that call needs its listeners in place.
  AuthenticationHandlerService::OnInit();
}

void AuthenticationHandlerServiceAndroid::OnDestroy() {
  if (signInServiceGooglePlay) {
    signInServiceGooglePlay->OnSignIn -=
        Event<>::Handler(this, &AuthenticationHandlerServiceAndroid::OnPlayGamesSignInLocal);
    signInServiceGooglePlay->OnSignInFailed -=
        Event<>::Handler(this, &AuthenticationHandlerServiceAndroid::OnPlayGamesSignInFailed);
  }
  AuthenticationHandlerService::OnDestroy();
}

bool AuthenticationHandlerServiceAndroid::IsSocialSignedIn() {
  Dbg::Log("AUTH: IsSocialSignedIn", LogColor);
  return signInServiceGooglePlay && signInServiceGooglePlay->GetSignInStatus() == SignInStatus::SignedIn;
}

void AuthenticationHandlerServiceAndroid::SocialSignIn() {
  Dbg::Log("AUTH: SocialSignIn", LogColor);
  // A missing service is treated like a missing connection: the failure is raised before this
  // method returns. Otherwise the result comes later through the two handlers below or, if the
  // service raises it at once, during the call.
  if (CanSocialSignIn() && signInServiceGooglePlay)
    signInServiceGooglePlay->SignIn();
  else
    InvokeOnSocialSignIn({AuthenticationProvider::GooglePlay, AuthenticationStatus::Failed});
}

void AuthenticationHandlerServiceAndroid::OnPlayGamesSignInLocal() {
  Dbg::Log("AUTH: OnPlayGamesSignInLocal", LogColor);
  // The callback copies the service pointer instead of capturing this, so it doesn't depend on the
  // handler. The service must still exist when someone calls it. The auth code is requested at
  // that moment, not at sign-in, and each call asks again.
  SignInServiceGooglePlay* service = signInServiceGooglePlay;
  InvokeOnSocialSignIn({AuthenticationProvider::GooglePlay, AuthenticationStatus::Success,
                        AuthenticationData::GetGoogleAuthCodeFunc([service] { return service->GetSignInInfo(); })});
}

void AuthenticationHandlerServiceAndroid::OnPlayGamesSignInFailed() {
  Dbg::Log("AUTH: OnPlayGamesSignInFailed", LogColor);
  InvokeOnSocialSignIn({AuthenticationProvider::GooglePlay, AuthenticationStatus::Failed});
}

AuthenticationHandlerServiceFacebook::AuthenticationHandlerServiceFacebook(IMonoService* mono,
                                                                           SignInServiceFacebook* signIn,
                                                                           bool background)
    : AuthenticationHandlerService(mono, background), signInServiceFacebook(signIn) {}

void AuthenticationHandlerServiceFacebook::OnInit() {
  signInServiceFacebook->OnSignIn +=
      Event<>::Handler(this, &AuthenticationHandlerServiceFacebook::OnFacebookSignInLocal);
  signInServiceFacebook->OnSignInFailed +=
      Event<>::Handler(this, &AuthenticationHandlerServiceFacebook::OnFacebookSignInFailed);
  AuthenticationHandlerService::OnInit();
}

// Undoes OnInit in the same order: first the sign-in events, then the flag that stops a pending
// continuation, then the base.
void AuthenticationHandlerServiceFacebook::OnDestroy() {
  signInServiceFacebook->OnSignIn -=
      Event<>::Handler(this, &AuthenticationHandlerServiceFacebook::OnFacebookSignInLocal);
  signInServiceFacebook->OnSignInFailed -=
      Event<>::Handler(this, &AuthenticationHandlerServiceFacebook::OnFacebookSignInFailed);
  *alive = false;
  AuthenticationHandlerService::OnDestroy();
}

bool AuthenticationHandlerServiceFacebook::IsSocialSignedIn() {
  const bool signedIn = signInServiceFacebook->GetSignInStatus() == SignInStatus::SignedIn;
  Dbg::Log("AUTH: IsSocialSignedIn " + GetSocialServiceName() + " " + (signedIn ? "True" : "False"), LogColor);
  return signedIn;
}

void AuthenticationHandlerServiceFacebook::SocialSignIn() {
  Dbg::Log("AUTH: SocialSignIn", LogColor);
  if (CanSocialSignIn())
    signInServiceFacebook->SignIn();
  else
    InvokeOnSocialSignIn({AuthenticationProvider::Facebook, AuthenticationStatus::Failed});
}

void AuthenticationHandlerServiceFacebook::OnFacebookSignInLocal() {
  Dbg::Log("AUTH: OnFacebookSignInLocal", LogColor);
  // The task is already complete, so the result is raised at once.
  signInServiceFacebook->GetSignInInfo()
      .Then([this, alive = alive](std::any info) {
        // The continuation shares ownership of the flag, so it can read it even after the handler
        // is gone. The check has to come before any use of this.
        if (!*alive) return;
        // The pointer form of any_cast gives null for an empty any or another type instead of
        // throwing. A sign-in without a token is then still a success, but AccessToken stays
        // unset.
        if (const auto* token = std::any_cast<FacebookAccessToken>(&info))
          InvokeOnSocialSignIn({AuthenticationProvider::Facebook, AuthenticationStatus::Success, *token});
        else
          InvokeOnSocialSignIn({AuthenticationProvider::Facebook, AuthenticationStatus::Success});
      })
      .Detach("the social sign-in's result");
}

void AuthenticationHandlerServiceFacebook::OnFacebookSignInFailed() {
  InvokeOnSocialSignIn({AuthenticationProvider::Facebook, AuthenticationStatus::Failed});
}

std::unique_ptr<SignInService> NewSignInService() { return std::make_unique<SignInServiceGooglePlay>(); }

std::unique_ptr<AuthenticationHandlerService> NewAuthenticationHandlerService(IMonoService* mono,
                                                                              SignInService* signInService,
                                                                              bool background) {
  // The cast gives null both for a null service and for one of another type, so both end in the
  // exception. The service from NewSignInService above passes.
  auto* googlePlay = dynamic_cast<SignInServiceGooglePlay*>(signInService);
  if (googlePlay == nullptr) throw std::logic_error("SignInService - Unsupported platform");
  return std::make_unique<AuthenticationHandlerServiceAndroid>(mono, background, googlePlay);
}
