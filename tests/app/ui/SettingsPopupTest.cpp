// The settings popup as the game runs it: both composition roots over the
// platform's stand-in, the analytics collector and the attribution server on
// loopback, the UI scene from its file, and a second language beside English.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CollectorEvents.h"
#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IAudioService.h"
#include "framework/services/IUserService.h"
#include "framework/services/StartupEvents.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/analytics/EventSdkClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Share.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/signin/GamesPlatform.h"
#include "platform/signin/server/PlatformServer.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "save/SaveService.h"
#include "save/persistence/CorePersistenceService.h"
#include "screens/SceneTypes.h"
#include "screens/panels/CurrencyPanel.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/SettingsPopup.h"
#include "services/SdkTestSupport.h"
#include "services/accounts/cloud_save/SaveSyncService.h"
#include "services/accounts/cloud_save/SaveSyncServiceGooglePlay.h"
#include "services/accounts/social/GooglePlaySaveService.h"
#include "services/accounts/social/SocialAuthService.h"
#include "services/accounts/social/SocialSaveService.h"
#include "services/engagement/ab_tests/CrmService.h"
#include "services/engagement/ab_tests/ParticipantAbtest.h"
#include "services/engagement/notifications/GameNotificationsManager.h"
#include "services/engagement/notifications/INotification.h"
#include "support/LocalServer.h"
#include "ui/animation/AnimatedToggle.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/meta/SettingsMetaScreenPage.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

using Sync = SaveSyncServiceGooglePlay;

// Spanish texts for what the popup writes itself.
constexpr const char* kSpanish = R"({
  "UI/settings/version": "Versión", "UI/settings/build_number": "Compilación", "UI/settings/user_id": "Usuario",
  "UI/settings/cloud_save_connected": "Guardado en {0}", "UI/settings/cloud_save_wrong_account": "Otra cuenta de {0}",
  "UI/settings/cloud_save_not_connected": "Entra con {0}", "UI/settings/last_sync": "Última: {0}",
  "UI/settings/pending_sync": "Sin sincronizar"})";

// Fixture that runs the whole game against three loopback servers. SetUp points the services and
// resources at folders of the test's own. A case then calls StartGame, which loads the UI scene
// and finds the popup. CompleteStartup attaches the switches and starts the sign-in, SignedIn
// waits for the first sync date, and Open shows the popup. Cases that need earlier state, such as
// a save from another device, pass completeStartup = false and put it in place before calling
// CompleteStartup themselves.
class SettingsPopupTest : public testing_support::ServicesTest {
 protected:
  // The order matters here: the resource folder and services.json must exist before
  // LocalServices::Configure is given the file, and all of it must be ready before a case starts
  // the services.
  void SetUp() override {
    ServicesTest::SetUp();
    loggable = Dbg::isLoggable;
    Dbg::isLoggable = true;
    platform->EnableTestHooks(true);
    UseResourcesWithSpanish();
    const std::filesystem::path services = dataDir() / "services.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Configure gets its path. The servers are fixture members and already have their
    // addresses by now.
    std::ofstream(services) << Json{{"analytics", {{"url", collector.url()}, {"sdk_key", collector.key()}}},
                                    {"attribution", {{"url", attribution.url()}, {"dev_key", attribution.key()}}},
                                    {"platform", {{"url", platform.url()}, {"api_key", platform.key()}}}}
                                   .dump();
    LocalServices::Shutdown();  // an earlier start in this process built its clients without a file
    LocalServices::Configure(services);
  }
  // Undoes SetUp and StartGame in reverse: popups first, while the UI still exists, then the game
  // root, the app root and the clients beneath them. The shortcuts, device accounts, localization
  // and log switch outlive a single test, so each is put back for the next one in the process.
  void TearDown() override {
    // The layer is still null when StartGame did not get as far as finding it, for instance after
    // a failed assertion or in a case that stopped earlier.
    if (layer != nullptr)
      for (const char* id : {"settings_popup", "generic_popup", "login_popup", "recover_popup"}) layer->Hide(id);
    RunFrames(30);
    for (auto* shortcut : {&UIViews::Popup::Settings, &UIViews::Popup::Login, &UIViews::Popup::Recover})
      shortcut->ClearShown();
    UIViews::Popup::Generic.ClearShown();
    UIViews::Panel::Currency.ClearShown();
    GameServices::Destroy();
    AppServices::Destroy();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    LocalServices::SetDeviceAccounts("", "");
    LocalizationPackage::Reset();
    Dbg::isLoggable = loggable;
    ServicesTest::TearDown();
  }

