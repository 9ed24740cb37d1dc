#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/utils/DateTime.h"
#include "platform/engine/Sprites.h"
#include "services/accounts/firebase/FirebaseAuthTypes.h"
#include "ui/frames/UIPopup.h"

namespace ui {
class Button;
}

// The account screen: the cloud user, which sign-in kinds are linked, what
// each kind may do and why not, the e-mail buttons, logging out, and when
// the game was last saved to the cloud. Every operation is the account
// service's; the popup asks, shows the outcome and refreshes.
class LoginPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(LoginPopup)

 public:
  // How long an opening's silent cloud save keeps the next opening from
  // starting another.
  static constexpr double SilentSaveSeconds = 120;
  // The last-save line refreshes on every such rendered frame.
  static constexpr int64_t LastSaveTimeFrames = 120;

  engine::SpritePtr interactiveBtnSprite;
  engine::SpritePtr nonInteractiveBtnSprite;
  engine::Ref<ui::Button> sendVerificationEmailBtn;
  engine::Ref<ui::Button> sendPasswordResetEmailBtn;
  // Shown from the third tap on the information area.
  engine::Ref<engine::GameObject> info;

  const std::string& Platform() const { return platform_; }
  bool CanLoginEmail() const { return canLoginEmail_; }
  bool CanLinkEmail() const { return canLinkEmail_; }
  bool CanUnlinkEmail() const { return canUnlinkEmail_; }
  const std::string& LoginEmailReason() const { return loginEmailReason_; }
  const std::string& LinkEmailReason() const { return linkEmailReason_; }
  const std::string& UnlinkEmailReason() const { return unlinkEmailReason_; }
  bool CanLoginGoogle() const { return canLoginGoogle_; }
  bool CanLinkGoogle() const { return canLinkGoogle_; }
  bool CanUnlinkGoogle() const { return canUnlinkGoogle_; }
  const std::string& LoginGoogleReason() const { return loginGoogleReason_; }
  const std::string& LinkGoogleReason() const { return linkGoogleReason_; }
  const std::string& UnlinkGoogleReason() const { return unlinkGoogleReason_; }
  bool CanLoginApple() const { return canLoginApple_; }
  bool CanLinkApple() const { return canLinkApple_; }
  bool CanUnlinkApple() const { return canUnlinkApple_; }
  const std::string& LoginAppleReason() const { return loginAppleReason_; }
  const std::string& LinkAppleReason() const { return linkAppleReason_; }
  const std::string& UnlinkAppleReason() const { return unlinkAppleReason_; }
  bool CanLogOut() const { return canLogOut_; }
  const std::string& FirebaseUserId() const { return firebaseUserId_; }
  const std::string& FirebaseUserEmail() const { return firebaseUserEmail_; }
  bool IsEmailVerified() const { return isEmailVerified_; }
  bool IsLoggedIn() const { return isLoggedIn_; }
  bool IsEmailLinked() const { return isEmailLinked_; }
  bool IsGoogleLinked() const { return isGoogleLinked_; }
  bool IsAppleLinked() const { return isAppleLinked_; }
  const std::string& SendVerificationEmailBtnText() const { return sendVerificationEmailBtnText_; }
  const std::string& SendPasswordResetEmailBtnText() const { return sendPasswordResetEmailBtnText_; }
  const std::string& LastSaveTimeLocal() const { return lastSaveTimeLocal_; }
  const std::string& CloudSaveFileSize() const { return cloudSaveFileSize_; }
  const std::string& CloudEventIndex() const { return cloudEventIndex_; }
  const std::string& LastSaveTimePassed() const { return lastSaveTimePassed_; }
  bool HasLastSaveTime() const { return hasLastSaveTime_; }

  void OnEmailOpenLogin();
  void OnEmailOpenLink();
  void OnSendVerificationEmail();
  void OnSendPasswordResetEmail();
  void OnEmailUnlink();
  void OnGoogleLogin();
  void OnGoogleLink();
  void OnGoogleUnlink();
  void OnAppleLogin();
  void OnAppleLink();
  void OnAppleUnlink();
  void OnLogOutClick();
  void ShowEmailReasons();
  void ShowGoogleReasons();
  void ShowAppleReasons();
  void ShowInfo();

  void UpdateView();
  void UpdateSendEmailBtnViews();
  void UpdateInfo();
  void UpdateLastSaveTime();

  // The developer console's account tests; nothing else of the game calls them.
  static void FirebaseLogoutConsoleTest();
  static void FirebaseDeleteUserConsoleTest();
  static void FirebaseSaveConsoleTest();
  static void FirebaseRecoverConsoleTest();

  // "Connected": the flying text of a link tap on a kind already linked.
  static constexpr const char* ConnectedText = "Connected";

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void Update() override;

 private:
  struct Kind;
  static const Kind& EmailKind();
  static const Kind& GoogleKind();
  static const Kind& AppleKind();
  void UpdateKind(const Kind& kind);
  void ShowReasons(const Kind& kind);
  void UpdateSendEmailBtn(engine::Ref<ui::Button>& button, FirebaseAuthError guard, const char* label,
                          std::string& text);
  void Unlink(const FirebaseProviderId& provider, const char* operation);
  void Login(const Kind& kind);
  void Link(bool linked, void (*link)(std::function<void()>));
  // The refresh after an operation, unless the popup is gone by then.
  std::function<void()> Refresh();
  // Every operation's failure popup.
  static std::function<void(FirebaseAuthError, const std::string&)> Failure(const char* operation);
  void Subscribe(bool on);

  std::string platform_;
  bool canLoginEmail_ = false, canLinkEmail_ = false, canUnlinkEmail_ = false;
  std::string loginEmailReason_, linkEmailReason_, unlinkEmailReason_;
  bool canLoginGoogle_ = false, canLinkGoogle_ = false, canUnlinkGoogle_ = false;
  std::string loginGoogleReason_, linkGoogleReason_, unlinkGoogleReason_;
  bool canLoginApple_ = false, canLinkApple_ = false, canUnlinkApple_ = false;
  std::string loginAppleReason_, linkAppleReason_, unlinkAppleReason_;
  bool canLogOut_ = false;
  std::string firebaseUserId_, firebaseUserEmail_;
  bool isEmailVerified_ = false, isLoggedIn_ = false;
  bool isEmailLinked_ = false, isGoogleLinked_ = false, isAppleLinked_ = false;
  std::string sendVerificationEmailBtnText_, sendPasswordResetEmailBtnText_;
  std::string lastSaveTimeLocal_ = "N/A", cloudSaveFileSize_, cloudEventIndex_ = "N/A", lastSaveTimePassed_;
  bool hasLastSaveTime_ = false;

  std::optional<DateTime> previousSync_;
  int32_t taps_ = 0;
  bool subscribed_ = false;
  // Whether an e-mail button shows a countdown, and the second it shows.
  bool counting_ = false;
  int64_t shownSecond_ = 0;
  // Callbacks that come after the popup is destroyed find it expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
