/*
 * Drives the settings screen and keeps its cached texts and flags in step with the services behind
 * it. OnInitialized subscribes to start-up, sign-in, save sync and language events, and the
 * destructor undoes exactly those subscriptions, guided by one flag per source. Events and
 * openings lead to the same few refresh methods, which store a value and then raise the property
 * bound to it. Services are looked up anew at each use through helpers that give null when one is
 * missing, so a button whose service is absent does nothing or falls back. The cloud save button
 * is the longest path: it may lead to the login popup, or to a question whose answer ends the old
 * save system.
 */
#include "screens/popups/SettingsPopup.h"

#include <cctype>
#include <cstdio>

#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IUserService.h"
#include "framework/services/StartupEvents.h"
#include "framework/settings/CoreSettings.h"
#include "framework/settings/DeploymentSettings.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Share.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "services/accounts/cloud_save/SaveSyncService.h"
#include "services/accounts/signin/AuthenticationHandlerService.h"
#include "services/accounts/social/SocialAuthService.h"
#include "services/accounts/social/SocialSaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/engagement/ab_tests/ICrmService.h"
#include "services/engagement/privacy/IGdprService.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/SafeArea.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<SettingsPopup>& SettingsPopup::Fields() {
  using T = SettingsPopup;
  // The raise calls further down use these property names as plain strings, so both sides must be
  // changed together.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Record<&T::toggles>("", SettingsSwitches::Toggles::Fields())
          .Field("buildInfo", &T::buildInfo)
          .Field("hapticContainer", &T::hapticContainer)
          .Field("secretInfoContainer", &T::secretInfoContainer)
          .Field("abTestInfo", &T::abTestInfo)
          .Property<bool>("IsRecoverable", &T::IsRecoverable)
          .Property<bool>("IsSocialConnected", &T::IsSocialConnected)
          .Property<bool>("IsAccountSwitch", &T::IsAccountSwitch)
          .Property<const std::string&>("SocialConnectedText", &T::SocialConnectedText)
          .Property<const std::string&>("SocialNotConnectedText", &T::SocialNotConnectedText)
          .Property<const std::string&>("LastSyncDate", &T::LastSyncDate)
          .Property<bool>("LoginPopupNotification", &T::LoginPopupNotification)
          .Method("OnPrivacy", &T::OnPrivacy)
          .Method("OnSupport", &T::OnSupport)
          .Method("OpenDiscord", &T::OpenDiscord)
          .Method("OpenFaq", &T::OpenFaq)
          .Method("OpenSupport", &T::OpenSupport)
          .Method("OpenVoucher", &T::OpenVoucher)
          .Method("RemoveICloudData", &T::RemoveICloudData)
          .Method("RemoveICloudAndLocalData", &T::RemoveICloudAndLocalData)
          .Method("OnRecover", &T::OnRecover)
          .Method("ForceSync", &T::ForceSync)
          .Method("OnLanguageButton", &T::OnLanguageButton)
          .Method("CopyUserId", &T::CopyUserId)
          .Method("ClosePopup", &T::ClosePopup)
          .Method("OpenSaveProgressionPopup", &T::OpenSaveProgressionPopup)
          .Method("ShowSecretInfo", &T::ShowSecretInfo);
  return table;
}

namespace {

using AuthHandler = AuthenticationHandlerService;

// Null when the locator, the social service or its handler is missing. The result is not kept, so
// callers test it each time.
AuthHandler* SignIn() {
  if (!AppServices::GetLocator()) return nullptr;
  SocialAuthService* social = LevelRecord::TryService(&AppServices::SocialAuth);
  return social ? social->GetAuthenticationHandlerService() : nullptr;
}

// Follows the same steps as SignIn for the sync service, with null meaning that there is no cloud
// save to ask.
SaveSyncService* Sync() {
  if (!AppServices::GetLocator()) return nullptr;
  SocialSaveService* social = LevelRecord::TryService(&AppServices::SocialSave);
  return social ? social->GetSaveSyncService() : nullptr;
}

ILocalizationService* Localization() {
  return GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::Localization) : nullptr;
}

