// A player's progress recovered on another install, end to end: the built
// game uploads it on one device, and this process, a fresh install, takes
// the cloud copy and restarts on it in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/LocalServices.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "app/cloud/CloudServiceFixture.h"
#include "app/cloud/GameBinary.h"
#include "app/cloud/InProcessGameFixture.h"
#include "app/cloud/SaveSyncFixture.h"
#include "app/reload/ReloadChain.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "framework/utils/lists/ListController.h"
#include "game/tasks/tutorial/TutorialPanel.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/cloud/Auth.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "save/database/DatabaseUtils.h"
#include "screens/SceneTypes.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/SelectSavePopup.h"
#include "services/accounts/firebase/FirebaseAuthService.h"
#include "support/LocalServer.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/SelectSavePopupProperties.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

namespace fs = std::filesystem;

using cloud_testing::WriteConsoleScript;

class CloudRecoverGameTest : public cloud_testing::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    cloud->EnableTestHooks(true);
    WriteServices(Json{{"cloud", {{"url", cloud.url()}, {"api_key", cloud.key()}}}});
  }
  void TearDown() override {
    InProcessGameTest::TearDown();
    UIViews::Popup::SelectSave.ClearShown();
    UIViews::Popup::Generic.ClearShown();
  }
  int Run(const fs::path& dir, const std::string& name, std::vector<std::string> more = {}, int frames = 400) {
    std::vector<std::string> args = {
        "--headless",           "--seed",     "3",          "--clock",    "2026-12-30T12:00:00Z", "--frames",
        std::to_string(frames), "--data-dir", dir.string(), "--services", servicesFile().string()};
    args.insert(args.end(), more.begin(), more.end());
    const fs::path output = dataDir() / (name + ".log");
    const int status = cloud_testing::RunGame(args, output);
    logs[name] = cloud_testing::ReadAll(output);
    return status;
  }
  // The install's own client reads its account again, as a resume does, and
  // keeps what it read in the install's session file.
  void ReloadAccountOf(const fs::path& dir) {
    cloud::CloudClient client({cloud.url(), cloud.key(), cloud_testing::ProjectFile(), main.poster()});
    cloud::AuthClient auth(&client, dir / FirebaseAuthService::SessionFileName);
    bool done = false;
    auth.Reload([&](const cloud::TaskResult& r) { done = r.IsCompleted(); });
    for (int i = 0; i < 20000 && !done; ++i) main.Drain(), std::this_thread::sleep_for(std::chrono::microseconds(100));
    ASSERT_TRUE(done);
  }
  // Device A: the built game, its account linked through the server's
  // hooks, plays to level 4 and uploads. Its uid.
  // `before`, when given, keeps a copy of A's folder as it was linked and
  // before it played on.
  std::string PlayOnDeviceA(const fs::path& before = {}) {
    const fs::path a = dataDir() / "device-a";
    EXPECT_EQ(Run(a, "first"), 0) << logs["first"];
    const std::string uid = UidOf(a);
    EXPECT_FALSE(uid.empty());
    EXPECT_EQ(cloud->AttachEmail(uid, "pat@example.test", "pat-password", true), 0);
    ReloadAccountOf(a);
    if (!before.empty()) fs::copy(a, before, fs::copy_options::recursive);
    // Three levels are 60 points: the run's first trigger uploads at once, at
    // level 3. Level 4 and five diamond changes more than 120 s later are 30
    // more, and upload again.
    const fs::path script = dataDir() / "progress.json";
    std::vector<std::pair<int, std::string>> commands = {{60, "level_up 3"}, {80, "add_currency gold 900"}};
    for (int i = 0; i < 5; ++i) commands.emplace_back(7400 + 20 * i, "add_currency diamond 1");
    WriteConsoleScript(script, commands);
    EXPECT_EQ(Run(a, "progress", {"--console", "--input", script.string()}, 7600), 0) << logs["progress"];
    return uid;
  }
  // The gold device A's last run earned, by its own analytics lines.
  double GoldEarnedOnA() {
    double gold = 0;
    std::istringstream lines(logs["progress"]);
    const std::string mark = "[AnalyticsHandlerService]Send Event => econ_earn ";
    for (std::string line; std::getline(lines, line);)
      if (const size_t at = line.find(mark); at != std::string::npos) {
        const Json event = Json::parse(line.substr(at + mark.size()), nullptr, false);
        if (event.is_object() && event.value("currency", "") == "gold") gold += event.value("amount", 0.0);
      }
    return gold;
  }
  static std::string UidOf(const fs::path& dir) {
    const Json session =
        Json::parse(cloud_testing::ReadAll(dir / FirebaseAuthService::SessionFileName), nullptr, false);
    if (!session.is_object() || !session.contains("user")) return {};
    return session["user"].value("uid", "");
  }

  LocalServer<cloud_server::CloudServer> cloud;
  services_testing::MainThread main;
  std::map<std::string, std::string> logs;
};

TEST_F(CloudRecoverGameTest, TheGameUploadsItsProgressOnceLinked) {
  const std::string uid = PlayOnDeviceA();
  const nlohmann::json stored = cloud->ObjectMetadata(cloud_testing::SaveSync::SavePath(uid));
  ASSERT_TRUE(stored.is_object()) << logs["progress"];
  EXPECT_EQ(stored["custom"]["app_payload"], "{\"player_level\":4}") << logs["progress"];
}