  // The shipped resources seen through a folder whose languages add Spanish
  // and whose deployment settings a case may change.
  void UseResourcesWithSpanish() {
    // The shipped root has to be read before SetRoot replaces it below, since the links and copies
    // are made from it.
    const std::filesystem::path shipped = engine().resources().root();
    overlay = dataDir() / "resources";
    std::filesystem::create_directories(overlay / "Localization");
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
      const std::string name = entry.path().filename().string();
      // These two are left out because the overlay gets its own versions. Linking
      // DeploymentSettings.json would make WriteDeployment write through the link into the shipped
      // file.
      if (name != "Localization" && name != "DeploymentSettings.json")
        std::filesystem::create_symlink(entry.path(), overlay / name);
    }
    deployment = Json::parse(std::ifstream(shipped / "DeploymentSettings.json"));
    WriteDeployment(deployment);
    std::filesystem::create_symlink(shipped / "Localization" / "English.json",
                                    overlay / "Localization" / "English.json");
    // The order of this list gives the language button indexes the cases use: 0 is English and 1
    // is Spanish.
    std::ofstream(overlay / "Localization" / "Languages.json")
        << R"([{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"}])";
    std::ofstream(overlay / "Localization" / "Spanish.json") << kSpanish;
    // The root changes before the resets that follow, so that localization and settings are read
    // again from the overlay and not kept from the shipped folder.
    engine().resources().SetRoot(overlay);
    LocalizationPackage::Reset();
    // Fixes the locale so that the cases start in English whatever machine they run on; they
    // expect English texts until they press a language button.
    LocalizationPackage::SetDeviceLocale("en_US.UTF-8");
    ResetSettings();
  }
  // Replaces the whole file, and closes it before returning. Cases call this with the game
  // running, and the next link opened already follows the new content, so no restart or settings
  // reset is needed after it.
  void WriteDeployment(const Json& settings) {
    std::ofstream(overlay / "DeploymentSettings.json", std::ios::trunc) << settings.dump();
  }

  // The game over the stand-ins, the device's platform account `account`
  // (none: the player is not signed in); the popup frame exists before the
  // start-up completes, as the UI scene makes it.
  void StartGame(const std::string& account = "ada", bool completeStartup = true) {
    StartServices(account);
    format = InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    // Borrowed pointers: the UI module owns the layer, and the popup is found in it. TearDown
    // therefore uses the layer before it destroys the services.
    layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
    popup = dynamic_cast<SettingsPopup*>(layer->Find("settings_popup"));
    ASSERT_NE(popup, nullptr) << "created with the UI";
    sync = AppServices::SocialSave()->GetSaveSyncService();
    ASSERT_NE(sync, nullptr);
    if (completeStartup) CompleteStartup();
  }
  // Starts the services without the UI scene, which is enough for a case that just prepares stored
  // data. The app root comes up before the game root, and the device account is chosen before
  // either.
  void StartServices(const std::string& account = "ada") {
    LocalServices::SetDeviceAccounts(account, "");
    ScriptFunctionTable::RegisterAll();
    AppServices::Initialize();
    RunFrames(2);
    GameServices::Initialize();
    GameServices::Save()->SetGameLaunched(true);
    // The contexts are one shared instance, so stats and level may already be there when a case
    // starts the services twice. They are filled in just when absent, which keeps what the earlier
    // start left.
    if (!contexts.meta().hasStats()) contexts.meta().SetStats(StatsDataExtensions::NewStatsData());
    if (!contexts.meta().hasPlayerLevel()) contexts.meta().SetPlayerLevel(3);
  }
  // What the start-up sequence does as it ends: the switches attach and the
  // platform sign-in starts.
  void CompleteStartup() {
    // Until this event is raised, tapping a switch leaves its setting alone. The sign-in started
    // on the next line finishes over later frames, so a case that depends on it calls SignedIn
    // afterwards.
    StartupEvents::InitializationCompleted.Raise();
    AppServices::SocialAuth()->ContinueInitialization();
  }
  void SignedIn() {
    // The sync date serves as the sign that sign-in and the opening of the saved game are both
    // done. Cases without a platform account must not call this, because they have no sync date to
    // wait for.
    ASSERT_TRUE(Until([&] { return sync->LastSyncDate.has_value(); })) << "the saved game opens after the sign-in";
  }
  void Open() {
    UIViews::Popup::Settings.Show();
    RunFrames(30);
  }
  // Drives the engine until the condition holds or the wall-clock limit passes. The condition is
  // tested after a frame has run, so even one that is already true costs a frame. The short sleep
  // leaves the loopback servers time to answer, and the steady clock keeps the limit independent
  // of changes to the system time.
  bool Until(const std::function<bool()>& done, double seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      RunFrames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void Tap(const engine::Ref<AnimatedToggle>& toggle) {
    ASSERT_TRUE(toggle);
    // Goes through the button on the toggle's object, as a player's tap does, so a switch that is
    // not wired shows up as an unchanged setting.
    toggle->gameObject()->GetComponent<ui::Button>()->Press();
  }
  std::string Text(const char* path) {
    engine::GameObject* o = popup->gameObject()->Find(path);
    return o != nullptr ? o->GetComponent<ui::Text>()->text() : "(none)";
  }
  std::vector<std::map<std::string, std::string>> AtCollector(const std::string& name) {
    return testing_support::AtCollector(collector, name);
  }
  // A save of this account made on another device, played longer than this one.
  void SaveFromAnotherDevice(int64_t playedSeconds) {
    // Uses a platform client of its own, signed in with the account StartServices set for the
    // device. The save thus reaches the server under the same account without going through the
    // game's own sync. Call it between StartGame and CompleteStartup, so that the game's sign-in
    // finds the save there.
    signin::GamesPlatform other;
    bool authenticated = false;
    other.Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(Until([&] { return authenticated; }));
    GooglePlaySaveService saves;
    saves.OnInit();
    saves.SetSavedGameClient(&other.SavedGame());
    int written = 0;
    saves.OnSaveDataCompleted += Event<>::Handler::From([&] { ++written; });
    saves.SaveGame(Sync::DefaultSaveDataFileName, "{}", std::chrono::seconds(playedSeconds), true);
    // The write completes asynchronously and its handler refers to a local counter, so the
    // function waits for it before the save service and the client go out of scope.
    ASSERT_TRUE(Until([&] { return written == 1; }));
    saves.OnDestroy();
  }
  bool ShowsGeneric() { return layer->IsActive("generic_popup"); }
  // An empty list stands for a popup that does not exist, one without properties and one without
  // buttons alike.
  std::vector<std::string> GenericButtons() {
    auto* generic = dynamic_cast<GenericPopup*>(layer->Find("generic_popup"));
    std::vector<std::string> texts;
    if (generic == nullptr || !generic->CurrentProperties() || !generic->CurrentProperties()->buttons) return texts;
    for (const auto& button : *generic->CurrentProperties()->buttons) texts.push_back(button.text);
    return texts;
  }
  // Does what a tap on the button leads to: runs its action, then closes the popup if the button
  // asks for that. The popup must be showing and the index must be in range, so callers wait for
  // ShowsGeneric first.
  void PressGeneric(size_t index) {
    auto* generic = dynamic_cast<GenericPopup*>(layer->Find("generic_popup"));
    ASSERT_NE(generic, nullptr);
    const auto& button = (*generic->CurrentProperties()->buttons)[index];
    button.action();
    if (button.closePopup) layer->Hide("generic_popup");
    RunFrames(30);
  }
  std::string PassedFlag() {
    // Read from the server's own copy of ada's saved games, not from the game's client, so it
    // proves that the flag was really stored. An entry that was not written gives an empty string.
    return platform->SavedGame("ada", Sync::IsPassedToNewSystemKey).value("description", std::string());
  }

  // The servers are members, so they outlive TearDown, and the clients are shut down while the
  // servers can still answer.
  LocalServer<local_services::AnalyticsCollector> collector;
  LocalServer<local_services::AttributionServer> attribution;
  LocalServer<signin_server::PlatformServer> platform;
  std::shared_ptr<engine::SceneFormat> format;
  Contexts& contexts = Contexts::sharedInstance();
  UIPopupLayer* layer = nullptr;
  SettingsPopup* popup = nullptr;
  SaveSyncService* sync = nullptr;
  std::filesystem::path overlay;
  // The shipped settings as parsed. Cases compare opened addresses with it and change copies of
  // it, so it stays the reference throughout a test.
  Json deployment;
  bool loggable = false;
};