// Empty without a user service, in which case the build line ends right after its user id label.
std::string UserId() {
  IUserService* user = AppServices::GetLocator() ? LevelRecord::TryService(&AppServices::UserService) : nullptr;
  return user ? user->GetUserId() : std::string();
}

// Falls back to the universal clock when the time service is not there, so callers always get a
// usable moment.
DateTime LocalNow() {
  ITimeService* time = GameServices::IsInitialized() ? LevelRecord::TryService(&GameServices::Time) : nullptr;
  return time ? time->Now() : LevelRecord::UtcNow();
}

// The term's translation with `value` in its "{0}".
std::string Filled(const char* term, const std::string& value) {
  // Only the first "{0}" is replaced: "Linked to {0}" with "Abc" gives "Linked to Abc". A
  // translation without the placeholder is returned as it is and the value is dropped.
  std::string text = UIHelper::Translate(term);
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void SendUIClick(const char* type) {
  if (!GameServices::IsInitialized()) return;
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendUIClickEvent(type);
}

// A query value as a web address carries it: everything but the unreserved
// characters percent-encoded.
std::string Escaped(const std::string& value) {
  std::string out;
  // Works byte by byte, so a character of several UTF-8 bytes becomes several codes: "a b" gives
  // "a%20b" and "é" gives "%C3%A9". The unsigned type matters, since std::isalnum is undefined for
  // negative values other than EOF.
  for (const unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
      continue;
    }
    // Room for the percent sign, two hex digits and the terminating zero.
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%%%02X", c);
    out += buffer;
  }
  return out;
}

// The member pointer and the key name the same setting. Without an address for it nothing is
// opened.
void Open(std::string DeploymentSettings::*field, const char* key, const std::string& query = {}) {
  const std::optional<std::string> address = DeploymentSettings::WebAddress(field, key);
  if (!address) return;
  std::string url = *address;
  // An address that already has a query gets the new part after "&", otherwise "?" starts one:
  // "page?a=1" becomes "page?a=1&userId=7", and "page" becomes "page?userId=7".
  if (!query.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + query;
  engine::Engine::Current().OpenURL(url);
}

}  // namespace

// The handlers hold a pointer to this popup, so each one must be gone before the object is.
// Start-up events are static and are dropped first; the other sources are looked up only while the
// game services are still initialized.
SettingsPopup::~SettingsPopup() {
  switches_.Detach();
  if (subscribedToStartup_)
    StartupEvents::InitializationCompleted.Unsubscribe(Event<>::Handler(this, &SettingsPopup::OnInitialization));
  if (!GameServices::IsInitialized()) return;
  if (subscribedToSignIn_)
    if (AuthHandler* auth = SignIn())
      auth->OnSocialSignIn.Unsubscribe(Event<const AuthenticationData&>::Handler(this, &SettingsPopup::OnSocialSignIn));
  if (subscribedToSync_)
    if (SaveSyncService* sync = Sync()) {
      // Metadata loading carries two handlers, CheckSaveSyncButtons and OnSynced, and each needs
      // its own removal.
      sync->OnMetadataLoaded.Unsubscribe(Event<>::Handler(this, &SettingsPopup::CheckSaveSyncButtons));
      sync->OnDataDownloadCompleted.Unsubscribe(Event<>::Handler(this, &SettingsPopup::CheckSaveSyncButtons));
      sync->OnMetadataLoaded.Unsubscribe(Event<>::Handler(this, &SettingsPopup::OnSynced));
      sync->OnSaveToCloudCompleted.Unsubscribe(Event<>::Handler(this, &SettingsPopup::OnSynced));
    }
  if (subscribedToLanguage_)
    if (ILocalizationService* localization = Localization())
      localization->RemoveOnLanguageChanged(engine::Action(this, &SettingsPopup::OnLanguageChanged));
}

