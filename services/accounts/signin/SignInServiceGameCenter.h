#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/accounts/signin/SignInInfo.h"
#include "services/accounts/signin/SignInService.h"

// The identity plug-in of the platform that has Game Center: the local
// user's authentication and the identity signature. No platform of this
// build has it; the sign-in runs over a scripted one in tests.
class IGameCenterIdentity {
 public:
  using Authenticated = std::function<void(bool success, const std::string& error)>;
  using Generated = std::function<void(
      const std::string& publicKeyUrl, uint64_t timestamp, const std::string& signature, const std::string& salt,
      const std::string& playerId, const std::string& alias, const std::string& bundleId)>;
  using GenerateFailed = std::function<void(const std::string& reason)>;

  virtual ~IGameCenterIdentity() = default;
  virtual bool IsLocalUserAuthenticated() const = 0;
  virtual void Authenticate(Authenticated done) = 0;
  virtual void GenerateIdentity(Generated onSuccess, GenerateFailed onFailure) = 0;
};

// Game Center sign-in, for the platforms that have it; never registered by
// this build.
class SignInServiceGameCenter final : public SignInService {
 public:
  explicit SignInServiceGameCenter(IGameCenterIdentity* identity) : identity(identity) {}

  // The plug-in's answers, whichever service asked.
  static inline Event<GameCenter::SignInInfo> OnGameCenterSignInSucceeded;
  static inline Event<> OnGameCenterSignInFailed;

  void OnInit() override;
  void OnDestroy() override;
  void SignIn() override;
  bool CanSignIn() const;
  // Not supported: throws.
  void SignOut() override;
  async::Task<std::any> GetSignInInfo() override;

 private:
  void GenerateSignature();
  void OnSucceededLocal(GameCenter::SignInInfo info);
  void OnFailedLocal();

  IGameCenterIdentity* identity;
  GameCenter::SignInInfo signInInfo;
};
