// The account screen and its two e-mail forms as the game runs them: both
// composition roots over the local cloud on loopback and the UI scene from
// its file; each case drives the popups' own operations.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/cloud/GameOverCloudFixture.h"
#include "app/cloud/InvitePlayers.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/ReadableUtils.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/cloud/Auth.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "save/SaveService.h"
#include "screens/SceneTypes.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/EmailLinkPopup.h"
#include "screens/popups/EmailLoginPopup.h"
#include "screens/popups/LoginPopup.h"
#include "services/SdkTestSupport.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "support/LocalServer.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

class LoginPopupGameTest : public cloud_testing::GameOverCloudTest {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, like the test hooks below, so whatever that starts already
    // finds them.
    openable = {"login_popup", "email_link_popup", "email_login_popup", "generic_popup", "confirmation_popup"};
    cloud->EnableTestHooks(true);
    GameOverCloudTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function. Without this check the
    // lines below would go on to use services that may not be up.
    if (HasFatalFailure()) return;
    auth = GameServices::FirebaseAuth();
    sync = GameServices::FirebaseSaveSyncService();
    // Waits for the sign-in and the metadata together, since the cases compare against this uid
    // and read the save's state straight after SetUp.
    ASSERT_TRUE(Until([&] { return auth->IsLoggedIn() && sync->IsMetadataLoaded(); }))
        << "the game signs in anonymously and reads its cloud save's metadata";
    uid = auth->GetUserId();
    // Drops whatever start-up asked for, so a non-empty LastAsked() in a case comes from the
    // case's own action.
    ClearShown();
  }
  // The lists of shown popups hang on the shortcuts, not on the fixture, so they are emptied at
  // the end as well and nothing carries over to the next case.
  void BeforeDestroy() override { ClearShown(); }
  static void ClearShown() {
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::Confirmation.ClearShown();
    UIViews::Popup::Login.ClearShown();
  }

  // A few frames and whatever the clients answer meanwhile.
  void Settle() {
    // Sleeps at least 40 ms in total (20 times 2 ms). It serves the checks that something does not
    // happen, where there is no condition for Until to wait on.
    for (int i = 0; i < 20; ++i) {
      RunFrames(1);
      main.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The account reloaded, as a resume does, after the server changed it.
  void Reload() {
    bool refreshed = false;
    const auto handler = Event<>::Handler::From([&refreshed] { refreshed = true; });
    // Subscribed before the refresh is asked for, so its answer can't be missed. The handler
    // writes to a local variable and therefore has to be unsubscribed before the method returns.
    auth->OnUserRefreshed.Subscribe(handler);
    auth->RefreshFirebaseUser(true);
    EXPECT_TRUE(Until([&] { return refreshed; }));
    auth->OnUserRefreshed.Unsubscribe(handler);
  }
  // AttachEmail on the cloud changes the account on the server alone; the client learns of it
  // through Reload. A failed ASSERT here ends this helper, not the case that called it.
  void AttachEmail(bool verified, const std::string& email = "pat@example.test") {
    ASSERT_EQ(cloud->AttachEmail(uid, email, "pat-password", verified), 0);
    Reload();
    ASSERT_TRUE(auth->IsEmailLoggedIn());
  }
  // Gives null when the popup is not active after 30 frames or is not a P, so callers check the
  // result first. P may be a base class of the popup, as EmailFormPopup is for both e-mail forms.
  template <class P>
  P* Open(UIPopupShortcut<UIPopupProperties>& shortcut) {
    shortcut.Show();
    RunFrames(30);
    UIBase* frame = layer->IsActive(shortcut.ID()) ? layer->Find(shortcut.ID()) : nullptr;
    return frame != nullptr ? dynamic_cast<P*>(frame) : nullptr;
  }
  void Hide(const std::string& id) {
    layer->Hide(id);
    RunFrames(30);
  }
  // The generic popup last asked for: title, text, button.
  std::vector<std::string> LastAsked() const {
    // Empty when nothing was asked for since the last ClearShown. Callers wait for a non-empty
    // result before they index the title, text or button.
    if (UIViews::Popup::Generic.Shown().empty()) return {};
    const GenericPopupProperties& p = UIViews::Popup::Generic.Shown().back();
    return {p.title, p.text, p.buttonText};
  }
  // The server's running total, so cases compare it with a number they took earlier instead of
  // with zero.
  int Uploads() { return cloud->CallCount("storage/put"); }

  FirebaseAuthService* auth = nullptr;
  FirebaseSaveSyncService* sync = nullptr;
  std::string uid;
};

TEST_F(LoginPopupGameTest, AnOpeningShowsTheAccountNotesItAndPutsOutTheCurrencyPanelsDot) {
  // The level is set before the panel is shown, so the panel's first look at the player already
  // calls for the dot.
  contexts.meta().SetPlayerLevel(10);
  UIViews::Panel::Currency.Show();
  RunFrames(30);
  auto* panel =
      dynamic_cast<CurrencyPanel*>(UIManager::GetModule<UIControlModule>()->panelLayer->Find("currency_panel"));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->LoginPopupNotification()) << "a player past level 9 who never opened it";

  LoginPopup* popup = Open<LoginPopup>(UIViews::Popup::Login);
  ASSERT_NE(popup, nullptr);
  // The opening itself sets this flag; the end of the case checks that the dot is gone as a
  // result.
  EXPECT_TRUE(contexts.meta().stats().data.openedLoginPopup);
  EXPECT_EQ(popup->FirebaseUserId(), uid);
  EXPECT_TRUE(popup->IsLoggedIn());
  EXPECT_FALSE(popup->IsEmailLinked() || popup->IsGoogleLinked() || popup->IsAppleLinked());
  EXPECT_TRUE(popup->CanLinkEmail());
  EXPECT_FALSE(popup->CanUnlinkEmail());
  // Compared with the service's own description, so a change of wording doesn't break the case,
  // but a popup that gives another reason does.
  EXPECT_EQ(popup->UnlinkEmailReason(),
            FirebaseAuthErrorExtensions::GetDescription(auth->CanUnlink(FirebaseProviderId::Email)));
  EXPECT_FALSE(popup->CanLogOut());
  EXPECT_EQ(popup->LastSaveTimeLocal(), "N/A") << "nothing saved to the cloud yet";
  EXPECT_FALSE(popup->HasLastSaveTime());
  EXPECT_EQ(popup->CloudEventIndex(), "N/A");
  // The cloud save's details show from the third tap on the title.
  ASSERT_NE(popup->info.get(), nullptr);
  for (const bool shown : {false, false, true}) {
    popup->ShowInfo();
    EXPECT_EQ(popup->info->activeSelf(), shown);
  }

  // The popup covers the HUD; the panel comes back without its dot.
  Hide("login_popup");
  // Shown again only if hiding the popup hasn't already brought the panel back.
  if (!panel->IsActive()) UIViews::Panel::Currency.Show();
  RunFrames(30);
  EXPECT_TRUE(panel->IsActive());
  EXPECT_FALSE(panel->LoginPopupNotification());
}