// Each flag is set only where a subscription was really made, so a source that is missing at this
// moment is skipped here and again in the destructor. A new subscription needs its counterpart
// there.
void SettingsPopup::OnInitialized() {
  StartupEvents::InitializationCompleted.Subscribe(Event<>::Handler(this, &SettingsPopup::OnInitialization));
  subscribedToStartup_ = true;
  if (AuthHandler* auth = SignIn()) {
    auth->OnSocialSignIn.Subscribe(Event<const AuthenticationData&>::Handler(this, &SettingsPopup::OnSocialSignIn));
    subscribedToSignIn_ = true;
  }
  if (SaveSyncService* sync = Sync()) {
    // Loaded metadata can change both the account state and the last sync date, hence two handlers
    // on it. A finished download affects only the buttons here, and a finished upload only the
    // date.
    sync->OnMetadataLoaded.Subscribe(Event<>::Handler(this, &SettingsPopup::CheckSaveSyncButtons));
    sync->OnDataDownloadCompleted.Subscribe(Event<>::Handler(this, &SettingsPopup::CheckSaveSyncButtons));
    sync->OnMetadataLoaded.Subscribe(Event<>::Handler(this, &SettingsPopup::OnSynced));
    sync->OnSaveToCloudCompleted.Subscribe(Event<>::Handler(this, &SettingsPopup::OnSynced));
    subscribedToSync_ = true;
  }
  if (ILocalizationService* localization = Localization()) {
    localization->AddOnLanguageChanged(engine::Action(this, &SettingsPopup::OnLanguageChanged));
    subscribedToLanguage_ = true;
  }
  // Starting the clock now makes the first manual sync wait as well.
  forceSyncDate_ = LocalNow();
}

// Runs when start-up completes, which is when the switches begin to answer and the build line is
// first written. The secret area is hidden here and stays so until ShowSecretInfo turns it on.
void SettingsPopup::OnInitialization() {
  switches_.Attach(toggles);
  if (engine::GameObject* secret = secretInfoContainer.get()) secret->SetActive(false);
  WriteBuildInfo();
}

// The popup is reused, so the stored switch positions, the account state and the login
// notification are read again for every opening.
void SettingsPopup::OnBeforeAppear() {
  SettingsSwitches::ShowStored(toggles, hapticContainer.get());
  CheckSaveSyncButtons();
  UpdateLoginPopupStatus();
}

void SettingsPopup::WriteBuildInfo() {
  CoreSettings* core = CoreSettings::Instance();
  ui::Text* label = buildInfo.get();
  if (core == nullptr || label == nullptr) return;
  label->SetText(UIHelper::Translate("UI/settings/version") + ": " + gameObject()->engine().application().version +
                 " " + UIHelper::Translate("UI/settings/build_number") + ": " + core->buildNumber + "\n" +
                 UIHelper::Translate("UI/settings/user_id") + ": " + UserId());
}

// Reads the account and sync state in one pass and rebuilds the texts that depend on it. With no
// sign-in handler the service name is empty and the state counts as not connected; with no sync
// service there is nothing to recover and no account switch.
void SettingsPopup::CheckSaveSyncButtons() {
  AuthHandler* auth = SignIn();
  const std::string service = auth ? auth->GetSocialServiceName() : std::string();
  SaveSyncService* sync = Sync();
  // Stored without being raised: the recover button takes it as it opens.
  isRecoverable_ = sync != nullptr && sync->CanRecover();
  isSocialConnected_ = auth != nullptr && auth->IsSocialSignedIn();
  isAccountSwitch_ = sync != nullptr && sync->IsAccountSwitch();
  // Needs isAccountSwitch_ from just above: a differing account gets the wrong account text in
  // place of the connected one.
  socialConnectedText_ =
      Filled(isAccountSwitch_ ? "UI/settings/cloud_save_wrong_account" : "UI/settings/cloud_save_connected", service);
  socialNotConnectedText_ = Filled("UI/settings/cloud_save_not_connected", service);
  // Raised after all the fields are stored, so a listener that reads several of them on one change
  // sees a consistent set.
  OnPropertyChanged("SocialConnectedText");
  OnPropertyChanged("SocialNotConnectedText");
  OnPropertyChanged("IsSocialConnected");
  OnPropertyChanged("IsAccountSwitch");
}

