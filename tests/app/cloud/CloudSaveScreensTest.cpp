// The cloud-save status popup and the cloud recover popup as the game runs
// them: both composition roots over the local cloud on loopback, the UI
// scene from its file, each case driving the popup's own operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/cloud/GameOverCloudFixture.h"
#include "app/cloud/SaveSyncFixture.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "generated/MetaContext.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "save/database/DatabaseService.h"
#include "screens/popups/CloudSavePopup.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/FirebaseRecoverPopup.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncHandlerService.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "services/accounts/firebase/FirebaseStorageService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "support/LocalServer.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

using Sync = FirebaseSaveSyncService;

// Drives the two popups through their public operations and checks what they show, what the server
// counts and which rows the local database ends up with. SetUp signs in, waits for the cloud
// record, replaces the reload with a counter and starts collecting flying objects. A case then
// opens a popup, acts on it and lets frames pass through RunFrames or Until, since server answers
// and view refreshes arrive later than the call. The wait text is checked separately at the end,
// by a smaller fixture with a hand-set clock.
class CloudSaveScreensTest : public cloud_testing::GameOverCloudTest {
 protected:
  void SetUp() override {
    openable = {"cloud_save_popup", "firebase_recover_popup", "generic_popup", "confirmation_popup"};
    cloud->EnableTestHooks(true);
    GameOverCloudTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this line stops here before
    // services are fetched from a half-built game.
    ASSERT_FALSE(HasFatalFailure());
    sync = GameServices::FirebaseSaveSyncService();
    auth = GameServices::FirebaseAuth();
    // Both conditions matter: the user id read next exists only after sign-in, and the popups'
    // answers depend on the loaded record.
    ASSERT_TRUE(Until([&] { return auth->IsLoggedIn() && sync->IsMetadataLoaded(); }))
        << "the game signs in anonymously and reads its cloud copy's record";
    uid = auth->GetUserId();
    // The restart itself is the reload scene's: here it is only counted.
    GameServices::FirebaseSaveSyncHandler()->reloadGame = [this](const Sync::Completion& done) {
      ++reloads;
      // Completing at once lets the caller's flow run on as if the reload had finished.
      if (done) done();
    };
    flights = UIManager::GetModule<FlyingObjectModule>();
    flights->OnFlyingObjectCreated.Subscribe(FlyingObjectModule::FlyingObjectEvent::Handler::From(
        [this](FlyingObjectModule*, const FlyingObjectEventArgs& args) { flown.push_back(args.data); }, this));
  }
  // `flights` is still null when SetUp stopped early. The subscription goes first because its
  // handler captures this fixture, and nothing may call it once the case is over.
  void TearDown() override {
    if (flights != nullptr) {
      flights->OnFlyingObjectCreated.Clear();
      flights->CancelAllFlyingObjects(true);
    }
    GameOverCloudTest::TearDown();
  }
  void BeforeDestroy() override {
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::Confirmation.ClearShown();
  }

