/*
 * Fills the account screen with what the auth and save-sync services report, and passes the
 * player's taps on to them and their helpers. State flows one way: UpdateView and UpdateInfo copy
 * the services' answers into members, then OnPropertyChanged names the properties that have to be
 * read again. Appearing subscribes UpdateView to the user-refreshed event and disappearing drops
 * it; in between, Update keeps the countdowns and the last-save line moving. The three sign-in
 * kinds share one code path through tables of member pointers. The services are looked up at each
 * use, because they are absent until GameServices is initialized.
 */
#include "screens/popups/LoginPopup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/ReadableUtils.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "save/database/DatabaseDate.h"
#include "services/accounts/cloud_save/FirebaseCloudSaveHelper.h"
#include "services/accounts/cloud_save/FirebaseLoginHelper.h"
#include "services/accounts/cloud_save/FirebaseRecoverHelper.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "services/accounts/firebase/FirebaseAuthTypes.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

// The strings here are the same ones that OnPropertyChanged passes further down, so renaming a
// property means changing both places.
const engine::FieldTable<LoginPopup>& LoginPopup::Fields() {
  using T = LoginPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Field("interactiveBtnSprite", &T::interactiveBtnSprite)
          .Field("nonInteractiveBtnSprite", &T::nonInteractiveBtnSprite)
          .Field("sendVerificationEmailBtn", &T::sendVerificationEmailBtn)
          .Field("sendPasswordResetEmailBtn", &T::sendPasswordResetEmailBtn)
          .Field("info", &T::info)
          .Property("Platform", &T::Platform)
          .Property("CanLoginEmail", &T::CanLoginEmail)
          .Property("CanLinkEmail", &T::CanLinkEmail)
          .Property("CanUnlinkEmail", &T::CanUnlinkEmail)
          .Property("LoginEmailReason", &T::LoginEmailReason)
          .Property("LinkEmailReason", &T::LinkEmailReason)
          .Property("UnlinkEmailReason", &T::UnlinkEmailReason)
          .Property("CanLoginGoogle", &T::CanLoginGoogle)
          .Property("CanLinkGoogle", &T::CanLinkGoogle)
          .Property("CanUnlinkGoogle", &T::CanUnlinkGoogle)
          .Property("LoginGoogleReason", &T::LoginGoogleReason)
          .Property("LinkGoogleReason", &T::LinkGoogleReason)
          .Property("UnlinkGoogleReason", &T::UnlinkGoogleReason)
          .Property("CanLoginApple", &T::CanLoginApple)
          .Property("CanLinkApple", &T::CanLinkApple)
          .Property("CanUnlinkApple", &T::CanUnlinkApple)
          .Property("LoginAppleReason", &T::LoginAppleReason)
          .Property("LinkAppleReason", &T::LinkAppleReason)
          .Property("UnlinkAppleReason", &T::UnlinkAppleReason)
          .Property("CanLogOut", &T::CanLogOut)
          .Property("FirebaseUserId", &T::FirebaseUserId)
          .Property("FirebaseUserEmail", &T::FirebaseUserEmail)
          .Property("IsEmailVerified", &T::IsEmailVerified)
          .Property("IsLoggedIn", &T::IsLoggedIn)
          .Property("IsEmailLinked", &T::IsEmailLinked)
          .Property("IsGoogleLinked", &T::IsGoogleLinked)
          .Property("IsAppleLinked", &T::IsAppleLinked)
          .Property("SendVerificationEmailBtnText", &T::SendVerificationEmailBtnText)
          .Property("SendPasswordResetEmailBtnText", &T::SendPasswordResetEmailBtnText)
          .Property("LastSaveTimeLocal", &T::LastSaveTimeLocal)
          .Property("CloudSaveFileSize", &T::CloudSaveFileSize)
          .Property("CloudEventIndex", &T::CloudEventIndex)
          .Property("LastSaveTimePassed", &T::LastSaveTimePassed)
          .Property("HasLastSaveTime", &T::HasLastSaveTime)
          .Method("OnEmailOpenLogin", &T::OnEmailOpenLogin)
          .Method("OnEmailOpenLink", &T::OnEmailOpenLink)
          .Method("OnSendVerificationEmail", &T::OnSendVerificationEmail)
          .Method("OnSendPasswordResetEmail", &T::OnSendPasswordResetEmail)
          .Method("OnEmailUnlink", &T::OnEmailUnlink)
          .Method("OnGoogleLogin", &T::OnGoogleLogin)
          .Method("OnGoogleLink", &T::OnGoogleLink)
          .Method("OnGoogleUnlink", &T::OnGoogleUnlink)
          .Method("OnAppleLogin", &T::OnAppleLogin)
          .Method("OnAppleLink", &T::OnAppleLink)
          .Method("OnAppleUnlink", &T::OnAppleUnlink)
          .Method("OnLogOutClick", &T::OnLogOutClick)
          .Method("ShowEmailReasons", &T::ShowEmailReasons)
          .Method("ShowGoogleReasons", &T::ShowGoogleReasons)
          .Method("ShowAppleReasons", &T::ShowAppleReasons)
          .Method("ShowInfo", &T::ShowInfo);
  return table;
}

