/*
 * Signs in to Facebook through the SDK owned by the adapter, and fetches the profile and picture.
 * A login arrives in two ways, from the SDK's own start through OnFacebookInitialized or from a
 * SignIn call, and both end in OnLoggedIn, which sets the status and raises OnSignIn. The
 * service's status and the SDK's login state are kept apart, and most checks consult both. Login
 * callbacks share the alive flag, which OnDestroy and the destructor clear, so a late answer is
 * dropped.
 */
#include "services/accounts/signin/SignInServiceFacebook.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "framework/utils/Base64.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/ImageCodec.h"
#include "services/ads/analytics/FacebookSDKAdapter.h"

namespace {

constexpr int kProfilePictureSize = 50;

// Box-filtered down (or sampled up) to the size, so a large picture keeps
// its colours rather than a few stray pixels.
engine::RgbaImage ScaleProfilePicture(const engine::RgbaImage& source, int width, int height) {
  engine::RgbaImage scaled{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    // Each target pixel averages the source box from y0 up to but not including y1, likewise in x.
    // Going from 200 to 50, row 1 covers source rows 4 to 7. Going from 20 to 50, row 1 gives y0 =
    // 0 and a raw end of 0, which max lifts to 1, so one row is read. The source must be at least
    // one pixel each way. The axes scale separately, so a picture that isn't square is stretched.
    const int y0 = y * source.height / height;
    const int y1 = std::max(y0 + 1, (y + 1) * source.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * source.width / width;
      const int x1 = std::max(x0 + 1, (x + 1) * source.width / width);
      uint64_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += source.pixels[(static_cast<size_t>(sy) * source.width + sx) * 4 + c];
      // At least 1, because max above keeps each box one pixel wide and high; the division can't
      // be by zero.
      const uint64_t count = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
      for (int c = 0; c < 4; ++c)
        scaled.pixels[(static_cast<size_t>(y) * width + x) * 4 + c] = static_cast<uint8_t>(sum[c] / count);
    }
  }
  return scaled;
}

}  // namespace

SignInServiceFacebook::SignInServiceFacebook(FacebookAppType type, FacebookSDKAdapter* sdkAdapter)
    : appType(type), adapter(sdkAdapter) {}

SignInServiceFacebook::~SignInServiceFacebook() { *alive = false; }

signin::SocialSdk& SignInServiceFacebook::Sdk() const { return adapter->Sdk(); }

void SignInServiceFacebook::OnInit() {
  status = SignInStatus::NotFound;
  adapter->AddOnFacebookInitialized(FacebookSDKAdapter::Handler(this, &SignInServiceFacebook::OnFacebookInitialized));
  Status = ServiceStatus::INITIALIZED;
}

void SignInServiceFacebook::OnDestroy() {
  adapter->RemoveOnFacebookInitialized(
      FacebookSDKAdapter::Handler(this, &SignInServiceFacebook::OnFacebookInitialized));
  *alive = false;
  Status = ServiceStatus::DESTROYED;
}

// Without a stored login the status returns to NotFound and no failure is raised, since nobody has
// asked to sign in yet.
void SignInServiceFacebook::OnFacebookInitialized() {
  Dbg::Log(std::string("OnFacebookInitialized: ") + (adapter->IsFacebookInitialized() ? "True" : "False") + ", " +
               (Sdk().IsLoggedIn() ? "True" : "False"),
           LogColor);
  if (Sdk().IsLoggedIn()) {
    OnLoggedIn();
    return;
  }
  Dbg::Log("User not logged in to Facebook before.", LogColor);
  SetSignInStatus(SignInStatus::NotFound);
}

void SignInServiceFacebook::OnLoggedIn() {
  // The user id names the account; the token is a credential and stays out of the log.
  const auto& token = Sdk().CurrentAccessToken();
  Dbg::Log("Facebook signed in. UserId: " + (token ? token->userId : std::string()), LogColor);
  // The status changes before the event, so a listener that asks for it, or for the token, already
  // finds the account signed in.
  SetSignInStatus(SignInStatus::SignedIn);
  InvokeOnSignIn();
}

void SignInServiceFacebook::SignIn() {
  // Returns without raising any event, so a resume during an open login doesn't start a second
  // one. Failed isn't in the list, which lets a later call try again.
  if (status == SignInStatus::SigningIn || status == SignInStatus::SignedIn || Sdk().IsLoggedIn()) {
    Dbg::Log("Already logged in or logging in", LogColor);
    return;
  }
  Dbg::Log("Try Facebook Login", LogColor);
  SetSignInStatus(SignInStatus::SigningIn);
  std::vector<std::string> permissions = {"email", "user_friends"};
  switch (appType) {
    case FacebookAppType::GamingServices: permissions.push_back("gaming_profile"); break;
    case FacebookAppType::None: permissions.push_back("public_profile"); break;
    default: throw std::out_of_range("appType");
  }
  // The login result itself is ignored and the SDK's state decides. A cancelled login and a failed
  // one therefore both end as Failed.
  Sdk().LogInWithReadPermissions(permissions, [this, alive = alive](const signin::LoginResult&) {
    if (!*alive) return;
    if (Sdk().IsLoggedIn()) {
      OnLoggedIn();
      return;
    }
    Dbg::Log("User cancelled login", LogColor);
    SetSignInStatus(SignInStatus::Failed);
    InvokeOnSignInFailed();
  });
}