  // A verified e-mail on the account, as the server's confirmation sets it.
  void LinkEmail() {
    // The e-mail is attached on the server's side, so the client learns of it only by refreshing
    // its user, and that answer has to be waited for.
    ASSERT_EQ(cloud->AttachEmail(uid, "pat@example.test", "pat-password", true), 0);
    auth->RefreshFirebaseUser(true);
    ASSERT_TRUE(Until([&] { return auth->IsEmailLoggedIn(); }));
  }
  // The player keeps playing: each tap the game reports moves its event index on.
  void Play(int taps) {
    for (int i = 0; i < taps; ++i) GameServices::AnalyticsHandler()->SendUIClickEvent("cloud_save_test");
  }
  // Gives null when the popup is absent, not active after 30 frames or of another type, so callers
  // assert on the result before using it.
  template <class T>
  T* Open(UIPopupShortcut<UIPopupProperties>& shortcut, const std::string& id) {
    shortcut.Show();
    RunFrames(30);
    UIBase* frame = layer->Find(id);
    return frame != nullptr && layer->IsActive(id) ? dynamic_cast<T*>(frame) : nullptr;
  }
  CloudSavePopup* OpenCloudSave() { return Open<CloudSavePopup>(UIViews::Popup::CloudSave, "cloud_save_popup"); }
  FirebaseRecoverPopup* OpenRecover() {
    return Open<FirebaseRecoverPopup>(UIViews::Popup::FirebaseRecover, "firebase_recover_popup");
  }
  // The popup's own save button, through to the server's answer.
  void SaveThroughPopup(CloudSavePopup& popup) {
    // Taken before the click, so the wait below is for one more upload and earlier ones can't
    // satisfy it. The count rises when the request reaches the server, while the saving flag falls
    // only when the client has finished with it; waiting for just one could read the popup too
    // early.
    const int before = cloud->CallCount("storage/put");
    popup.OnCloudSave();
    ASSERT_TRUE(Until([&] { return cloud->CallCount("storage/put") == before + 1 && !sync->IsSavingDataToCloud(); }));
    RunFrames(5);
  }
  // Requiring the popup to be active means that a question already answered and closed counts as
  // none.
  ConfirmationPopup* Question() {
    UIBase* frame = layer->IsActive("confirmation_popup") ? layer->Find("confirmation_popup") : nullptr;
    return frame != nullptr ? dynamic_cast<ConfirmationPopup*>(frame) : nullptr;
  }
  // The open question's title, answered with its first ("Yes") or second button.
  std::string Answer(bool yes) {
    // Waits for a question to open, which may come only after a download. If none does, the empty
    // result fails the caller's comparison with the expected title. The title is copied before the
    // click because the click can close the popup or lead to the next question.
    ConfirmationPopup* question = nullptr;
    if (!Until([&] { return (question = Question()) != nullptr; })) return {};
    const std::string title = question->CurrentProperties()->Title;
    yes ? question->OnBtn1Click() : question->OnBtn2Click();
    RunFrames(30);
    return title;
  }
  // The recover button as the player sees it: interactable, label, progress.
  struct ButtonState {
    bool interactable;
    bool label;
    bool progress;
    // Lets a case compare all three parts at once, so a half-switched button, such as label and
    // progress both showing, fails.
    bool operator==(const ButtonState&) const = default;
  };
  static ButtonState Button(FirebaseRecoverPopup& popup) {
    return {popup.startRecoverBtn->interactable(), popup.startRecoverBtnTextContainer->activeSelf(),
            popup.startRecoverBtnProgressContainer->activeSelf()};
  }
  // Needs the game's persistence service to be a DatabaseService; the helpers below work on its
  // live rows.
  DatabaseService& Database() { return *dynamic_cast<DatabaseService*>(AppServices::Persistence()); }
  void Row(const std::string& key, const std::string& value) {
    // Values are stored as JSON text, so cloud is kept with its quotes and RowValue parses it
    // back. An existing row under the key is overwritten.
    Database().GetAll()[key] = DatabaseItem{key, Json(value).dump(), DatabaseDate::LocalNow(), 1};
    Database().Flush();
  }
  // A missing row reads as an empty string, the same as a row that holds one.
  std::string RowValue(const std::string& key) {
    const auto found = Database().GetAll().find(key);
    return found == Database().GetAll().end() ? "" : Json::parse(found->second.data).get<std::string>();
  }

  Sync* sync = nullptr;
  FirebaseAuthService* auth = nullptr;
  FlyingObjectModule* flights = nullptr;
  // Shared ownership keeps each object's data readable after its flight has ended.
  std::vector<std::shared_ptr<FlyingObjectData>> flown;
  std::string uid;
  int reloads = 0;
};