TEST_F(SettingsPopupTest, SwitchesShowTheirSettingsAndChangeThemOnlyWhenTapped) {
  StartGame("ada", /*completeStartup=*/false);
  INotification* notifications = AppServices::Notification();
  IAudioService* audio = AppServices::Audio();
  int performanceChanges = 0;
  // The handler is kept in a variable because the same one must be unsubscribed at the end: it
  // refers to a local counter, while the event outlives the test.
  const auto counter = Event<StatsData*>::Handler::From([&](StatsData*) { ++performanceChanges; });
  StatsDataExtensions::OnPerformanceModeChanged.Subscribe(counter);
  // Looks the stats up anew at each call, since ReplaceStats swaps the component's data during the
  // test.
  const auto stats = [&]() -> const StatsData& { return contexts.meta().stats().data; };

  StatsData stored = stats();
  // Set before the popup opens, so a switch that merely starts at off would fail the first check.
  // The switch shows this flag directly: on means that confirmations are disabled.
  stored.disableConfirmationPopup = true;
  contexts.meta().ReplaceStats(stored);
  Open();
  EXPECT_TRUE(popup->toggles.confirmationToggle->IsOn()) << "each switch starts at its source";
  EXPECT_EQ(popup->toggles.soundEffectsToggle->IsOn(), audio->IsEffectsEnabled());
  EXPECT_EQ(popup->toggles.notificationToggle->IsOn(), notifications->isNotificationsEnable());
  EXPECT_FALSE(popup->toggles.performanceModeToggle->IsOn());
  EXPECT_TRUE(stats().disableConfirmationPopup) << "showing a flag changes none";
  EXPECT_EQ(performanceChanges, 0);
  EXPECT_FALSE(popup->hapticContainer->activeSelf());

  Tap(popup->toggles.confirmationToggle);
  Tap(popup->toggles.performanceModeToggle);
  EXPECT_TRUE(stats().disableConfirmationPopup) << "before start-up completed the switches are not wired";
  EXPECT_FALSE(StatsDataExtensions::IsPerformanceModeEnabled(stats()));
  EXPECT_FALSE(popup->SwitchesAttached());

  layer->Hide("settings_popup");
  RunFrames(30);
  CompleteStartup();
  Open();
  // Sampled before the taps, so the expectations below speak of the opposite of the starting value
  // and do not depend on the default.
  const bool effects = audio->IsEffectsEnabled();
  // The rows run in order on one popup, each building on the last. The confirmation flag goes from
  // true to false and back, while performance mode stays on and effects stay flipped through the
  // haptics row, which checks that they did not move.
  const struct {
    const char* name;
    std::function<void()> tap;
    std::function<bool()> holds;
  } cases[] = {
      {"confirmations flip", [&] { Tap(popup->toggles.confirmationToggle); },
       [&] { return !stats().disableConfirmationPopup; }},
      {"and flip back", [&] { Tap(popup->toggles.confirmationToggle); },
       [&] { return stats().disableConfirmationPopup; }},
      {"performance mode on", [&] { Tap(popup->toggles.performanceModeToggle); },
       [&] { return StatsDataExtensions::IsPerformanceModeEnabled(stats()) && performanceChanges == 1; }},
      {"effects", [&] { Tap(popup->toggles.soundEffectsToggle); },
       [&] { return audio->IsEffectsEnabled() == !effects; }},
      {"haptics change nothing", [&] { Tap(popup->toggles.hapticToggle); },
       [&] { return !popup->hapticContainer->activeSelf() && audio->IsEffectsEnabled() == !effects; }},
  };
  for (const auto& c : cases) {
    c.tap();
    RunFrames(2);
    EXPECT_TRUE(c.holds()) << c.name;
  }
  // The confirmation taps change the same stats record, so this also shows that they do not raise
  // the performance event.
  EXPECT_EQ(performanceChanges, 1) << "the change event fires once";

  // Turning notifications off cancels what was scheduled.
  ASSERT_TRUE(notifications->isNotificationsEnable());
  const auto pending = [&] { return notifications->GetNotificationManager()->Platform()->hasPending(); };
  // Due in an hour, far beyond the length of the test, so it cannot leave the pending list by
  // being delivered. If it is gone, the switch removed it.
  notifications->SendNotification("Crops", "Ready", LevelRecord::UtcNow().AddSeconds(3600), std::nullopt, false, "", "",
                                  "");
  ASSERT_TRUE(pending());
  Tap(popup->toggles.notificationToggle);
  EXPECT_FALSE(notifications->isNotificationsEnable());
  EXPECT_FALSE(pending()) << "what was scheduled is cancelled";
  StatsDataExtensions::OnPerformanceModeChanged.Unsubscribe(counter);
}

