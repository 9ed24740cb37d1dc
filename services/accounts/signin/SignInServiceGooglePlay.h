#pragma once

#include <memory>
#include <string>

#include "services/accounts/signin/SignInService.h"

// The platform sign-in: the games platform's local user, its player id and a
// one-time server auth code. Signing out only forgets the sign-in here; the
// player stays signed in to the platform.
class SignInServiceGooglePlay final : public SignInService {
 public:
  SignInServiceGooglePlay();
  ~SignInServiceGooglePlay() override;

  void OnInit() override;
  void OnDestroy() override;
  void SignIn() override;
  bool CanSignIn() const;
  void SignOut() override;
  std::string GetGoogleId() const;
  // The server auth code (text in the any) once signed in; none otherwise.
  async::Task<std::any> GetSignInInfo() override;
  async::Task<std::string> FetchGoogleAuthCode();

 private:
  // Platform answers that come after the service is gone are dropped.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