TEST_F(CloudSaveScreensTest, AnUnlinkedAccountIsRefusedAndTheSaveButtonSaysWhy) {
  CloudSavePopup* popup = OpenCloudSave();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->CanSaveDataToCloudForced());
  EXPECT_EQ(popup->CanSaveDataToCloudReason(), "Firebase auth is not linked.");
  EXPECT_FALSE(popup->IsCanSaveDataToCloudReasonMetadataProgressOverride());
  EXPECT_EQ(popup->SecondsUntilNextSave(), "N/A") << "a forced upload is refused for another reason";
  EXPECT_EQ(popup->LastSaveTimeLocal(), "N/A");
  EXPECT_EQ(popup->CloudSaveFileSize(), "0 bytes") << "no cloud copy";
  EXPECT_EQ(popup->CloudEventIndex(), "N/A");
  EXPECT_NE(popup->LocalSaveFileSize(), "N/A") << "the local database serialises";
  EXPECT_FALSE(popup->IsManualSaveActive());
  EXPECT_FALSE(popup->CanDownloadDataFromCloudForced());

  // Calling the operation directly gets past the disabled button, which shows that the save itself
  // refuses too. The message carries the error's name in brackets, not the sentence the view gives
  // as the reason.
  popup->OnCloudSave();
  RunFrames(30);
  EXPECT_EQ(Message(), (std::vector<std::string>{
                           "Error", "Cannot save data to cloud. [NotAuthorizedToUploadFirebaseAuthNotLinked]", "Ok"}));
  // The refusal is decided on the device, before any request.
  EXPECT_EQ(cloud->CallCount("storage/put"), 0);
}

TEST_F(CloudSaveScreensTest, ALinkedAccountSavesAndTheViewFollowsTheUploadSecondBySecond) {
  LinkEmail();
  CloudSavePopup* popup = OpenCloudSave();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->CanSaveDataToCloudForced()) << popup->CanSaveDataToCloudReason();

  // The view refreshes once a second by itself: an upload started elsewhere
  // shows within a second, and its end within the next.
  const auto refreshes = [&] {
    // Each refresh logs this phrase, so counting the lines counts the refreshes.
    size_t n = 0;
    for (const std::string& line : log.texts()) n += line.find("Seconds until next save") != std::string::npos;
    return n;
  };
  const size_t before = refreshes();
  // 150 frames are 2.5 seconds at 60 a second. Depending on where in its second the popup stands,
  // that holds two refreshes (at 0.9 and 1.9) or three (at 0.4, 1.4 and 2.4).
  RunFrames(150);
  EXPECT_GE(refreshes() - before, 2u) << "a refresh each second of 2.5";
  EXPECT_LE(refreshes() - before, 3u);
  sync->SetIsSavingDataToCloud(true);
  // One frame more than a second, so a refresh is sure to fall in between.
  RunFrames(61);
  EXPECT_EQ(popup->SecondsUntilNextSave(), "Saving...");
  EXPECT_TRUE(popup->IsSavingDataToCloud());
  sync->SetIsSavingDataToCloud(false);
  RunFrames(61);
  EXPECT_FALSE(popup->IsSavingDataToCloud());
  const std::string wait = popup->SecondsUntilNextSave();
  // The exact number depends on the time passed, so only its form is checked: digits, and neither
  // "N/A" nor "Saving...".
  EXPECT_TRUE(!wait.empty() && wait.find_first_not_of("0123456789") == std::string::npos) << wait;
  // Switching the flag is no upload, so there is still no save time.
  EXPECT_EQ(popup->LastSaveTimeLocal(), "N/A");

  // The popup's own button: an upload, and the view refreshed at its end.
  Play(2);
  SaveThroughPopup(*popup);
  EXPECT_NE(popup->LastSaveTimeLocal(), "N/A");
  EXPECT_EQ(popup->CloudEventIndex(), sync->Metadata()->custom.at(Sync::EventIndexKey));
  EXPECT_NE(popup->CloudSaveFileSize(), "0 bytes");
  EXPECT_EQ(cloud->CallCount("storage/put"), 1);
  // Both sides go through the popup's own formatter, which keeps the check independent of the
  // machine's time zone.
  EXPECT_EQ(popup->LastSaveTimeLocal(), CloudSavePopup::LocalTimeText(sync->LastSaveTimeUtc()));
}