bool SignInServiceFacebook::CanSignIn() const {
  return status != SignInStatus::SigningIn && status != SignInStatus::SignedIn && !Sdk().IsLoggedIn();
}

// Both must agree: a login the SDK holds but this service hasn't taken up yet doesn't count.
bool SignInServiceFacebook::CanSignOut() const { return status == SignInStatus::SignedIn && Sdk().IsLoggedIn(); }

bool SignInServiceFacebook::IsTokenValid() const {
  const auto& token = Sdk().CurrentAccessToken();
  // A token that expires exactly now is already invalid. The comparison uses the device's clock,
  // so a wrong clock shifts the answer.
  return CanSignOut() && token && token->expirationTime > signin::DeviceNow();
}

bool SignInServiceFacebook::IsFacebookLoggedIn() const { return Sdk().IsLoggedIn(); }

void SignInServiceFacebook::SignOut() {
  if (!(status == SignInStatus::SignedIn && Sdk().IsLoggedIn())) {
    Dbg::Log("Already logged out or logging out", LogColor);
    return;
  }
  // Copied before LogOut, since the SDK's current token can't be relied on afterwards. It is
  // stored before the event is raised, so a listener can read it through GetSignOutInfo.
  const std::optional<FacebookAccessToken> kept = Sdk().CurrentAccessToken();
  Dbg::Log("Logout Facebook", LogColor);
  Sdk().LogOut();
  SetSignInStatus(SignInStatus::NotFound);
  signOutToken = kept;
  InvokeOnSignOut();
}

async::Task<std::any> SignInServiceFacebook::GetSignInInfo() {
  const auto& token = Sdk().CurrentAccessToken();
  // The any holds a FacebookAccessToken by value, the exact type the handler casts to; another
  // type would lose the token there.
  return async::FromResult(token ? std::any(*token) : std::any());
}

std::optional<FacebookAccessToken> SignInServiceFacebook::GetAccessToken() const { return Sdk().CurrentAccessToken(); }

std::any SignInServiceFacebook::GetSignOutInfo() { return signOutToken ? std::any(*signOutToken) : std::any(); }

void SignInServiceFacebook::GetProfile(std::function<void(const FacebookProfile&)> onSuccess, ErrorCallback onFailure) {
  // The callback holds the two functions and not this service, so it needs no alive check. One of
  // them runs per answer, and an empty one is skipped.
  Sdk().Graph("me?fields=id,name,first_name,email",
              [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const signin::GraphResult& result) {
                if (!result.error.empty()) {
                  if (onFailure) onFailure(result.error, result.errorMap);
                  return;
                }
                // A missing key reads as empty text, a value that is not text as none.
                auto text = [&result](const char* key) {
                  const auto found = result.result.find(key);
                  if (found == result.result.end()) return std::string();
                  return found->is_string() ? found->get<std::string>() : std::string();
                };
                if (onSuccess) onSuccess(FacebookProfile(text("id"), text("name"), text("first_name"), text("email")));
              });
}

void SignInServiceFacebook::GetProfilePicture(std::function<void(const std::string&)> onSuccess,
                                              ErrorCallback onFailure) {
  Sdk().Graph("me/picture?&type=large", [onSuccess = std::move(onSuccess),
                                         onFailure = std::move(onFailure)](const signin::GraphResult& result) {
    if (!result.error.empty()) {
      if (onFailure) onFailure(result.error, result.errorMap);
      return;
    }
    engine::RgbaImage picture;
    std::string error;
    const auto* bytes = reinterpret_cast<const uint8_t*>(result.image.data());
    // An empty answer is caught before decoding, in which case the message ends without a reason.
    // Decoding and encoding failures pass an empty JSON object, as there is no error map from the
    // server.
    if (result.image.empty() || !engine::DecodeImage(std::span(bytes, result.image.size()), picture, error)) {
      if (onFailure) onFailure("The profile picture does not decode: " + error, nlohmann::json::object());
      return;
    }
    const engine::RgbaImage scaled = ScaleProfilePicture(picture, kProfilePictureSize, kProfilePictureSize);
    std::vector<uint8_t> png;
    if (!engine::EncodePng(scaled.width, scaled.height, scaled.pixels, png, error)) {
      if (onFailure) onFailure("The profile picture does not encode: " + error, nlohmann::json::object());
      return;
    }
    if (onSuccess) onSuccess(Base64Encode(std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
  });
}

std::string SignInServiceFacebook::GetProfilePictureUrl(const std::string& facebookId) const {
  // Just builds text and sends nothing; the id is inserted as given, without escaping.
  return signin::SocialSdk::GraphBaseUrl() + facebookId + "/picture?type=large";
}