TEST_F(LoginPopupGameTest, LogOutOfAnAnonymousAccountShowsTheServicesRefusal) {
  LoginPopup* popup = Open<LoginPopup>(UIViews::Popup::Login);
  ASSERT_NE(popup, nullptr);
  popup->OnLogOutClick();
  ASSERT_TRUE(Until([&] { return !LastAsked().empty(); }));
  // The title goes through translation, while the operation, code and message are joined into one
  // text with line breaks.
  EXPECT_EQ(LastAsked(),
            (std::vector<std::string>{UIHelper::Translate("UI/cloud_save/error"),
                                      "Operation: Log out\nErrorCode: 9\nMessage: Can not log out.", "Ok"}));
  EXPECT_TRUE(auth->IsLoggedIn());
  EXPECT_EQ(auth->GetUserId(), uid);
}

TEST_F(LoginPopupGameTest, ALinkTapOnALinkedGoogleFliesConnectedAndAsksNothing) {
  // The provider is linked on the server behind the client's back, so the account has to be
  // reloaded before the popup can see it.
  ASSERT_EQ(cloud->LinkProvider(uid, FirebaseProviderId::Google.Id()), 0);
  Reload();
  ASSERT_TRUE(auth->IsGoogleLoggedIn());
  LoginPopup* popup = Open<LoginPopup>(UIViews::Popup::Login);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsGoogleLinked());

  std::vector<std::string> texts;
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  // Collects the text of flying objects that carry one and passes over the other kinds, so the
  // expected list holds just the message.
  const auto handler = FlyingObjectModule::FlyingObjectEvent::Handler::From(
      [&texts](FlyingObjectModule*, const FlyingObjectEventArgs& args) {
        if (auto* text = dynamic_cast<const TextFlyingObjectData*>(args.data.get())) texts.push_back(text->text);
      });
  module->OnFlyingObjectCreated.Subscribe(handler);
  // Both counters are read right before the tap. Equal values afterwards show that neither a link
  // request nor a Google sign-in went out.
  const int links = cloud->CallCount("accounts/link");
  const int signIns = cloud->IdentitySignIns("google");
  popup->OnGoogleLink();
  Settle();
  // The handler holds a reference to `texts`, so it is taken off the module before that goes out
  // of scope.
  module->OnFlyingObjectCreated.Unsubscribe(handler);
  EXPECT_EQ(texts, std::vector<std::string>{"Connected"});
  EXPECT_EQ(cloud->CallCount("accounts/link"), links);
  EXPECT_EQ(cloud->IdentitySignIns("google"), signIns);
  EXPECT_TRUE(LastAsked().empty());
}