TEST_F(SettingsPopupTest, TheReadoutShowsStoredTestsFromTheEleventhTap) {
  // What an earlier run stored: one test with a variant, one the player was held out of.
  ParticipationMap tests;
  ParticipantAbtest spawn;
  spawn.abtest.Key = "spawn-test";
  spawn.variant.emplace();
  spawn.variant->Key = "fast";
  tests.Put("spawn-test", spawn);
  // No variant is set, which is how being held out is stored. The test is still loaded, so two
  // tests are counted below, but the readout lists just the one with a variant.
  ParticipantAbtest heldOut;
  heldOut.abtest.Key = "shop-test";
  tests.Put("shop-test", heldOut);
  StartServices();
  AppServices::CorePersistenceService()->SetValue(CrmService::CRM_PERSISTENCE, tests.ToJson());
  // Written out explicitly before both roots are destroyed, so that the second start has to read
  // the tests from storage and not from memory.
  AppServices::CorePersistenceService()->Save(true);
  GameServices::Destroy();
  AppServices::Destroy();
  StartGame();  // a later run reads them back
  ASSERT_EQ(AppServices::CrmService()->GetTests().size(), 2u);
  Open();
  EXPECT_FALSE(popup->secretInfoContainer->activeSelf());
  // kSecretTaps is the number of taps that still show nothing. With ten, the loop makes taps 1 to
  // 10 and the call after it is the eleventh, which opens the readout.
  for (int tap = 1; tap <= SettingsPopup::kSecretTaps; ++tap) popup->ShowSecretInfo();
  EXPECT_FALSE(popup->secretInfoContainer->activeSelf()) << "ten taps show nothing";
  EXPECT_EQ(popup->abTestInfo->text(), "");
  popup->ShowSecretInfo();
  EXPECT_TRUE(popup->secretInfoContainer->activeSelf());
  EXPECT_EQ(popup->abTestInfo->text(), R"({"spawn-test":"fast"})");
}