// One sign-in kind: its guards and where their answers go.
struct LoginPopup::Kind {
  // Title of the message that ShowReasons opens for this kind.
  const char* reasonsTitle;
  // Login and link have a guard method per kind, held as member pointers; unlinking has one shared
  // guard that takes the provider instead.
  FirebaseAuthError (FirebaseAuthService::*canLogin)() const;
  FirebaseAuthError (FirebaseAuthService::*canLink)() const;
  const FirebaseProviderId* provider;
  // Index 0 is login, 1 is link and 2 is unlink, in both arrays. UpdateKind's guards and
  // ShowReasons' labels use the same order, so all four have to change together.
  bool LoginPopup::*can[3];
  std::string LoginPopup::*reason[3];
};

// The table holds pointers to members, not values, so a single static copy, built on the first
// call, serves whichever popup instance it is applied to.
const LoginPopup::Kind& LoginPopup::EmailKind() {
  using T = LoginPopup;
  static const Kind kind{"Email Reasons",
                         &FirebaseAuthService::CanLoginWithEmail,
                         &FirebaseAuthService::CanLinkWithEmail,
                         &FirebaseProviderId::Email,
                         {&T::canLoginEmail_, &T::canLinkEmail_, &T::canUnlinkEmail_},
                         {&T::loginEmailReason_, &T::linkEmailReason_, &T::unlinkEmailReason_}};
  return kind;
}

const LoginPopup::Kind& LoginPopup::GoogleKind() {
  using T = LoginPopup;
  static const Kind kind{"Google Reasons",
                         &FirebaseAuthService::CanLoginWithGoogle,
                         &FirebaseAuthService::CanLinkWithGoogle,
                         &FirebaseProviderId::Google,
                         {&T::canLoginGoogle_, &T::canLinkGoogle_, &T::canUnlinkGoogle_},
                         {&T::loginGoogleReason_, &T::linkGoogleReason_, &T::unlinkGoogleReason_}};
  return kind;
}

const LoginPopup::Kind& LoginPopup::AppleKind() {
  using T = LoginPopup;
  static const Kind kind{"Apple Reasons",
                         &FirebaseAuthService::CanLoginWithApple,
                         &FirebaseAuthService::CanLinkWithApple,
                         &FirebaseProviderId::Apple,
                         {&T::canLoginApple_, &T::canLinkApple_, &T::canUnlinkApple_},
                         {&T::loginAppleReason_, &T::linkAppleReason_, &T::unlinkAppleReason_}};
  return kind;
}

namespace {

// The game runs as the desktop build; the view picks its provider buttons by it.
constexpr const char* kRuntimePlatform = "LinuxPlayer";

// Null until GameServices is initialized. UpdateKind and UpdateSendEmailBtn use the result without
// a test, relying on their callers having made it.
FirebaseAuthService* Auth() { return GameServices::IsInitialized() ? GameServices::FirebaseAuth() : nullptr; }
FirebaseSaveSyncService* SaveSync() {
  return GameServices::IsInitialized() ? GameServices::FirebaseSaveSyncService() : nullptr;
}

// Prefers the time service's clock and falls back to the engine's wall clock, so ages and
// countdowns can be worked out before the services exist.
DateTime UtcNow() {
  if (ITimeService* time = GameServices::IsInitialized() ? GameServices::Time() : nullptr) return time->UtcNow();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}

void ShowMessage(const std::string& title, const std::string& text) {
  // The strings are captured by value, so the lambda owns its text however long the caller's
  // strings live.
  UIViews::Popup::Generic.Show([title, text](GenericPopupProperties& popup) {
    popup.title = title;
    popup.text = text;
    popup.buttonText = "Ok";
  });
}

}  // namespace

