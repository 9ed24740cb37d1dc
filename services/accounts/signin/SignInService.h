#pragma once

#include <any>
#include <cstdint>
#include <string_view>

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "platform/async/Task.h"

enum class SignInStatus : int32_t { NotFound = 0, SigningIn = 1, SignedIn = 2, Failed = 3 };
const char* ToString(SignInStatus status);

// The base of the platform and social sign-in services: a status, three
// events and the sign-in, sign-out and credential operations.
class SignInService : public AbstractService {
 public:
  static constexpr std::string_view LogColor = "FF7F00";

  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

  virtual void SignIn() = 0;
  // The credential of the signed-in account; the base gives none.
  virtual async::Task<std::any> GetSignInInfo() { return async::FromResult(std::any()); }
  virtual std::any GetSignOutInfo() { return {}; }
  virtual std::any GetSignInFailedInfo() { return {}; }
  virtual void SignOut() = 0;

  SignInStatus GetSignInStatus() const { return status; }
  void SetSignInStatus(SignInStatus s);
  void InvokeOnSignIn();
  void InvokeOnSignOut();
  void InvokeOnSignInFailed();

  Event<> OnSignIn;
  Event<> OnSignOut;
  Event<> OnSignInFailed;

 protected:
  SignInStatus status = SignInStatus::NotFound;
};
