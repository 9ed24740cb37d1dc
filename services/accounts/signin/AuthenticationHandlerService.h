#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "services/accounts/signin/AuthenticationData.h"

class IMonoService;
class SignInService;
class SignInServiceFacebook;
class SignInServiceGooglePlay;

// Turns one sign-in service into one stream of results: it signs in during
// its own init or once start-up has finished, again at every resume, and
// never without an internet connection.
class AuthenticationHandlerService : public AbstractService {
 public:
  static constexpr std::string_view LogColor = "FF7F00";

  AuthenticationHandlerService(IMonoService* monoService, bool initializeOnBackground);
  ~AuthenticationHandlerService() override;

  void OnInit() override;
  void OnDestroy() override;

  virtual bool IsSocialSignedIn() { return false; }
  virtual std::string GetSocialServiceName() { return {}; }
  virtual void SocialSignIn();
  virtual bool CanSocialSignIn();
  virtual void InvokeOnSocialSignIn(const AuthenticationData& data);

  // The deferred start of signing in, for a handler started in the background.
  void ContinueInitialization();
  void OnPause(bool paused);

  Event<const AuthenticationData&> OnSocialSignIn;

 protected:
  IMonoService* monoService;
  bool initializeOnBackground;

 private:
  void OnSocialSignedIn(const AuthenticationData& data);
  bool pauseListening = false;
};

class AuthenticationHandlerServiceAndroid final : public AuthenticationHandlerService {
 public:
  AuthenticationHandlerServiceAndroid(IMonoService* monoService, bool initializeOnBackground,
                                      SignInServiceGooglePlay* signInServiceGooglePlay);

  void OnInit() override;
  void OnDestroy() override;
  bool IsSocialSignedIn() override;
  std::string GetSocialServiceName() override { return "Google Play"; }
  void SocialSignIn() override;

 private:
  void OnPlayGamesSignInLocal();
  void OnPlayGamesSignInFailed();

  SignInServiceGooglePlay* signInServiceGooglePlay;
};

class AuthenticationHandlerServiceFacebook final : public AuthenticationHandlerService {
 public:
  AuthenticationHandlerServiceFacebook(IMonoService* monoService, SignInServiceFacebook* signInServiceFacebook,
                                       bool initializeOnBackground);

  void OnInit() override;
  void OnDestroy() override;
  bool IsSocialSignedIn() override;
  std::string GetSocialServiceName() override { return "Facebook"; }
  void SocialSignIn() override;

 private:
  void OnFacebookSignInLocal();
  void OnFacebookSignInFailed();

  SignInServiceFacebook* signInServiceFacebook;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// A handler for a run without a platform: a fixed provider and signed-in
// flag; it never reports a success.
class AuthenticationHandlerServiceEditor final : public AuthenticationHandlerService {
 public:
  AuthenticationHandlerServiceEditor(IMonoService* monoService, bool initializeOnBackground,
                                     AuthenticationProvider fakeProvider, bool isEditorFakeSignedIn)
      : AuthenticationHandlerService(monoService, initializeOnBackground),
        fakeProvider(fakeProvider),
        isEditorFakeSignedIn(isEditorFakeSignedIn) {}

  bool IsSocialSignedIn() override { return isEditorFakeSignedIn; }
  std::string GetSocialServiceName() override { return "Editor"; }

 private:
  AuthenticationProvider fakeProvider;
  bool isEditorFakeSignedIn;
};

// The platform's sign-in service and its handler: on this platform, the
// games platform's.
std::unique_ptr<SignInService> NewSignInService();
std::unique_ptr<AuthenticationHandlerService> NewAuthenticationHandlerService(IMonoService* monoService,
                                                                              SignInService* signInService,
                                                                              bool initializeOnBackground);