TEST_F(LoginPopupGameTest, TheVerificationButtonCountsDownAfterAnEmailAndGoesOnceVerified) {
  AttachEmail(false);
  LoginPopup* popup = Open<LoginPopup>(UIViews::Popup::Login);
  ASSERT_NE(popup, nullptr);
  ui::Button* button = popup->sendVerificationEmailBtn.get();
  ASSERT_NE(button, nullptr);
  // The three things a player sees of the button. They are read together because each stage of the
  // countdown changes some and keeps others.
  struct Shown {
    bool visible, interactable;
    std::string label;
  };
  const auto now = [&] {
    return Shown{button->gameObject()->activeSelf(), button->interactable(), popup->SendVerificationEmailBtnText()};
  };
  // Compares field by field, so a failure names the stage and the exact part that differs.
  const auto expect = [&](const Shown& want, const char* when) {
    const Shown got = now();
    EXPECT_EQ(got.visible, want.visible) << when;
    EXPECT_EQ(got.interactable, want.interactable) << when;
    EXPECT_EQ(got.label, want.label) << when;
  };
  expect({true, true, "Verify"}, "an unverified address");

  popup->OnSendVerificationEmail();
  ASSERT_TRUE(Until([&] { return !LastAsked().empty(); }));
  EXPECT_EQ(LastAsked(), (std::vector<std::string>{"Success", "Verification email sent.", "Ok"}));
  // The button stays visible but can't be pressed, and its label becomes the seconds left.
  expect({true, false, "600"}, "just after the e-mail");

  // The label follows the clock's second by itself.
  engine().wallClock().Advance(1);
  RunFrames(2);
  expect({true, false, "599"}, "a second later");
  // With the 1 s above this makes 600 s in total: the label goes from 600 to 599, and at 0 the
  // button returns to "Verify".
  engine().wallClock().Advance(599);
  RunFrames(2);
  expect({true, true, "Verify"}, "600 s later");

  ASSERT_FALSE(cloud->Outbox().empty());
  // Plays the player following the link in the newest e-mail: its token confirms the address on
  // the server, which the client doesn't know until the reload.
  ASSERT_EQ(cloud->ConfirmEmail(cloud->Outbox().back()["token"].get<std::string>()), 0);
  Reload();  // the popup follows the refreshed user itself
  EXPECT_TRUE(popup->IsEmailVerified());
  // The label is still worked out while the button is hidden, so it reads "Verify" here too.
  expect({false, false, "Verify"}, "the address verified");
}

TEST_F(LoginPopupGameTest, WithOnlyEmailLinkedItsReasonsListLinkAndUnlink) {
  AttachEmail(true);
  LoginPopup* popup = Open<LoginPopup>(UIViews::Popup::Login);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->CanLoginEmail());
  EXPECT_FALSE(popup->CanUnlinkEmail()) << "the only linked kind";
  popup->OnEmailUnlink();
  ASSERT_TRUE(Until([&] { return !LastAsked().empty(); }));
  // Holds the start of the message up to "Message: ". The code comes from the service as a number,
  // and the wording after it is left unchecked.
  const std::string refused = "Operation: Unlink email\nErrorCode: " +
                              std::to_string(static_cast<int>(auth->CanUnlink(FirebaseProviderId::Email))) +
                              "\nMessage: ";
  EXPECT_EQ(LastAsked()[1].substr(0, refused.size()), refused);
  EXPECT_TRUE(auth->IsEmailLoggedIn());

  // Drops the refusal above, so that the size of 1 below counts the reasons popup alone.
  UIViews::Popup::Generic.ClearShown();
  popup->ShowEmailReasons();
  ASSERT_EQ(UIViews::Popup::Generic.Shown().size(), 1u);
  EXPECT_EQ(LastAsked(),
            (std::vector<std::string>{
                "Email Reasons",
                "The reasons you can't do these operations are:\nLink:  " +
                    FirebaseAuthErrorExtensions::GetDescription(auth->CanLinkWithEmail()) + "\nUnlink:  " +
                    FirebaseAuthErrorExtensions::GetDescription(auth->CanUnlink(FirebaseProviderId::Email)),
                "Ok"}));
}