// Device B, this process as a fresh install, logs in with A's e-mail and
// takes the cloud copy: the game restarts in place on A's progress.
TEST_F(CloudRecoverGameTest, AnotherInstallTakesTheCloudCopyAndRestartsOnIt) {
  PlayOnDeviceA();
  ASSERT_FALSE(HasFailure());
  const double goldOnA = GoldEarnedOnA();
  StartGame();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const double goldAtStart = CurrencyExtensions::GetCurrency(meta, "gold");
  FirebaseAuthService* auth = GameServices::FirebaseAuth();
  ASSERT_TRUE(
      Frames([&] { return auth->IsLoggedIn() && GameServices::FirebaseSaveSyncService()->IsMetadataLoaded(); }));
  UIViews::Popup::SelectSave.ClearShown();
  bool loggedIn = false;
  auth->LoginWithEmail(
      "pat@example.test", "pat-password", std::nullopt, [&] { loggedIn = true; }, nullptr);
  ASSERT_TRUE(Frames([&] { return loggedIn && !UIViews::Popup::SelectSave.Shown().empty(); }));
  EXPECT_EQ(UIViews::Popup::SelectSave.Shown().back().cloudPlayerLevel, 4);

  // The choice shows in the game, over its tutorial, with the local copy beside the cloud's.
  UIPopupLayer& layer = *UIManager::GetModule<UIControlModule>()->popupLayer;
  ASSERT_TRUE(Frames([&] { return layer.IsActive("select_save_popup"); }, 120));
  RunFrames(30);
  auto* choice = dynamic_cast<SelectSavePopup*>(layer.Find("select_save_popup"));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->CloudPlayerLevelText(), "4");
  EXPECT_EQ(choice->LocalPlayerLevel, meta.playerLevel().currentLevel);
  const std::optional<MetaSaveData> local = GameServices::Save()->LoadMeta();
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(choice->LocalSaveDateFormatted, SelectSavePopup::FormatLocalDate(local->date));
  EXPECT_EQ(choice->CloudSaveDateFormatted,
            SelectSavePopup::FormatLocalDate(*GameServices::FirebaseSaveSyncService()->LastSaveTimeUtc()));
  ASSERT_NE(GameServices::Tutorial()->Panel(), nullptr);
  EXPECT_FALSE(GameServices::Tutorial()->Panel()->gameObject()->activeSelf());
  // The device's copy, declined at its warning, changes nothing.
  choice->SelectLocal();
  choice->ConfirmSelection();
  ASSERT_TRUE(Frames([&] { return layer.IsActive("generic_popup"); }, 60));
  RunFrames(30);
  auto* warning = dynamic_cast<GenericPopup*>(layer.Find("generic_popup"));
  ASSERT_NE(warning, nullptr);
  ASSERT_EQ(warning->list->Length(), 2u);
  engine::GameObject* no = warning->list->Item(1).SceneObject();
  EXPECT_EQ(no->GetComponentInChildren<ui::Text>(true)->text(), UIHelper::Translate("UI/cloud_save/no"));
  no->GetComponentInChildren<ui::Button>(true)->Press();
  RunFrames(30);
  EXPECT_FALSE(layer.IsActive("generic_popup"));
  EXPECT_TRUE(layer.IsActive("select_save_popup"));
  EXPECT_EQ(cloud->CallCount("storage/delete"), 0) << "the cloud copy stays";

  const size_t linesBefore = log.texts().size();
  choice->SelectCloud();
  choice->ConfirmSelection();
  const std::string recovered = "\"type\":\"Load\",\"step\":\"SaveDataRecovered\"";
  ASSERT_TRUE(Frames([&] { return log.Contains(recovered); }));
  // The chain's lines in their order, the start-up's completion last; the
  // recover is reported after it.
  const std::vector<std::string> texts = log.texts();
  std::vector<std::string> chain;
  size_t startUpAt = 0;
  for (const auto& [line, at] : testing_support::FindReloadChain(texts, linesBefore)) {
    chain.push_back(line);
    if (line == testing_support::ReloadChain().back()) startUpAt = at;
  }
  size_t recoveredAt = 0;
  for (size_t i = linesBefore; i < texts.size() && recoveredAt == 0; ++i)
    if (texts[i].find(recovered) != std::string::npos) recoveredAt = i;
  EXPECT_EQ(chain, testing_support::ReloadChain());
  ASSERT_GT(startUpAt, 0u) << "the start-up ran again";
  EXPECT_GT(recoveredAt, startUpAt) << "the recover is reported after the start-up";
  ASSERT_NE(engine().Find("_Game"), nullptr);
  ASSERT_TRUE(Contexts::sharedInstance().meta().hasPlayerLevel());
  EXPECT_EQ(Contexts::sharedInstance().meta().playerLevel().currentLevel, 4);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), "gold"), goldAtStart + goldOnA);
}

// The same account's folder from before it played on starts behind its
// cloud copy: the game asks at its start, over the island, and a tap on
// Confirm takes the cloud copy, on which the game restarts.
TEST_F(CloudRecoverGameTest, ARunBehindItsCloudCopyAsksAtItsStartAndConfirmTakesTheCopy) {
  const fs::path behind = dataDir() / "device-a-before";
  PlayOnDeviceA(behind);
  ASSERT_FALSE(HasFailure());
  const fs::path script = dataDir() / "confirm.json";
  // The choice's Confirm button, on the 540 x 960 screen.
  std::ofstream(script) << Json::array({{{"frame", 300}, {"type", "tap"}, {"x", 270}, {"y", 650}}}).dump();
  EXPECT_EQ(Run(behind, "behind", {"--input", script.string()}, 900), 0) << logs["behind"];
  const std::string& run = logs["behind"];
  EXPECT_EQ(run.find("Show select_save_popup before the UI has loaded"), std::string::npos) << run;
  EXPECT_NE(run.find("\"type\":\"select_save_popup_open\""), std::string::npos) << run;
  EXPECT_NE(run.find("\"type\":\"Load\",\"step\":\"SaveDataRecovered\""), std::string::npos) << run;
}

}  // namespace
