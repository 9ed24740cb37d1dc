// A player's progress taken back from the platform's saved game, end to end:
// the built game plays to level 6 on one install, its database becomes the
// player's saved game, and this process, the same player on an install that
// is behind, recovers it and restarts in place on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "app/cloud/GameBinary.h"
#include "app/cloud/InProcessGameFixture.h"
#include "app/reload/ReloadChain.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/utils/Json.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/signin/server/PlatformServer.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/ICorePersistenceService.h"
#include "screens/SceneTypes.h"
#include "services/accounts/cloud_save/SaveSyncServiceGooglePlay.h"
#include "services/accounts/cloud_save/SaveSyncUtils.h"
#include "services/accounts/social/SocialSaveService.h"
#include "support/LocalServer.h"
#include "ui/popups/RecoverResultPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

namespace fs = std::filesystem;

// Two installs of one player meet at a single loopback platform server: the built game runs as a
// separate process, then this process plays the install that is behind. The rows travel from the
// other install's database into a DatabaseItems value, up to the server as the saved game, and
// back through the sync's download, the recover popup and the restart. The other install has to
// finish first, because its database file is briefly placed where this install keeps its own. The
// owner and the index must be in place before the metadata is opened again, since the offer
// depends on both.
constexpr const char* kAccount = "ada";

class SaveSyncRecoverGameTest : public cloud_testing::InProcessGameTest {
 protected:
  // The services file can be written only after the base SetUp and with the server's address and
  // key at hand. The child process and the in-process game both find the platform through it.
  void SetUp() override {
    InProcessGameTest::SetUp();
    platform->EnableTestHooks(true);
    WriteServices(Json{{"platform", {{"url", platform.url()}, {"api_key", platform.key()}}}});
  }
  // The list of shown popups is static and outlives the fixture, so it is emptied once the game is
  // down.
  void TearDown() override {
    InProcessGameTest::TearDown();
    UIViews::Popup::RecoverResult.ClearShown();
  }
  // The other install: the built game, signed in to the player's platform
  // account, plays to level 6. Its database's rows.
  DatabaseItems PlayToLevelSixElsewhere() {
    const fs::path other = dataDir() / "other-install";
    const fs::path script = dataDir() / "progress.json";
    // The argument is the number of levels gained, not the level to reach: 5 more levels end at
    // the 6 checked last.
    cloud_testing::WriteConsoleScript(script, {{60, "level_up 5"}});
    // A fixed seed, clock and frame count keep the run repeatable and make the process end by
    // itself.
    const std::vector<std::string> args = {"--headless",
                                           "--seed",
                                           "3",
                                           "--clock",
                                           "2026-12-30T12:00:00Z",
                                           "--frames",
                                           "400",
                                           "--data-dir",
                                           other.string(),
                                           "--services",
                                           servicesFile().string(),
                                           "--platform-account",
                                           kAccount,
                                           "--console",
                                           "--input",
                                           script.string()};
    const fs::path output = dataDir() / "other-install.log";
    EXPECT_EQ(cloud_testing::RunGame(args, output), 0) << cloud_testing::ReadAll(output);
    // Its rows, read the way this install reads its own.
    fs::copy_file(other / DatabaseService::kFileName, dataDir() / DatabaseService::kFileName);
    DatabaseItems rows;
    {
      // The inner block destroys the service before its file is removed. The rows were assigned to
      // an outer value, so RemoveAll does not touch them.
      DatabaseService copy;
      rows = copy.GetAll();
      copy.RemoveAll();
    }
    // Without this the game started later would find the level 6 data and not be behind.
    fs::remove(dataDir() / DatabaseService::kFileName);
    return rows;
  }

  LocalServer<signin_server::PlatformServer> platform;
};