TEST_F(SettingsPopupTest, AManualSyncWaitsFiveSecondsFromCreationAndFromTheLastOne) {
  StartGame();
  Open();
  int syncs = 0;
  // Each manual sync lets the next write go at once: the timer is full again.
  const auto press = [&] {
    // Zeroing the timer makes the outcome readable: a refused press leaves it at 0, while an
    // accepted one refills it to AutoSaveDuration. No frame runs between the press and the
    // comparison, so the timer cannot count down in between.
    sync->Timer = 0;
    popup->ForceSync();
    if (sync->Timer == SaveSyncConstants::AutoSaveDuration) ++syncs;
  };
  press();
  EXPECT_EQ(syncs, 0) << "within five seconds of the frame's creation";
  // At 60 frames a second, 360 frames pass the five-second wait, so the next press counts. The 60
  // frames after it are one second, so the third press is refused and the count stays at 1.
  RunFrames(6 * 60);  // the engine's clock: six seconds
  press();
  RunFrames(60);
  press();
  EXPECT_EQ(syncs, 1) << "two presses a second apart sync once";
}

TEST_F(SettingsPopupTest, TheLoginDotFollowsTheLevelAndTheFirstOpeningOfTheLoginPopup) {
  StartGame();
  UIViews::Panel::Currency.Show();
  RunFrames(30);
  auto* panel =
      dynamic_cast<CurrencyPanel*>(UIManager::GetModule<UIControlModule>()->panelLayer->Find("currency_panel"));
  ASSERT_NE(panel, nullptr);
  // The dot needs level 10 or more and a login popup that has not been opened yet. Level 9 is just
  // below the limit, level 10 is on it, and level 12 with the popup already opened shows no dot.
  const struct {
    int32_t level;
    bool opened;
    bool dot;
  } cases[] = {{9, false, false}, {10, false, true}, {12, true, false}};
  for (const auto& c : cases) {
    StatsData stats = contexts.meta().stats().data;
    stats.openedLoginPopup = c.opened;
    contexts.meta().ReplaceStats(stats);
    contexts.meta().ReplacePlayerLevel(c.level);
    // The panel is hidden and shown again after the change, as the popup is, so both take up the
    // new level and flag before they are compared.
    UIViews::Panel::Currency.Hide();
    RunFrames(30);
    UIViews::Panel::Currency.Show();
    Open();
    EXPECT_EQ(popup->LoginPopupNotification(), c.dot) << c.level;
    EXPECT_EQ(panel->LoginPopupNotification(), c.dot) << "the panel agrees at " << c.level;
    layer->Hide("settings_popup");
    RunFrames(30);
  }
}