// Subscribing comes before the first UpdateView, so a user refresh from here on reaches the view
// as well.
void LoginPopup::OnBeforeAppear() {
  Subscribe(true);
  UpdateView();
  UpdateInfo();
  platform_ = kRuntimePlatform;
  OnPropertyChanged("Platform");
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasStats()) meta.stats().data.openedLoginPopup = true;
  const DateTime now = UtcNow();
  // Openings close together share one silent save. With the limit of 120, reopening 120 seconds
  // after the noted time still returns here, while 121 seconds goes on to the save. An empty
  // previousSync_ means this instance has not got this far before.
  if (previousSync_ && now.SecondsSince(*previousSync_) <= SilentSaveSeconds) return;
  if (FirebaseSaveSyncService* sync = SaveSync();
      sync != nullptr && sync->CanSaveDataToCloud(true, false) == FirebaseSaveSyncError::None)
    FirebaseCloudSaveHelper::CloudSave(*sync, true);
  // Noted whether or not the guard above let a save start, so an opening with a refused save also
  // begins the 120 seconds.
  previousSync_ = now;
}

// The handler points at this popup, so it is taken off the service's event when the popup leaves
// the screen.
void LoginPopup::OnBeforeDisappear() { Subscribe(false); }

void LoginPopup::Update() {
  if (!isActive) return;
  // Counted in frames, not seconds: at 60 frames a second the line is refreshed about every two
  // seconds.
  if (engine::Engine::Current().time().frameCount % LastSaveTimeFrames == 0) UpdateLastSaveTime();
  // A countdown on an e-mail button, like every timer label, follows the clock's second.
  const int64_t second = static_cast<int64_t>(std::floor(UtcNow().ToUnixSeconds()));
  // The buttons are redone once per clock second and only while one of them is counting. The pass
  // that finds no button waiting any more leaves counting_ false, which ends these refreshes.
  if (second != shownSecond_ && counting_) UpdateSendEmailBtnViews();
  shownSecond_ = second;
}

void LoginPopup::Subscribe(bool on) {
  FirebaseAuthService* auth = Auth();
  // Repeating the current state does nothing, so the handler is not added twice. Without the
  // service subscribed_ keeps its value, and a later call can still make the change.
  if (auth == nullptr || subscribed_ == on) return;
  // Built from the same object and method for both directions, so Unsubscribe is given the match
  // of what Subscribe was given.
  const Event<>::Handler handler(this, &LoginPopup::UpdateView);
  if (on)
    auth->OnUserRefreshed.Subscribe(handler);
  else
    auth->OnUserRefreshed.Unsubscribe(handler);
  subscribed_ = on;
}

// Runs on appearing, on the service's user-refreshed event and after operations through Refresh.
// Without the service it returns before touching anything, so the members keep their last values.
void LoginPopup::UpdateView() {
  FirebaseAuthService* auth = Auth();
  if (auth == nullptr) return;
  // UpdateKind writes all six values of a kind before the first of them is announced, so a
  // listener that reads several gets answers from the same pass.
  UpdateKind(EmailKind());
  for (const char* name :
       {"CanLoginEmail", "CanLinkEmail", "CanUnlinkEmail", "LoginEmailReason", "LinkEmailReason", "UnlinkEmailReason"})
    OnPropertyChanged(name);
  // The e-mail buttons have guards of their own, outside the Kind tables, and are also refreshed
  // by Update while a countdown runs.
  UpdateSendEmailBtnViews();
  UpdateKind(GoogleKind());
  for (const char* name : {"CanLoginGoogle", "CanLinkGoogle", "CanUnlinkGoogle", "LoginGoogleReason",
                           "LinkGoogleReason", "UnlinkGoogleReason"})
    OnPropertyChanged(name);
  UpdateKind(AppleKind());
  for (const char* name :
       {"CanLoginApple", "CanLinkApple", "CanUnlinkApple", "LoginAppleReason", "LinkAppleReason", "UnlinkAppleReason"})
    OnPropertyChanged(name);
  canLogOut_ = auth->CanLogOut(false) == FirebaseAuthError::None;
  OnPropertyChanged("CanLogOut");
  // All seven identity values are stored before the loop announces them, so the user id and the
  // linked flags do not appear half updated.
  firebaseUserId_ = auth->GetUserId();
  firebaseUserEmail_ = auth->GetUserEmail();
  isEmailVerified_ = auth->GetIsEmailVerified();
  isLoggedIn_ = auth->IsLoggedIn();
  isEmailLinked_ = auth->IsEmailLoggedIn();
  isGoogleLinked_ = auth->IsGoogleLoggedIn();
  isAppleLinked_ = auth->IsAppleLoggedIn();
  for (const char* name : {"FirebaseUserId", "FirebaseUserEmail", "IsEmailVerified", "IsLoggedIn", "IsEmailLinked",
                           "IsGoogleLinked", "IsAppleLinked"})
    OnPropertyChanged(name);
}

