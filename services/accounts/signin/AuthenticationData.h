#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/async/Task.h"
#include "services/accounts/signin/SignInInfo.h"

enum class AuthenticationProvider : int32_t {
  Editor = 0,
  Generic = 1,
  Apple = 2,
  ICloud = 3,
  GooglePlay = 4,
  GameCenter = 5,
  Facebook = 6,
  Email = 7,
  Phone = 8,
  Anonymous = 9,
};
const char* ToString(AuthenticationProvider provider);

enum class AuthenticationStatus : int32_t { NotSignedIn = 0, Success = 1, Failed = 2 };
const char* ToString(AuthenticationStatus status);

// The result of one sign-in: who, how it went, and at most one credential,
// the one its constructor took. The game server's client links accounts
// with these credentials.
struct AuthenticationData {
  // A task whose result is the platform's one-time server auth code (text,
  // in the any) or nothing.
  using GetGoogleAuthCodeFunc = std::function<async::Task<std::any>()>;

  AuthenticationData(AuthenticationProvider provider, AuthenticationStatus status)
      : Provider(provider), Status(status) {}
  AuthenticationData(AuthenticationProvider provider, AuthenticationStatus status, GetGoogleAuthCodeFunc getCode)
      : Provider(provider), Status(status), GetGoogleAuthCode(std::move(getCode)) {}
  AuthenticationData(AuthenticationProvider provider, AuthenticationStatus status, GameCenter::SignInInfo info)
      : Provider(provider), Status(status), GameCenterSignInInfo(std::move(info)) {}
  AuthenticationData(AuthenticationProvider provider, AuthenticationStatus status, ICloud::SignInInfo info)
      : Provider(provider), Status(status), ICloudSignInInfo(std::move(info)) {}
  AuthenticationData(AuthenticationProvider provider, AuthenticationStatus status, FacebookAccessToken token)
      : Provider(provider), Status(status), AccessToken(std::move(token)) {}

  AuthenticationProvider Provider;
  AuthenticationStatus Status;
  GetGoogleAuthCodeFunc GetGoogleAuthCode;
  std::optional<GameCenter::SignInInfo> GameCenterSignInInfo;
  std::optional<ICloud::SignInInfo> ICloudSignInInfo;
  std::optional<FacebookAccessToken> AccessToken;
};