TEST_F(LoginPopupGameTest, OpeningsSaveToTheCloudAtMostOnceIn120Seconds) {
  // A linked account is needed, since the service refuses to save for an anonymous one; the next
  // line makes sure that saving is allowed before anything is counted.
  AttachEmail(true);
  ASSERT_EQ(sync->CanSaveDataToCloud(true, false), FirebaseSaveSyncError::None);
  const int before = Uploads();
  ASSERT_NE(Open<LoginPopup>(UIViews::Popup::Login), nullptr);
  // Waits for the upload to be counted and for the service to finish, so the first save is over
  // before the clock moves on.
  ASSERT_TRUE(Until([&] { return Uploads() == before + 1 && !sync->IsSavingDataToCloud(); }));
  EXPECT_TRUE(LastAsked().empty()) << "the silent save shows nothing";
  Hide("login_popup");

  engine().wallClock().Advance(60);
  ASSERT_NE(Open<LoginPopup>(UIViews::Popup::Login), nullptr);
  // No upload is expected, so there is nothing to wait for; a few frames give a wrong one time to
  // reach the server.
  Settle();
  EXPECT_EQ(Uploads(), before + 1) << "reopened within 120 s";
  Hide("login_popup");

  // 60 s and 61 s make 121 s since the first save, just past the limit of 120 s.
  engine().wallClock().Advance(61);
  ASSERT_NE(Open<LoginPopup>(UIViews::Popup::Login), nullptr);
  ASSERT_TRUE(Until([&] { return Uploads() == before + 2; })) << "121 s after the first";
}