TEST_F(CloudSaveScreensTest, ACloudCopyAheadOfTheDeviceRefusesTheSaveAsAProgressOverride) {
  LinkEmail();
  CloudSavePopup* popup = OpenCloudSave();
  ASSERT_NE(popup, nullptr);
  Play(2);
  // Creates the cloud copy whose record is changed below.
  SaveThroughPopup(*popup);
  // Another device of the account played on and saved its record.
  cloud::CustomMetadata ahead = sync->Metadata()->custom;
  // The index is stored as text, so it is parsed, raised and written back: "7" would become
  // "1007", far beyond what two taps add on the device.
  ahead[Sync::EventIndexKey] = std::to_string(std::stoi(ahead[Sync::EventIndexKey]) + 1000);
  bool updated = false;
  GameServices::FirebaseStorage()->UpdateFileMetadata(
      Sync::SavePath(uid), ahead, [&](const cloud::StorageMetadata&) { updated = true; }, nullptr);
  ASSERT_TRUE(Until([&] { return updated; }));
  bool loaded = false;
  // The update went through the storage service, so the save service still holds the old record
  // until it loads it again.
  sync->LoadMetadata([&] { loaded = true; }, nullptr);
  ASSERT_TRUE(Until([&] { return loaded; }));

  // Refreshes the view now instead of waiting for its next second.
  popup->UpdateView();
  EXPECT_FALSE(popup->CanSaveDataToCloudForced());
  EXPECT_TRUE(popup->IsCanSaveDataToCloudReasonMetadataProgressOverride());
  EXPECT_EQ(popup->CloudEventIndex(), ahead[Sync::EventIndexKey]);
  EXPECT_TRUE(popup->CanDownloadDataFromCloudForced());
}

TEST_F(CloudSaveScreensTest, AFailedUploadShowsItsErrorAndMessage) {
  LinkEmail();
  CloudSavePopup* popup = OpenCloudSave();
  ASSERT_NE(popup, nullptr);
  // Applies to the next upload only, so it is set right before the click.
  cloud->FailNext("storage/put", 503);
  popup->OnCloudSave();
  ASSERT_TRUE(Until([&] { return !Message().empty(); }));
  // The error's name and the server's message, as the error line has them.
  std::string logged;
  const std::string mark = "Cloud save failed: ";
  // Keeps the text after the mark from the last matching line. The popup must show exactly that
  // text, so the expected message needs no copy of the server's wording.
  for (const std::string& line : log.texts())
    if (const size_t at = line.find(mark); at != std::string::npos) logged = line.substr(at + mark.size());
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.find(" - "), std::string::npos) << logged;
  EXPECT_EQ(Message(), (std::vector<std::string>{"Error", logged, "Ok"}));
  EXPECT_FALSE(popup->IsSavingDataToCloud());
  EXPECT_EQ(popup->LastSaveTimeLocal(), "N/A") << "nothing was saved";
}

TEST_F(CloudSaveScreensTest, RecoveringAnOlderCopyAsksFirstAndOnlyYesReplacesTheRows) {
  LinkEmail();
  CloudSavePopup* saver = OpenCloudSave();
  ASSERT_NE(saver, nullptr);
  // The marker tells the two sets of rows apart: it is "cloud" when the copy is uploaded and
  // "device" afterwards, so its value shows whose rows the database holds.
  Row("marker", "cloud");
  Play(2);
  SaveThroughPopup(*saver);
  layer->Hide("cloud_save_popup");
  Row("marker", "device");
  Play(5);  // the device is ahead of its cloud copy

  FirebaseRecoverPopup* popup = OpenRecover();
  ASSERT_NE(popup, nullptr);
  const ButtonState idle{true, true, false};
  EXPECT_EQ(Button(*popup), idle);
  popup->StartRecover();
  EXPECT_EQ(Button(*popup), (ButtonState{false, false, true})) << "while the question is open";
  EXPECT_EQ(Answer(false), "Recover Old Data");
  EXPECT_EQ(Button(*popup), idle) << "no gives the button back";
  // Nothing is downloaded before the player agrees.
  EXPECT_EQ(cloud->CallCount("storage/get"), 0);

  // Yes downloads; declining the restart keeps every row of the device.
  const DatabaseItems before = Database().GetAll();
  popup->StartRecover();
  EXPECT_EQ(Answer(true), "Recover Old Data");
  // The second question opens only after the download, and Answer waits for it. The rows are
  // replaced on this answer, not on the download.
  EXPECT_EQ(Answer(false), "Recover Successful");
  EXPECT_EQ(cloud->CallCount("storage/get"), 1);
  EXPECT_EQ(popup->ProgressText(), "");
  EXPECT_EQ(Button(*popup), idle);
  EXPECT_EQ(RowValue("marker"), "device");
  EXPECT_EQ(Database().GetAll().size(), before.size());
  EXPECT_EQ(reloads, 0);

  // Yes to both: the cloud's rows, then the restart.
  popup->StartRecover();
  EXPECT_EQ(Answer(true), "Recover Old Data");
  EXPECT_EQ(Answer(true), "Recover Successful");
  // The restart comes after the answer, so it is waited for; exactly one is expected, as the two
  // earlier rounds made none.
  ASSERT_TRUE(Until([&] { return reloads == 1; }));
  EXPECT_EQ(RowValue("marker"), "cloud");
}