TEST_F(SettingsPopupTest, TheAccountAreaTellsTheSignInAndTheLastSyncInTheCurrentLanguage) {
  StartGame("");
  Open();
  EXPECT_FALSE(popup->IsSocialConnected());
  EXPECT_EQ(popup->SocialNotConnectedText(), "Sign in with Google Play to save your progress");
  EXPECT_EQ(popup->LastSyncDate(), "") << "only the sync events and a language change write it";
  const std::string id = AppServices::UserService()->GetUserId();
  EXPECT_EQ(popup->buildInfo->text(), "Version: 0.1.0 Build Number: 1\nUser Id: " + id);

  popup->OnLanguageButton(1);
  EXPECT_EQ(GameServices::Localization()->GetLanguage(), "Spanish");
  EXPECT_EQ(popup->SocialNotConnectedText(), "Entra con Google Play");
  EXPECT_EQ(popup->LastSyncDate(), "Sin sincronizar") << "no sync date: pending";
  EXPECT_EQ(popup->buildInfo->text(), "Versión: 0.1.0 Compilación: 1\nUsuario: " + id);
  // The same English popup had an empty sync line when it opened. Now it has a text, because the
  // language change wrote it.
  popup->OnLanguageButton(0);
  EXPECT_EQ(popup->LastSyncDate(), "Not synced yet");
}

TEST_F(SettingsPopupTest, WithoutTheCoreSettingsTheBuildLineStaysEmpty) {
  // Removes the link in the overlay; std::filesystem::remove does not follow it, so the shipped
  // file stays. The reset after it drops settings that were already loaded, and both come before
  // the game starts.
  std::filesystem::remove(overlay / "VelkCoreSettings.json");
  ResetSettings();
  StartGame("");
  Open();
  EXPECT_EQ(popup->buildInfo->text(), "");
  popup->OnLanguageButton(1);
  EXPECT_EQ(popup->buildInfo->text(), "") << "nor does a language change write it";
}

TEST_F(SettingsPopupTest, ASaveOfAnotherPlatformAccountIsToldAsTheWrongAccount) {
  StartGame("ada", false);
  // Stored before the sign-in, so that when ada signs in, the save already names another account.
  // The popup then reports both a connection and an account switch.
  AppServices::CorePersistenceService()->SetValue(Sync::GoogleIdKey, Json("someone-else"));
  CompleteStartup();
  Open();
  // The popup is already open here, so the texts below must have been updated by the sign-in and
  // sync while it was showing.
  SignedIn();
  EXPECT_TRUE(popup->IsSocialConnected());
  EXPECT_TRUE(popup->IsAccountSwitch());
  EXPECT_EQ(popup->SocialConnectedText(), "This progress belongs to another Google Play account");
  // Compares just the start of the text, up to the first digits of the year, since the rest
  // depends on when the test runs.
  EXPECT_EQ(popup->LastSyncDate().rfind("Last sync: 20", 0), 0u) << popup->LastSyncDate();
}