TEST_F(SaveSyncRecoverGameTest, AProgressRecoverRestartsTheGameOnTheSavedGame) {
  DatabaseItems elsewhere = PlayToLevelSixElsewhere();
  // The helper reports with EXPECT, which does not stop the test; this does.
  ASSERT_FALSE(HasFailure());
  const std::string player = platform->PlayerId(kAccount);
  ASSERT_FALSE(player.empty()) << "the other install signed in";

  // Has to come before StartGame, as the start-up itself signs in to the platform.
  LocalServices::SetDeviceAccounts(kAccount, "");
  StartGame();
  ASSERT_TRUE(Contexts::sharedInstance().meta().hasPlayerLevel());
  // If this install already stood at level 6, the final check would prove nothing.
  ASSERT_LT(Contexts::sharedInstance().meta().playerLevel().currentLevel, 6);
  auto* sync = dynamic_cast<SaveSyncServiceGooglePlay*>(AppServices::SocialSave()->GetSaveSyncService());
  ASSERT_NE(sync, nullptr);
  ASSERT_TRUE(Frames([&] { return sync->IsCloudDataOpened(); })) << "the start-up's platform sign-in opened it";

  // This install's data is the player's, behind the saved game.
  AppServices::CorePersistenceService()->SetValue(SaveSyncServiceGooglePlay::GoogleIdKey, player);
  // Flushes the owner, so that the rows read from the database next include it.
  AppServices::CorePersistenceService()->Save(true);
  auto* database = dynamic_cast<DatabaseService*>(AppServices::Persistence());
  const int32_t localIndex = SaveSyncUtils::GetLastSavedEventIndex(database->GetAll());
  // The copy names the same owner as the local data, which makes the decision a ProgressRecover
  // and not an account switch.
  SaveSyncUtils::SetToCorePersistence(elsewhere, SaveSyncServiceGooglePlay::GoogleIdKey, player);
  const int32_t cloudIndex = SaveSyncUtils::GetLastSavedEventIndex(elsewhere);
  ASSERT_GT(cloudIndex, localIndex) << "the other install made more progress";
  ASSERT_TRUE(platform->PutSavedGame(kAccount, "GameSave", SaveSyncUtils::ToBytes(elsewhere).first,
                                     int64_t{cloudIndex} * 1000));
  const int opened = platform->CallCount("saved/open");
  sync->DownloadCloudMetadata();
  // A higher call count alone says only that the server was asked; CanRecover also needs the
  // answer to have arrived with a played time ahead of the local index.
  ASSERT_TRUE(Frames([&] { return platform->CallCount("saved/open") > opened && sync->CanRecover(); }));

  // Drops anything shown during start-up, so the next popup belongs to this download.
  UIViews::Popup::RecoverResult.ClearShown();
  sync->DownloadCloudData();
  ASSERT_TRUE(Frames([&] { return !UIViews::Popup::RecoverResult.Shown().empty(); }));
  // A copy and not a reference, because the restart that it sets off may change the list it came
  // from.
  const RecoverResultPopupProperties offer = UIViews::Popup::RecoverResult.Shown().back();
  ASSERT_EQ(offer.Data.Status, RecoverStatus::ProgressRecover);

  // Marks where the restart's log begins, so start-up lines are not taken for part of the reload
  // chain.
  const size_t linesBefore = log.texts().size();
  offer.OnRecoverBtn(offer.Data);
  ASSERT_TRUE(Frames([&] { return log.Contains("] Load complete") || log.Contains("]Load complete"); }));
  // The chain can spread over several frames, so frames run until as many steps as expected are
  // found; their order and text are compared afterwards.
  ASSERT_TRUE(Frames([&] {
    return testing_support::FindReloadChain(log.texts(), linesBefore).size() == testing_support::ReloadChain().size();
  }));
  std::vector<std::string> chain;
  for (const auto& [line, at] : testing_support::FindReloadChain(log.texts(), linesBefore)) chain.push_back(line);
  EXPECT_EQ(chain, testing_support::ReloadChain());
  EXPECT_FALSE(log.Contains("SaveDataRecovered")) << "only the newer cloud save reports that";
  ASSERT_NE(engine().Find("_Game"), nullptr);
  ASSERT_TRUE(Contexts::sharedInstance().meta().hasPlayerLevel());
  // The level comes from the other install's rows, which shows that the restarted game runs on the
  // recovered data.
  EXPECT_EQ(Contexts::sharedInstance().meta().playerLevel().currentLevel, 6);
}

}  // namespace