TEST_F(CloudSaveScreensTest, AnyOtherRefusalFliesTheCannotRecoverTextAndTheProgressIsAWholePercent) {
  FirebaseRecoverPopup* popup = OpenRecover();
  ASSERT_NE(popup, nullptr);
  // This account has never saved, so the refusal is a missing record and not an older copy. Only
  // the older copy leads to a question.
  ASSERT_EQ(sync->CanDownloadDataFromCloud(false), FirebaseSaveSyncError::NotAuthorizedToDownloadMetadataNotFound);
  popup->StartRecover();
  // No frame has run since the call, so the text must fly within StartRecover itself.
  ASSERT_EQ(flown.size(), 1u);
  auto* text = dynamic_cast<TextFlyingObjectData*>(flown[0].get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, UIHelper::Translate("UI/general/floating_text/cannot_recover"));
  EXPECT_EQ(Button(*popup), (ButtonState{true, true, false}));
  EXPECT_FALSE(layer->IsActive("confirmation_popup"));

  const struct {
    int64_t transferred;
    int64_t total;
    const char* shown;
  } reports[] = {{1024, 2048, "[50%]"}, {500, 900, "[0%]"}, {2048, 2048, "[100%]"}};
  for (const auto& r : reports) {
    popup->HandleOnProgress(r.transferred, r.total);
    EXPECT_EQ(popup->ProgressText(), r.shown) << r.transferred << " of " << r.total;
  }
}

// The wait before the next periodic save over the cloud save alone, whose
// hooks never ran: no periodic try has been made yet.
class NextSaveTest : public cloud_testing::SaveSyncTest {};

TEST_F(NextSaveTest, TheWaitCountsFromTheLaterOfTheLastTryAndTheLastSave) {
  StartLinked();
  SetLocalIndex(5);
  LoadMetadata();
  // Reads the clock on each call, so moving the manual clock below changes the result.
  const auto shown = [&] { return CloudSavePopup::SecondsUntilNextSaveText(*sync, services->time->UtcNow()); };
  EXPECT_EQ(shown(), "0") << "no periodic try and no save yet";
  sync->SetIsSavingDataToCloud(true);
  EXPECT_EQ(shown(), "Saving...") << "a running upload refuses a forced one, and shows as running";
  sync->SetIsSavingDataToCloud(false);

  // Index 3 in the cloud is behind the device's 5, so a forced save stays allowed and a wait is
  // shown.
  Cloud(Meta("3"));
  const DateTime saved = *sync->LastSaveTimeUtc();
  // Puts the try 150 seconds after the save, so that the two starting points give different waits.
  engine().wallClock().SetManual(saved.AddSeconds(150).ToUnixSeconds());
  sync->PeriodicSave();  // too soon after the save to upload, but a try
  ASSERT_TRUE(sync->LastPeriodicSaveTryTimeUtc().has_value());
  const struct {
    double secondsAfterSave;
    // The interval is 600 seconds and the try was at 150, so the wait ends at 750: 250 leaves 500,
    // 700 leaves 50 and 900 is past it, giving 0. Counted from the save, 250 would leave 350. At
    // -60 the clock is before both times and the sum would be 810, but the wait is held at the
    // full 600.
    const char* shown;
  } cases[] = {{250, "500"}, {150, "600"}, {700, "50"}, {900, "0"}, {-60, "600"}};
  for (const auto& c : cases) {
    engine().wallClock().SetManual(saved.AddSeconds(c.secondsAfterSave).ToUnixSeconds());
    EXPECT_EQ(shown(), c.shown) << c.secondsAfterSave << " s after the save";
  }

  // Index 1 is now behind the cloud's 3, so a forced save is refused and no wait applies.
  SetLocalIndex(1);  // the cloud copy holds more progress
  EXPECT_EQ(shown(), "N/A");
}

}  // namespace
