// The platform's saved game recovered from the game's own popups: another
// device of the same player left a saved game ahead of this install on the
// platform stand-in, and this install, signed in to the platform, offers it,
// reads it and shows what the check decided.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/signin/Device.h"
#include "platform/signin/GamesPlatform.h"
#include "platform/signin/server/PlatformServer.h"
#include "platform/ui/Selectable.h"
#include "save/database/DatabaseService.h"
#include "screens/SceneTypes.h"
#include "screens/popups/RecoverPopup.h"
#include "screens/popups/RecoverResultPopup.h"
#include "services/SdkTestSupport.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "services/accounts/cloud_save/SaveSyncService.h"
#include "services/accounts/cloud_save/SaveSyncUtils.h"
#include "services/accounts/social/SocialAuthService.h"
#include "services/accounts/social/SocialSaveService.h"
#include "support/LocalServer.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

class PlatformRecoverGameTest : public testing_support::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Dbg::isLoggable = true;
    platform->EnableTestHooks(true);
    signin::GamesPlatform::Reset();
  }
  void TearDown() override {
    // The layer is null when StartGame() never ran or stopped early. Both popups are hidden
    // because a case may end with either one up, and the frames that follow let them close while
    // the services still exist.
    if (layer != nullptr)
      for (const char* id : {"recover_popup", "recover_result_popup"}) layer->Hide(id);
    RunFrames(30);
    UIViews::Popup::Recover.ClearShown();
    UIViews::Popup::RecoverResult.ClearShown();
    // The locator is null when a case ended before the services were started. They are destroyed
    // in the reverse of their starting order, game services before app services.
    if (AppServices::GetLocator() != nullptr) {
      GameServices::Destroy();
      AppServices::Destroy();
    }
    engine().scenes().DestroyAll();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    LocalServices::SetDeviceAccounts({}, {});
    signin::GamesPlatform::Reset();
    signin::ConfigureDevice({});
    Dbg::isLoggable = false;
    ServicesTest::TearDown();
  }

  // Another device of the same player writes the saved game: a database
  // copy of another install with 50 events of progress, 500 s played.
  signin::SavedGameMetadata LeaveSavedGameFromAnotherDevice() {
    signin::DeviceSettings device;
    device.url = platform.url();
    device.key = platform.key();
    device.poster = main.poster();
    // The same account that StartGame() gives this install, so both devices look at the same saved
    // game.
    device.platformAccount = "ada";
    device.socialAccount = "Ada Lovelace";
    device.timeoutSeconds = 5;
    signin::ConfigureDevice(device);
    other.Activate();
    bool authenticated = false;
    // The callbacks write to locals by reference, so each step is waited for before the next uses
    // its result. A refused sign-in leaves the flag false and shows up as a wait that runs out.
    other.Authenticate([&](bool ok) { authenticated = ok; });
    EXPECT_TRUE(Drain([&] { return authenticated; }));
    std::optional<signin::SavedGameMetadata> opened;
    // The commit below takes the metadata that this opening delivers, so the saved game has to be
    // opened first even though nothing is read from it.
    other.SavedGame().OpenWithAutomaticConflictResolution(
        "GameSave", signin::DataSource::ReadNetworkOnly, signin::ConflictResolutionStrategy::UseLongestPlaytime,
        [&](signin::SavedGameRequestStatus, const signin::SavedGameMetadata& m) { opened = m; });
    EXPECT_TRUE(Drain([&] { return opened.has_value(); }));
    DatabaseItems copy;
    SaveSyncUtils::SetToCorePersistence(copy, SaveSyncConstants::EventIndexKey, 50);
    SaveSyncUtils::SetToCorePersistence(copy, SaveSyncConstants::UserIdKey, "other-install");
    // A row that only this copy is given: finding it in the install's database later proves that
    // the copy was taken over.
    SaveSyncUtils::SetToPersistenceDict(copy, "marker", "from the other device");
    // The copy carries the running application's own version, so a version difference cannot be
    // what decides the check.
    SaveSyncUtils::SetToPersistenceDict(copy, SaveSyncConstants::AppVersionKey, engine().application().version);
    std::optional<signin::SavedGameMetadata> written;
    other.SavedGame().CommitUpdate(
        *opened, {500'000, "Saved game"}, SaveSyncUtils::ToBytes(copy).first,
        [&](signin::SavedGameRequestStatus, const signin::SavedGameMetadata& m) { written = m; });
    EXPECT_TRUE(Drain([&] { return written.has_value(); }));
    // If the write never answered, the failed expectation is already recorded and an empty
    // metadata is returned instead of an exception thrown.
    return written.value_or(signin::SavedGameMetadata{});
  }
  // This install starts, signed in to the platform as the same player.
  void StartGame() {
    const std::filesystem::path services = dataDir() / "services.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Configure() is given its path.
    std::ofstream(services) << Json{{"platform", {{"url", platform.url()}, {"api_key", platform.key()}}}}.dump();
    LocalServices::Shutdown();
    LocalServices::Configure(services);
    LocalServices::SetDeviceAccounts("ada", "Ada Lovelace");
    signin::GamesPlatform::Reset();
    ScriptFunctionTable::RegisterAll();
    // The order matters: app services, then game services, then the scene, and only after that the
    // lookup of the UI module whose popup layer the cases use.
    AppServices::Initialize();
    RunFrames(2);
    GameServices::Initialize();
    format = InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
    sync = AppServices::SocialSave()->GetSaveSyncService();
    // An ASSERT in a helper leaves only the helper, not the test that called it. The cases
    // therefore check `popup` themselves after StartGame() before they use it.
    ASSERT_NE(sync, nullptr);
    // The platform sign-in starts once start-up is through, as the game's own start-up does.
    AppServices::SocialAuth()->ContinueInitialization();
    ASSERT_TRUE(Frames([&] { return sync->CanRecover(); }, 600)) << "the saved game is opened after the sign-in";
    // A real reload would restart the game under the test, so the hook only counts and ignores the
    // callback it is handed.
    GameServices::GetService<SaveSyncHandlerService>()->reloadGame = [this](const std::function<void()>&) {
      ++reloads;
    };
    // Keeps the text of each floating message for the cases to compare; flying objects of other
    // kinds fail the cast and are skipped.
    UIManager::GetModule<FlyingObjectModule>()->OnFlyingObjectCreated.Subscribe(
        FlyingObjectModule::FlyingObjectEvent::Handler::From(
            [this](FlyingObjectModule*, const FlyingObjectEventArgs& args) {
              if (auto* text = dynamic_cast<TextFlyingObjectData*>(args.data.get())) flown.push_back(text->text);
            },
            this));
    // Shown only once a recover is possible, then given thirty frames before the popup is looked
    // up in the layer.
    UIViews::Popup::Recover.Show();
    RunFrames(30);
    popup = dynamic_cast<RecoverPopup*>(layer->Find("recover_popup"));
    ASSERT_NE(popup, nullptr);
  }
  bool Drain(const std::function<bool()>& done) {
    // Gives up after 20000 rounds of at least 1 ms, so no sooner than 20 s. It runs no frames, so
    // engine time stands still meanwhile.
    for (int i = 0; i < 20000; ++i) {
      main.Drain();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The game's frames, the other device's answers in between.
  bool Frames(const std::function<bool()>& done, int frames = 3000) {
    // The limit is counted in frames, not seconds. The short sleep gives the server's answers real
    // time to arrive, because frames alone could run out before them.
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames(1);
      main.Drain();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Loading() and Ready() are not opposites: each wants the button, its text and the icon all in
  // the matching state, so a popup switched halfway is neither. A wait for the end of loading is
  // therefore followed by a check of Ready().
  bool Loading() const {
    return !popup->startRecoverBtn->interactable() && !popup->startRecoverTextContainer->activeSelf() &&
           popup->loadingIcon->activeSelf();
  }
  bool Ready() const {
    return popup->startRecoverBtn->interactable() && popup->startRecoverTextContainer->activeSelf() &&
           !popup->loadingIcon->activeSelf();
  }

  LocalServer<signin_server::PlatformServer> platform;
  services_testing::MainThread main;
  signin::GamesPlatform other;
  std::shared_ptr<engine::SceneFormat> format;
  // These three pointers own nothing: the layer belongs to the UI module, the sync service to the
  // social save service and the popup to the layer. They must not be used once TearDown() has
  // destroyed the services and scenes.
  UIPopupLayer* layer = nullptr;
  SaveSyncService* sync = nullptr;
  RecoverPopup* popup = nullptr;
  std::vector<std::string> flown;
  int reloads = 0;
};

TEST_F(PlatformRecoverGameTest, TheFoundSaveIsReadWhileTheIconSpinsAndItsDecisionOffersTheRecover) {
  LeaveSavedGameFromAnotherDevice();
  StartGame();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Ready());
  popup->StartRecover();
  EXPECT_TRUE(Loading());
  // Turning lowers the rotation value, so the angle is taken before the frames run and must be
  // smaller after them.
  const float angle = popup->loadingIcon->localRotation();
  RunFrames(3);
  EXPECT_LT(popup->loadingIcon->localRotation(), angle) << "the icon turns while the read runs";
  ASSERT_TRUE(Frames([&] { return layer->IsActive("recover_result_popup"); }));
  EXPECT_TRUE(Ready()) << "the read's completion gives the button back";
  EXPECT_TRUE(flown.empty());

  auto* result = dynamic_cast<RecoverResultPopup*>(layer->Find("recover_result_popup"));
  ASSERT_NE(result, nullptr);
  RunFrames(30);
  ASSERT_TRUE(result->CurrentProperties());
  EXPECT_EQ(result->CurrentProperties()->Data.Status, RecoverStatus::UserRecover) << "no platform id bound here yet";
  EXPECT_TRUE(result->userRecoverPopup->activeSelf());
  EXPECT_FALSE(result->progressRecoverPopup->activeSelf());
  EXPECT_FALSE(result->accountSwitchPopup->activeSelf());
  result->RecoverButton();
  // Checked without running a frame: the button replaces the rows and asks for the reload within
  // the call.
  EXPECT_EQ(reloads, 1);
  auto* database = dynamic_cast<DatabaseService*>(AppServices::Persistence());
  ASSERT_NE(database, nullptr);
  const DatabaseItems& rows = database->GetAll();
  ASSERT_TRUE(rows.contains("marker"));
  // A row holds JSON text, so the string is parsed before it is compared; the raw data still has
  // its quotes.
  EXPECT_EQ(Json::parse(rows.at("marker").data), "from the other device") << "the copy replaced this install's rows";
  // The console's restart goes the recover's way.
  SaveSyncConsoleTests::ManualReLoad();
  EXPECT_EQ(reloads, 2);
}

TEST_F(PlatformRecoverGameTest, AReadThatNeverAnswersGivesTheButtonBackAfterThirtySeconds) {
  // The metadata is kept because the deletion below needs it to name the saved game.
  const signin::SavedGameMetadata left = LeaveSavedGameFromAnotherDevice();
  StartGame();
  ASSERT_NE(popup, nullptr);
  // Gone before this install reads it: the read fails, which raises nothing.
  other.SavedGame().Delete(left);
  // No callback tells when the deletion is done, so the queue is pumped for at least 300 x 2 ms =
  // 600 ms before the read starts.
  for (int i = 0; i < 300; ++i) main.Drain(), std::this_thread::sleep_for(std::chrono::milliseconds(2));
  popup->StartRecover();
  ASSERT_TRUE(Loading());
  // Measured on the engine's clock, which advances with the frames, and not on the wall clock.
  const double started = engine().time().time;
  // 60 * 40 = 2400 frames would be forty seconds at sixty frames a second, which leaves room
  // beyond the thirty that the popup waits.
  ASSERT_TRUE(Frames([&] { return !Loading(); }, 60 * 40));
  EXPECT_GE(engine().time().time - started, RecoverPopup::GiveBackSeconds);
  EXPECT_TRUE(Ready());
  // Comparing the whole list also proves that the message appeared just once.
  EXPECT_EQ(flown, std::vector<std::string>{UIHelper::Translate("UI/general/floating_text/cannot_recover")});
  EXPECT_FALSE(layer->IsActive("recover_result_popup"));
}

}  // namespace