struct ProgressionCase {
  const char* name;
  bool savedElsewhere;  // a longer save of this account exists: there is something to recover
  bool passed;          // the player already passed to the new save system
  bool asks;
};

// Covers which popup the save progression button opens. The question about the old save appears
// when there is a save to recover and the player has not passed to the new system; otherwise the
// login popup opens.
class SaveProgression : public SettingsPopupTest, public testing::WithParamInterface<ProgressionCase> {};

TEST_P(SaveProgression, OpensTheLoginOrAsksAboutTheOldSave) {
  const ProgressionCase& c = GetParam();
  StartGame("ada", /*completeStartup=*/false);
  if (c.savedElsewhere) SaveFromAnotherDevice(300);
  CompleteStartup();
  SignedIn();
  if (c.passed) {
    // The flag is stored on the platform and the callback comes later, so the case waits for it
    // before opening the popup. The callback refers to a local variable, another reason not to go
    // on early.
    bool set = false;
    sync->SetIsPassedToNewSystem(
        true, [&] { set = true; }, nullptr);
    ASSERT_TRUE(Until([&] { return set; }));
  }
  Open();
  // Passing to the new system does not change this: in that case the save still counts as
  // recoverable, and it is the flag that leads to the login popup.
  EXPECT_EQ(popup->IsRecoverable(), c.savedElsewhere);
  popup->OpenSaveProgressionPopup();
  // Waits for either popup, so a wrong choice fails at once in the checks below and does not run
  // into the time limit.
  ASSERT_TRUE(Until([&] { return ShowsGeneric() || layer->IsActive("login_popup"); }));
  EXPECT_EQ(ShowsGeneric(), c.asks);
  EXPECT_EQ(layer->IsActive("login_popup"), !c.asks);
  if (!c.asks) return;
  EXPECT_EQ(GenericButtons(), (std::vector<std::string>{"Yes", "No"}));
}