// Needs a live auth service, which UpdateView has checked. It only stores values; announcing them
// is left to the caller, who knows the property names.
void LoginPopup::UpdateKind(const Kind& kind) {
  const FirebaseAuthService& auth = *Auth();
  const FirebaseAuthError guards[3] = {(auth.*kind.canLogin)(), (auth.*kind.canLink)(), auth.CanUnlink(*kind.provider)};
  for (int i = 0; i < 3; ++i) {
    // Flag and description come from the same guard result, so a flag that is false always has its
    // matching reason beside it.
    this->*kind.can[i] = guards[i] == FirebaseAuthError::None;
    this->*kind.reason[i] = FirebaseAuthErrorExtensions::GetDescription(guards[i]);
  }
}

void LoginPopup::UpdateSendEmailBtnViews() {
  FirebaseAuthService* auth = Auth();
  if (auth == nullptr) return;
  // Cleared once for both buttons; each UpdateSendEmailBtn call can then only turn it on. Clearing
  // it per button would let the second wipe out the first one's countdown.
  counting_ = false;
  UpdateSendEmailBtn(sendVerificationEmailBtn, auth->CanSendVerificationEmail(false), "Verify",
                     sendVerificationEmailBtnText_);
  UpdateSendEmailBtn(sendPasswordResetEmailBtn, auth->CanSendPasswordResetEmail(false), "Reset Password",
                     sendPasswordResetEmailBtnText_);
  OnPropertyChanged("SendVerificationEmailBtnText");
  OnPropertyChanged("SendPasswordResetEmailBtnText");
}

// A button has three states: allowed shows its label and can be pressed, waiting shows the seconds
// left and cannot be pressed, and with any other guard result it is hidden. The caller must have
// checked that the auth service exists.
void LoginPopup::UpdateSendEmailBtn(engine::Ref<ui::Button>& button, FirebaseAuthError guard, const char* label,
                                    std::string& text) {
  const bool waiting = guard == FirebaseAuthError::NotAuthorizedToSendEmailIntervalTooShort;
  const bool allowed = guard == FirebaseAuthError::None;
  counting_ = counting_ || waiting;
  if (waiting) {
    const std::optional<DateTime>& sent = Auth()->LastEmailSentTimeUtc();
    // With no recorded send the whole interval counts as passed, which makes the text "0".
    const double passed = sent ? UtcNow().SecondsSince(*sent) : FirebaseAuthService::SendEmailInterval;
    // The clamp keeps the countdown from going negative once the interval has run out. If the
    // interval were 60 and 12.4 seconds had passed, 47.6 would be left and the button would read
    // "48".
    const double left = std::max(FirebaseAuthService::SendEmailInterval - passed, 0.0);
    text = std::to_string(static_cast<int64_t>(std::llround(left)));
  } else {
    text = label;
  }
  ui::Button* widget = button.get();
  // The text is already stored by now, so the bound property stays right even when no button is
  // assigned.
  if (widget == nullptr) return;
  widget->gameObject()->SetActive(allowed || waiting);
  widget->SetInteractable(allowed);
  // The sprite changes only if the button's target graphic is an Image; the cast gives null for
  // other graphics and for none.
  if (auto* image = dynamic_cast<ui::Image*>(widget->targetGraphic.get()))
    image->SetSprite(allowed ? interactiveBtnSprite : nonInteractiveBtnSprite);
}

void LoginPopup::UpdateInfo() {
  const FirebaseSaveSyncService* sync = SaveSync();
  // Points at the service's own optional to avoid a copy. There are two ways to have nothing: no
  // service, or a service without metadata.
  const std::optional<cloud::StorageMetadata>* metadata = sync != nullptr ? &sync->Metadata() : nullptr;
  const bool has = metadata != nullptr && metadata->has_value();
  // A negative size is raised to 0, and missing metadata also reads as 0 bytes.
  cloudSaveFileSize_ = ReadableUtils::GetReadableBytes(has ? std::max<int64_t>((*metadata)->size, 0) : 0);
  // Stays "N/A" unless the metadata exists and carries the event index among its custom entries.
  cloudEventIndex_ = "N/A";
  if (has)
    if (const auto found = (*metadata)->custom.find(FirebaseSaveSyncService::EventIndexKey);
        found != (*metadata)->custom.end())
      cloudEventIndex_ = found->second;
  for (const char* name : {"LastSaveTimeLocal", "CloudSaveFileSize", "CloudEventIndex"}) OnPropertyChanged(name);
  UpdateLastSaveTime();
}