void SettingsPopup::OnSynced() {
  SaveSyncService* sync = Sync();
  // The date is optional: until a sync has been recorded, the pending text stands in its place.
  lastSyncDate_ = sync != nullptr && sync->LastSyncDate
                      ? Filled("UI/settings/last_sync", TimeHelper::FormatDateTime(*sync->LastSyncDate))
                      : UIHelper::Translate("UI/settings/pending_sync");
  OnPropertyChanged("LastSyncDate");
}

void SettingsPopup::UpdateLoginPopupStatus() {
  loginPopupNotification_ = PlayerLevelExtensions::LoginPopupNotification(Contexts::sharedInstance().meta());
  OnPropertyChanged("LoginPopupNotification");
}

// These texts are stored already translated, so each has to be built again to follow the new
// language.
void SettingsPopup::OnLanguageChanged() {
  CheckSaveSyncButtons();
  OnSynced();
  WriteBuildInfo();
}

void SettingsPopup::OnLanguageButton(int32_t direction) {
  ILocalizationService* localization = Localization();
  if (localization == nullptr) return;
  // Any direction of 1 or more steps forward; 0 and negative values step back.
  localization->SetLanguage(direction >= 1 ? localization->GetNextLanguageCode() : localization->GetPrevLanguageCode());
}

void SettingsPopup::OnPrivacy() {
  if (AppServices::GetLocator())
    if (IGdprService* gdpr = LevelRecord::TryService(&AppServices::Gdpr)) gdpr->ShowPrivacy();
}

// Opens the older support address, with neither a click event nor the user id that OpenSupport
// adds.
void SettingsPopup::OnSupport() { Open(&DeploymentSettings::oldSupportLink, "oldSupportLink"); }

void SettingsPopup::OpenDiscord() {
  SendUIClick("discord");
  Open(&DeploymentSettings::discordLink, "discordLink");
}

void SettingsPopup::OpenFaq() {
  SendUIClick("faq");
  Open(&DeploymentSettings::faqLink, "faqLink");
}

void SettingsPopup::OpenSupport() {
  SendUIClick("support");
  // Only the id is escaped; the "=" must stay literal to separate name and value.
  Open(&DeploymentSettings::supportLink, "supportLink", "userId=" + Escaped(UserId()));
}

void SettingsPopup::OnRecover() { UIViews::Popup::Recover.Show(); }

void SettingsPopup::ForceSync() {
  const DateTime now = LocalNow();
  // Strictly more than the limit has to pass: a tap after 5.0 seconds is ignored, one after 5.1
  // goes through. Ignored taps leave the date alone, so repeated tapping does not lengthen the
  // wait.
  if (now.SecondsSince(forceSyncDate_) <= kForceSyncSeconds) return;
  // The wait restarts with the accepted tap itself, not with the end of the sync it asks for.
  forceSyncDate_ = now;
  if (!GameServices::IsInitialized()) return;
  if (SaveSyncHandlerService* handler = LevelRecord::TryService(&GameServices::SaveSyncHandler)) handler->ForceSync();
}

void SettingsPopup::CopyUserId() {
  SafeArea::RefreshSafeArea();
  engine::SetClipboardText(gameObject()->engine(), UserId());
  FlyingObjectHelper::ShowFlyingTextOnClick(UIHelper::Translate("UI/general/floating_text/copied"), {});
}