INSTANTIATE_TEST_SUITE_P(States, SaveProgression,
                         testing::Values(ProgressionCase{"NothingToRecover", false, false, false},
                                         ProgressionCase{"PassedToTheNewSystem", true, true, false},
                                         ProgressionCase{"AnOldSaveToRecover", true, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct AnswerCase {
  const char* name;
  size_t button;    // 0 "yes", 1 "no"
  bool writeFails;  // the platform refuses to store the flag
  bool recovers;
};

// Covers what follows each answer. Yes and No both store the flag that ends the old system; the
// recover popup opens after Yes, and then only if the write succeeded.
class OldSaveAnswer : public SettingsPopupTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(OldSaveAnswer, EndsTheOldSystemAndOnlyYesRecovers) {
  const AnswerCase& c = GetParam();
  StartGame("ada", /*completeStartup=*/false);
  SaveFromAnotherDevice(300);
  CompleteStartup();
  SignedIn();
  Open();
  popup->OpenSaveProgressionPopup();
  ASSERT_TRUE(Until([&] { return ShowsGeneric(); }));
  // Armed right before the answer, because saving from the other device also writes to the
  // platform and could otherwise use up the failure.
  if (c.writeFails) platform->FailNext("saved/commit");
  PressGeneric(c.button);
  const char* line = c.writeFails
                         ? "Failed to set user passed to new system."
                         : "User successfully passed to new system and won't be able to recover old data anymore.";
  // The log line marks the end of the request. Reading the flag or the popups earlier could see
  // the state before the platform answered.
  ASSERT_TRUE(Until([&] { return log.Contains(line); }));
  RunFrames(30);
  EXPECT_EQ(PassedFlag(), c.writeFails ? "" : "True") << "the platform holds the flag";
  EXPECT_EQ(layer->IsActive("recover_popup"), c.recovers);
  EXPECT_FALSE(ShowsGeneric()) << "a failure shows the player nothing";
}

INSTANTIATE_TEST_SUITE_P(Answers, OldSaveAnswer,
                         testing::Values(AnswerCase{"Yes", 0, false, true}, AnswerCase{"No", 1, false, false},
                                         AnswerCase{"YesWhenTheWriteFails", 0, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsPopupTest, LinksOpenTheDeploymentsWebPagesAndTellTheClick) {
  StartGame();
  Open();
  const std::string id = AppServices::UserService()->GetUserId();
  popup->OpenSupport();
  EXPECT_EQ(engine().application().lastOpenedUrl, deployment["supportLink"].get<std::string>() + "?userId=" + id);
  popup->OpenFaq();
  EXPECT_EQ(engine().application().lastOpenedUrl, deployment["faqLink"].get<std::string>());
  popup->OpenDiscord();
  EXPECT_EQ(engine().application().lastOpenedUrl, deployment["discordLink"].get<std::string>());
  popup->OnSupport();
  EXPECT_EQ(engine().application().lastOpenedUrl, deployment["oldSupportLink"].get<std::string>());
  std::vector<std::string> types;
  for (const auto& click : AtCollector("ui_click")) types.push_back(click.at("type"));
  // Four links were opened but three clicks are expected: OnSupport opens the old support address
  // without reporting one. The comparison also fixes their order.
  EXPECT_EQ(types, (std::vector<std::string>{"support", "faq", "discord"}));

  popup->CopyUserId();
  EXPECT_EQ(engine::ClipboardText(engine()), id);

  // An address that is missing or no web page opens nothing, with one error line.
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "isles.example/faq"}) {
    SCOPED_TRACE(bad);
    Json settings = deployment;
    // The empty entry stands for a missing key, so the setting is erased and not written as an
    // empty text.
    if (*bad == '\0')
      settings.erase("faqLink");
    else
      settings["faqLink"] = bad;
    WriteDeployment(settings);
    engine().application().lastOpenedUrl.clear();
    // The log keeps the lines of earlier rounds, so each round compares with the count taken just
    // before its click and expects exactly one more.
    const size_t errors = log.Count("\"faqLink\"");
    popup->OpenFaq();
    EXPECT_EQ(engine().application().lastOpenedUrl, "");
    EXPECT_EQ(log.Count("\"faqLink\""), errors + 1);
  }
}

TEST_F(SettingsPopupTest, TheMetaScreensPageOpensTheSameDeploymentAddresses) {
  StartGame();
  // The page is put on a bare object, since its links need no scene. Its OnSupport opens
  // supportLink without a user id, unlike the popup's method of the same name, which opens
  // oldSupportLink.
  auto* page = engine::GameObject::Create("SettingsPage")->AddComponent<SettingsMetaScreenPage>();
  page->OnSupport();
  EXPECT_EQ(engine().application().lastOpenedUrl, deployment["supportLink"].get<std::string>());
  page->OpenDiscord();
  EXPECT_EQ(engine().application().lastOpenedUrl, deployment["discordLink"].get<std::string>());
  Json settings = deployment;
  settings["discordLink"] = "ftp://isles.example/community";
  WriteDeployment(settings);
  engine().application().lastOpenedUrl.clear();
  page->OpenDiscord();
  EXPECT_EQ(engine().application().lastOpenedUrl, "");
  EXPECT_EQ(log.Count("\"discordLink\""), 1u);
}

TEST_F(SettingsPopupTest, TheSupportAddressCarriesTheUserIdEscaped) {
  StartGame();
  // Each character here would break or alter the query if left as it is; an & would end the userId
  // value early. The space becomes %20, & becomes %26, = becomes %3D, / becomes %2F, and é is
  // escaped as its two UTF-8 bytes, %C3%A9.
  AppServices::UserService()->SetUserId("a b&c=d/é");
  Open();
  popup->OpenSupport();
  EXPECT_EQ(engine().application().lastOpenedUrl,
            deployment["supportLink"].get<std::string>() + "?userId=a%20b%26c%3Dd%2F%C3%A9");
}

}  // namespace