TEST_F(LoginPopupGameTest, TheLastSaveLineReadsNowForFiveSecondsThenHowLongAgo) {
  LoginPopup* popup = Open<LoginPopup>(UIViews::Popup::Login);
  ASSERT_NE(popup, nullptr);
  // Taken from the engine's clock, so the ages below are exact differences and don't depend on how
  // long the case takes.
  const DateTime now = DateTime::FromUnixSeconds(engine().wallClock().Now());
  struct Case {
    double ago;
    std::string shown;
  };
  const std::string format = UIHelper::Translate("UI/settings/last_sync");
  const std::string passed = TimeHelper::FormatTimeChars(200, true, 2);
  // 3 s falls inside the five seconds that read as now. 200 s falls outside, so the elapsed time
  // takes the place of "{0}": the text before it, the time, then the text from 3 characters
  // further on.
  const Case cases[] = {{3, UIHelper::Translate("UI/settings/last_sync_now")},
                        {200, format.substr(0, format.find("{0}")) + passed + format.substr(format.find("{0}") + 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ago);
    // The metadata read that follows a save.
    cloud::StorageMetadata record;
    record.updated = now.AddSeconds(-c.ago).ToIsoString();
    record.size = 2048;
    record.custom[FirebaseSaveSyncService::EventIndexKey] = "41";
    // Hands the record straight to the service, so the popup's lines can be checked without an
    // upload.
    sync->SetMetadataLoaded(record);
    popup->UpdateInfo();
    EXPECT_TRUE(popup->HasLastSaveTime());
    EXPECT_EQ(popup->LastSaveTimePassed(), c.shown);
    // Only the length of 19 characters is checked, because the local time itself depends on the
    // machine's time zone.
    EXPECT_EQ(popup->LastSaveTimeLocal().size(), std::string("yyyy-MM-dd HH:mm:ss").size());
    EXPECT_EQ(popup->CloudEventIndex(), "41");
    EXPECT_EQ(popup->CloudSaveFileSize(), ReadableUtils::GetReadableBytes(2048));
  }
}

TEST_F(LoginPopupGameTest, TheConsolesAccountTestsReachTheServices) {
  struct Case {
    const char* name;
    // The console tests are static members, so plain function pointers reach them and no popup has
    // to be open.
    void (*operation)();
    std::string shownText;  // how the message starts
  };
  std::string cannotSave = UIHelper::Translate("UI/cloud_save/cannot_save");
  // Puts the error's name where the translated text has its placeholder; 3 is the length of "{0}".
  cannotSave.replace(cannotSave.find("{0}"), 3, "NotAuthorizedToUploadFirebaseAuthNotLinked");
  const Case cases[] = {
      {"log out", &LoginPopup::FirebaseLogoutConsoleTest,
       "Operation: Log out\nErrorCode: 9\nMessage: Can not log out."},
      {"save", &LoginPopup::FirebaseSaveConsoleTest, cannotSave},
      {"recover", &LoginPopup::FirebaseRecoverConsoleTest,
       UIHelper::Translate("UI/general/floating_text/cannot_recover") + " - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the message of the case before would end the wait at once and be compared in
    // place of the new one.
    UIViews::Popup::Generic.ClearShown();
    c.operation();
    ASSERT_TRUE(Until([&] { return !LastAsked().empty(); })) << "an anonymous account refuses";
    EXPECT_EQ(LastAsked()[1].substr(0, c.shownText.size()), c.shownText);
  }

  // Asks the server's list of users, so the deletion is confirmed there and not by what the client
  // believes.
  const auto listed = [&] {
    for (const nlohmann::json& user : cloud->Users())
      if (user["uid"] == uid) return true;
    return false;
  };
  ASSERT_TRUE(listed());
  // Comes last because it removes the account the operations above run on.
  LoginPopup::FirebaseDeleteUserConsoleTest();
  EXPECT_TRUE(Until([&] { return !listed(); })) << "the cloud user is deleted";
}

// The e-mail forms.

class EmailFormsGameTest : public LoginPopupGameTest {
 protected:
  // Opens the form and fills both fields, but submits nothing; each case presses the button
  // itself, after taking the counts it needs.
  template <class P>
  P* Form(UIPopupShortcut<UIPopupProperties>& shortcut, const std::string& email, const std::string& password) {
    P* form = Open<P>(shortcut);
    if (form == nullptr) return nullptr;
    form->emailInputField->SetText(email);
    form->passwordInputField->SetText(password);
    return form;
  }
  // Another player's account that owns the address.
  void OtherAccountOwns(const std::string& email, const std::string& password) {
    // The second client gets the poster of the same main-thread queue that Until drains, so its
    // callbacks arrive while this fixture waits. The lambda fits Until, which also takes a time
    // limit, to the one-argument `settle`.
    other = invite_testing::NewOtherPlayer(cloud::CloudSettings{cloud.url(), cloud.key(), {}, main.poster()},
                                           [&](const std::function<bool()>& done) { return Until(done); });
    ASSERT_EQ(cloud->AttachEmail(other.uid, email, password, true), 0);
  }
  // A member, so the other player's client lives through the whole case and its uid can be
  // compared after the login.
  invite_testing::OtherPlayer other;
};

TEST_F(EmailFormsGameTest, LinkingAnAddressAnotherAccountOwnsOffersToLogInThere) {
  OtherAccountOwns("sam@example.test", "sam-secret-1");
  ASSERT_NE(Open<LoginPopup>(UIViews::Popup::Login), nullptr);  // its opening save is behind us
  auto* form = Form<EmailLinkPopup>(UIViews::Popup::EmailLink, "sam@example.test", "sam-secret-1");
  ASSERT_NE(form, nullptr);
  const int uploads = Uploads();
  form->OnEmailLinkClick();
  ASSERT_TRUE(Until([&] { return !UIViews::Popup::Confirmation.Shown().empty(); }));
  const ConfirmationPopupProperties& ask = UIViews::Popup::Confirmation.Shown().back();
  EXPECT_EQ(ask.Title, "Error");
  EXPECT_EQ(ask.Text,
            "This Email account is already linked to another account. Would you like to log in with this account?");
  EXPECT_EQ(ask.Button1Text, "Yes");
  EXPECT_EQ(ask.Button2Text, "No");
  // The request is recorded before the popup can be relied on to stand in the layer, so some
  // frames pass before it is looked up.
  RunFrames(30);
  auto* confirmation = dynamic_cast<ConfirmationPopup*>(layer->Find("confirmation_popup"));
  ASSERT_NE(confirmation, nullptr);
  // Emptied before the answer, so that the size of 1 below means the login popup was asked for
  // exactly once after "Yes".
  UIViews::Popup::Login.ClearShown();
  confirmation->OnBtn1Click();
  // The uid changes from this player's to the other one's: the address was not moved, the session
  // was.
  ASSERT_TRUE(Until([&] { return auth->GetUserId() == other.uid; })) << "signed in to the owner";
  ASSERT_TRUE(Until([&] { return layer->IsActive("login_popup"); }));
  EXPECT_TRUE(Until([&] { return !layer->IsActive("email_link_popup"); }, 3));
  EXPECT_EQ(UIViews::Popup::Login.Shown().size(), 1u);
  // Both fields are emptied along the way, so the typed password doesn't stay behind in the closed
  // form.
  EXPECT_TRUE(form->emailInputField->text().empty() && form->passwordInputField->text().empty());
  EXPECT_EQ(Uploads(), uploads);
}

TEST_F(EmailFormsGameTest, AWrongPasswordShowsTheServicesMessageAndKeepsTheFields) {
  AttachEmail(true);
  auto* form = Form<EmailLoginPopup>(UIViews::Popup::EmailLogin, "pat@example.test", "not-the-password");
  ASSERT_NE(form, nullptr);
  form->OnEmailLoginClick();
  ASSERT_TRUE(Until([&] { return !LastAsked().empty(); }));
  EXPECT_EQ(LastAsked()[0], "Error");
  // The wording belongs to the service, so it only has to be there.
  EXPECT_FALSE(LastAsked()[1].empty());
  EXPECT_EQ(LastAsked()[2], "Ok");
  EXPECT_TRUE(log.Contains("Failed to login with Email. AuthError: "));
  // After a refusal the form stays open with its input, so the player can correct the password
  // without typing the address again. The session stays on the same account.
  EXPECT_TRUE(layer->IsActive("email_login_popup"));
  EXPECT_EQ(form->emailInputField->text(), "pat@example.test");
  EXPECT_EQ(form->passwordInputField->text(), "not-the-password");
  EXPECT_EQ(auth->GetUserId(), uid);
}

TEST_F(EmailFormsGameTest, EitherFormReopensEmpty) {
  for (UIPopupShortcut<UIPopupProperties>* shortcut : {&UIViews::Popup::EmailLink, &UIViews::Popup::EmailLogin}) {
    SCOPED_TRACE(shortcut->ID());
    // Taken through the common base class, so one loop body covers both forms.
    auto* form = Form<EmailFormPopup>(*shortcut, "typed@example.test", "typed-secret");
    ASSERT_NE(form, nullptr);
    Hide(shortcut->ID());
    // The frame is fetched anew instead of reusing the old pointer, so the check doesn't depend on
    // whether the layer keeps the popup's object.
    form = Open<EmailFormPopup>(*shortcut);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->emailInputField->text(), "");
    EXPECT_EQ(form->passwordInputField->text(), "");
    Hide(shortcut->ID());
  }
}

TEST_F(EmailFormsGameTest, LinkingAnEmailSavesNothingAndLogsNoPassword) {
  // An unusual string, so a match in the log can't be a coincidence.
  const std::string secret = "Zq7-unlikely-secret";
  ASSERT_NE(Open<LoginPopup>(UIViews::Popup::Login), nullptr);
  Hide("login_popup");
  // Opening the login popup may save by itself, so one opening is over before the count is taken.
  // The link then brings the popup up again, and that must not add an upload.
  const int uploads = Uploads();
  auto* form = Form<EmailLinkPopup>(UIViews::Popup::EmailLink, "new@example.test", secret);
  ASSERT_NE(form, nullptr);
  form->OnEmailLinkClick();
  ASSERT_TRUE(Until([&] { return layer->IsActive("login_popup"); }));
  RunFrames(30);
  EXPECT_FALSE(layer->IsActive("email_link_popup"));
  EXPECT_TRUE(auth->IsEmailLoggedIn());
  EXPECT_EQ(auth->GetUserId(), uid) << "linked to the same account";
  Settle();
  EXPECT_EQ(Uploads(), uploads);

  // A failed login with it too, then the whole log.
  Hide("login_popup");
  form = nullptr;
  // A wrong password that still contains the secret, so one search finds either password in the
  // log.
  auto* login = Form<EmailLoginPopup>(UIViews::Popup::EmailLogin, "new@example.test", secret + "x");
  ASSERT_NE(login, nullptr);
  login->OnEmailLoginClick();
  ASSERT_TRUE(Until([&] { return !LastAsked().empty(); }));
  // With an empty log the loop below would pass without having checked a line.
  ASSERT_FALSE(log.texts().empty());
  for (const std::string& line : log.texts()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
