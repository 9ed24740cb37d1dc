#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/accounts/signin/SignInInfo.h"
#include "services/accounts/signin/SignInService.h"

class FacebookSDKAdapter;

enum class FacebookAppType : int32_t { None = 0, GamingServices = 1 };

class FacebookProfile {
 public:
  FacebookProfile(std::string id, std::string name, std::string firstName, std::string email)
      : Id(std::move(id)), Name(std::move(name)), FirstName(std::move(firstName)), Email(std::move(email)) {}
  const std::string Id;
  const std::string Name;
  const std::string FirstName;
  const std::string Email;
  std::string ToString() const {
    return "Id: " + Id + ", Name: " + Name + ", FirstName: " + FirstName + ", Email: " + Email;
  }
};

// The social network's login through its SDK. The SDK logs the device's
// account in while it starts; this service picks that login up once the
// SDK is ready.
class SignInServiceFacebook final : public SignInService {
 public:
  using ErrorCallback = std::function<void(const std::string& error, const nlohmann::json& errorMap)>;

  SignInServiceFacebook(FacebookAppType appType, FacebookSDKAdapter* adapter);
  ~SignInServiceFacebook() override;

  void OnInit() override;
  void OnDestroy() override;
  void SignIn() override;
  bool CanSignIn() const;
  void SignOut() override;
  bool CanSignOut() const;
  bool IsTokenValid() const;
  bool IsFacebookLoggedIn() const;
  // An already completed task with the current access token (a
  // FacebookAccessToken in the any), or nothing when none.
  async::Task<std::any> GetSignInInfo() override;
  std::optional<FacebookAccessToken> GetAccessToken() const;
  FacebookAppType GetAppType() const { return appType; }
  // The token kept at the last sign-out.
  std::any GetSignOutInfo() override;
  void GetProfile(std::function<void(const FacebookProfile&)> onSuccess, ErrorCallback onFailure);
  // The picture at 50 x 50, as PNG in Base64.
  void GetProfilePicture(std::function<void(const std::string&)> onSuccess, ErrorCallback onFailure);
  // Never carries the token: the picture request sends it in a header.
  std::string GetProfilePictureUrl(const std::string& facebookId) const;

 private:
  void OnFacebookInitialized();
  void OnLoggedIn();
  signin::SocialSdk& Sdk() const;

  FacebookAppType appType;
  FacebookSDKAdapter* adapter;
  std::optional<FacebookAccessToken> signOutToken;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