void SettingsPopup::ClosePopup() { UIViews::Popup::Settings.Hide(); }

// Reads the notification again once the login popup has been asked for, so the mark on the
// settings screen reflects the state after that.
void SettingsPopup::OpenLogin() {
  UIViews::Popup::Login.Show();
  UpdateLoginPopupStatus();
}

// Without a recoverable save the login popup opens at once. Otherwise the sync service is asked
// whether the player has already left the old save system: if so, login opens; if not, a question
// offers to recover the old save.
void SettingsPopup::OpenSaveProgressionPopup() {
  SaveSyncService* sync = Sync();
  if (sync == nullptr || !sync->CanRecover()) {
    OpenLogin();
    return;
  }
  // The answer may come after the popup is gone.
  engine::Ref<SettingsPopup> self(this);
  // The callback holds a reference it can test instead of a bare `this`. Only the login branch
  // needs the popup; the question below works without it.
  sync->IsPassedToNewSystem([self](bool passed) {
    if (passed) {
      if (SettingsPopup* popup = self.get()) popup->OpenLogin();
      return;
    }
    UIViews::Popup::Generic.Show([](GenericPopupProperties& p) {
      using Button = GenericPopupProperties::ButtonData;
      p.title = UIHelper::Translate("UI/cloud_save/old_save_title");
      p.text = UIHelper::Translate("UI/cloud_save/old_save");
      // Both handlers call a static method and capture nothing, so the question can be answered
      // after the settings popup has been destroyed.
      Button yes{UIHelper::Translate("UI/cloud_save/yes"), Button::ButtonColor::Green, [] { PassToNewSystem(true); },
                 true};
      Button no{UIHelper::Translate("UI/cloud_save/no"), Button::ButtonColor::Red, [] { PassToNewSystem(false); },
                true};
      p.buttons = std::vector<Button>{yes, no};
    });
  });
}

void SettingsPopup::PassToNewSystem(bool recover) {
  SaveSyncService* sync = Sync();
  if (sync == nullptr) return;
  // Passes true for both answers; `recover` only decides what follows. The recover popup waits for
  // the success callback, so a failed write opens nothing and is only logged.
  sync->SetIsPassedToNewSystem(
      true,
      [recover] {
        Dbg::Log("User successfully passed to new system and won't be able to recover old data anymore.");
        if (recover) UIViews::Popup::Recover.Show();
      },
      [] { Dbg::Log("Failed to set user passed to new system."); });
}

// Writes the mark with either value and logs the result, without opening a popup; passing false
// takes the mark back.
void SettingsPopup::SetIsPassedToNewSystem(bool value) {
  SaveSyncService* sync = Sync();
  if (sync == nullptr) {
    Dbg::Log("Failed to set passed to new system.");
    return;
  }
  sync->SetIsPassedToNewSystem(
      value, [] { Dbg::Log("Passed to new system successfully set."); },
      [] { Dbg::Log("Failed to set passed to new system."); });
}

void SettingsPopup::ShowSecretInfo() {
  // Taps 1 to 10 only count, and the 11th shows the area. The count is never set back, so it
  // carries over between openings and each later tap rebuilds the test list.
  if (++count_ <= kSecretTaps) return;
  if (engine::GameObject* secret = secretInfoContainer.get()) secret->SetActive(true);
  ICrmService* crm = AppServices::GetLocator() ? LevelRecord::TryService(&AppServices::CrmService) : nullptr;
  // Maps each test's key to the key of the player's variant, such as {"shop":"B"}. Tests without a
  // variant are left out, and with no CRM service the label shows an empty object.
  Json tests = Json::object();
  if (crm != nullptr)
    for (const auto& [key, participation] : crm->GetTests())
      if (participation.variant) tests[key] = participation.variant->Key;
  if (ui::Text* label = abTestInfo.get()) label->SetText(tests.dump());
}