void LoginPopup::UpdateLastSaveTime() {
  const FirebaseSaveSyncService* sync = SaveSync();
  const std::optional<DateTime> last = sync != nullptr ? sync->LastSaveTimeUtc() : std::nullopt;
  // The service keeps the time in UTC; it is converted to local time only for display.
  lastSaveTimeLocal_ = last ? TimeHelper::FormatDateTime(DatabaseDate::LocalFromUniversal(*last).time) : "N/A";
  OnPropertyChanged("LastSaveTimeLocal");
  hasLastSaveTime_ = last.has_value();
  OnPropertyChanged("HasLastSaveTime");
  // A save time ahead of the current clock would give a negative age, so it is raised to 0.
  const double seconds = last ? std::max(UtcNow().SecondsSince(*last), 0.0) : 0;
  // Ages under five seconds use the fixed "now" wording. With no save at all the age is 0 and
  // takes the same wording, so HasLastSaveTime is what tells the two cases apart.
  if (seconds < 5) {
    lastSaveTimePassed_ = UIHelper::Translate("UI/settings/last_sync_now");
  } else {
    const std::string format = UIHelper::Translate("UI/settings/last_sync");
    const std::array<FormatArgument, 1> passed{TimeHelper::FormatTimeChars(seconds, true, 2)};
    std::string why;
    // If the translated pattern cannot be formatted, the raw pattern is shown instead of an empty
    // line; the explanation in why is not used.
    if (!CompositeFormat::TryFormat(format, passed, lastSaveTimePassed_, why)) lastSaveTimePassed_ = format;
  }
  OnPropertyChanged("LastSaveTimePassed");
}

// The callback holds a raw this, so it tests the weak reference first. alive_ is owned by the
// popup alone, and its expiry means this must no longer be touched.
std::function<void()> LoginPopup::Refresh() {
  std::weak_ptr<int> alive = alive_;
  return [this, alive] {
    if (!alive.expired()) UpdateView();
  };
}

std::function<void(FirebaseAuthError, const std::string&)> LoginPopup::Failure(const char* operation) {
  // Only the pointer to the operation name is captured, so callers must pass text that outlives
  // the operation, such as the string literals used here.
  return [operation](FirebaseAuthError error, const std::string& message) {
    FirebaseLoginHelper::OnFailure(operation, error, message);
  };
}

// The e-mail form takes this popup's place: it is shown first, then this one closes.
void LoginPopup::OnEmailOpenLogin() {
  UIViews::Popup::EmailLogin.Show();
  Close();
}

void LoginPopup::OnEmailOpenLink() {
  UIViews::Popup::EmailLink.Show();
  Close();
}

void LoginPopup::OnSendVerificationEmail() {
  if (FirebaseAuthService* auth = Auth())
    auth->SendVerificationEmail(
        false,
        [refresh = Refresh()] {
          // Refresh does nothing if the popup is gone, but the message does not depend on the
          // popup and is still shown.
          refresh();
          ShowMessage("Success", "Verification email sent.");
        },
        Failure("Send verification email"));
}

void LoginPopup::OnSendPasswordResetEmail() {
  // The refresh callback is made now and copied through the nested lambdas, so its check on the
  // popup still holds when the answer arrives after both the confirmation and the request.
  UIViews::Popup::Confirmation.Show([refresh = Refresh()](ConfirmationPopupProperties& popup) {
    popup.Title = "Send Password Reset Email";
    popup.Text =
        "After password reset all providers will be unlinked and you will be logged out. Are you sure you want to "
        "continue?";
    popup.Button1Text = "Yes";
    popup.Button2Text = "No";
    // Nothing is sent until "Yes" is pressed. The service is looked up again at that moment
    // instead of being kept from when the question was opened.
    popup.OnButton1ClickBeforeClose = [refresh] {
      if (FirebaseAuthService* auth = Auth())
        auth->SendPasswordResetEmail(
            false,
            [refresh] {
              refresh();
              ShowMessage("Success", "Password reset email sent.");
            },
            Failure("Send password reset email"));
    };
  });
}

// Shared by the three unlink buttons, which differ only in the provider and the operation name
// given to the failure popup.
void LoginPopup::Unlink(const FirebaseProviderId& provider, const char* operation) {
  if (FirebaseAuthService* auth = Auth()) auth->Unlink(provider, Refresh(), Failure(operation));
}

void LoginPopup::OnEmailUnlink() { Unlink(FirebaseProviderId::Email, "Unlink email"); }
void LoginPopup::OnGoogleUnlink() { Unlink(FirebaseProviderId::Google, "Unlink Google"); }
void LoginPopup::OnAppleUnlink() { Unlink(FirebaseProviderId::Apple, "Unlink Apple"); }

void LoginPopup::OnGoogleLogin() {
  if (FirebaseAuthService* auth = Auth())
    auth->LoginWithGoogle(std::nullopt, Refresh(),
                          [](FirebaseAuthError error, const std::string& message, const auto&) {
                            FirebaseLoginHelper::OnFailure("Login with Google", error, message);
                          });
}

void LoginPopup::OnAppleLogin() {
  if (FirebaseAuthService* auth = Auth())
    auth->LoginWithApple(std::nullopt, Refresh(), [](FirebaseAuthError error, const std::string& message, const auto&) {
      FirebaseLoginHelper::OnFailure("Login with Apple", error, message);
    });
}

// The link argument is a plain function pointer, so the lambdas passed by the callers must capture
// nothing; what they need comes in as the refresh callback.
void LoginPopup::Link(bool linked, void (*link)(std::function<void()>)) {
  if (linked) {
    // A tap on a kind already linked only gets the flying text, and no link request is started.
    FlyingObjectHelper::ShowFlyingTextOnClick(ConnectedText, engine::Vec3{0, 0, 0});
    return;
  }
  link(Refresh());
}

void LoginPopup::OnGoogleLink() {
  FirebaseAuthService* auth = Auth();
  Link(auth != nullptr && auth->IsGoogleLoggedIn(),
       [](std::function<void()> done) { FirebaseLoginHelper::LinkWithGoogle(std::move(done)); });
}

void LoginPopup::OnAppleLink() {
  FirebaseAuthService* auth = Auth();
  Link(auth != nullptr && auth->IsAppleLoggedIn(),
       [](std::function<void()> done) { FirebaseLoginHelper::LinkWithApple(std::move(done)); });
}

void LoginPopup::OnLogOutClick() {
  if (FirebaseAuthService* auth = Auth()) auth->LogOut(false, Refresh(), Failure("Log out"));
}

// Uses the flags and reasons stored by the last UpdateKind and does not ask the guards again, so
// the message agrees with what the screen shows.
void LoginPopup::ShowReasons(const Kind& kind) {
  static constexpr const char* kLabels[3] = {"Login: ", "Link: ", "Unlink: "};
  std::string text = "The reasons you can't do these operations are:";
  // Only refused operations get a line. If login is refused while link and unlink are allowed, the
  // heading is followed by the login line alone; with nothing refused the heading stands by
  // itself.
  for (int i = 0; i < 3; ++i)
    if (!(this->*kind.can[i])) text += "\n" + std::string(kLabels[i]) + " " + this->*kind.reason[i];
  ShowMessage(kind.reasonsTitle, text);
}

void LoginPopup::ShowEmailReasons() { ShowReasons(EmailKind()); }
void LoginPopup::ShowGoogleReasons() { ShowReasons(GoogleKind()); }
void LoginPopup::ShowAppleReasons() { ShowReasons(AppleKind()); }

void LoginPopup::ShowInfo() {
  ++taps_;
  // The first two taps only count. From the third on, each tap activates the object, if one is
  // assigned.
  if (taps_ >= 3 && info) info->SetActive(true);
}

// Static, so there is no popup to refresh and the success callback is null.
void LoginPopup::FirebaseLogoutConsoleTest() {
  if (FirebaseAuthService* auth = Auth()) auth->LogOut(false, nullptr, Failure("Log out"));
}

void LoginPopup::FirebaseDeleteUserConsoleTest() {
  if (Auth() != nullptr) FirebaseLoginHelper::DeleteUser(nullptr);
}

void LoginPopup::FirebaseSaveConsoleTest() { FirebaseCloudSaveHelper::CloudSave(false); }

// Recovery starts from the payload the sync service hands out, and is skipped when there is no
// service.
void LoginPopup::FirebaseRecoverConsoleTest() {
  if (FirebaseSaveSyncService* sync = SaveSync()) FirebaseRecoverHelper::StartRecover(*sync, sync->GetAppPayload());
}
