#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConsoleTestFixture.h"
#include "SnapshotTestFixture.h"
#include "devtools/console/VelkConsole.h"
#include "devtools/snapshot/ConsoleSnapshots.h"
#include "devtools/snapshot/NativeShareSnapshotWriter.h"
#include "devtools/snapshot/Snapshots.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Concat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/LogCallback.h"
#include "platform/engine/Share.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace testing_support {
namespace {

constexpr double k20260601Noon = 1780315200;  // 2026-06-01T12:00:00Z

using Parts = SnapshotParts;

TEST_F(SnapshotTest, PreferencesPartListsTheKeysThatExistInTheirOrder) {
  engine().prefs().SetString("k1", "v1");
  engine().prefs().SetString("k2", "");
  Tool().AddSnapshot(std::make_shared<PlayerPrefsSnapshot>(std::vector<std::string>{"k1", "missing", "k2"}));

  EXPECT_EQ(DecodeSnapshot(TakeAndWait()), (Parts{{"Database.txt", "k1\nv1\n\nk2\n\n\n"}}));
}

TEST_F(SnapshotTest, NoSourcesGiveAnEmptyObject) {
  Tool();
  EXPECT_EQ(DecodeSnapshot(TakeAndWait()), Parts{});
}

TEST_F(SnapshotTest, AFailingSourceLeavesItsTextAndTheSnapshotCompletes) {
  std::vector<std::pair<engine::LogType, std::string>> heard;
  const int id = engine::Log::AddMessageCallback([&](std::string_view message, std::string_view, engine::LogType type) {
    heard.emplace_back(type, std::string(message));
  });
  engine().application().version = "3.4.5";
  VelkSnapshot& tool = Tool();
  tool.AddSnapshot(std::make_shared<FailingSnapshot>());
  tool.AddSnapshot(std::make_shared<SlowSnapshot>());
  tool.AddSnapshot(std::make_shared<AppSnapshot>());
  ASSERT_FALSE(tool.snapshotErrorOccuredWindow()->shown());

  const Parts parts = DecodeSnapshot(TakeAndWait());
  engine::Log::RemoveMessageCallback(id);

  EXPECT_EQ(parts, (Parts{{"Broken.txt", "Cannot take snapshot because of an error.\ndisk gone"},
                          {"Slow.txt", "late"},
                          {"App.txt", "Version: 3.4.5"}}));
  const auto exceptions = std::count_if(heard.begin(), heard.end(), [](const auto& line) {
    return line.first == engine::LogType::Exception && line.second == "disk gone";
  });
  EXPECT_EQ(exceptions, 1);
  EXPECT_TRUE(tool.snapshotErrorOccuredWindow()->shown());
  EXPECT_TRUE(tool.chooseSnapshotWriterWindow()->shown());
}

TEST_F(SnapshotTest, TheErrorWindowShowsOnEngineErrorsOnlyWhileHidden) {
  VelkSnapshot& tool = Tool();
  SnapshotErrorOccuredWindow& window = *tool.snapshotErrorOccuredWindow();
  engine::Log::Warning("only a warning");
  EXPECT_FALSE(window.shown());
  engine::Log::Error("broken");
  EXPECT_TRUE(window.shown());
  window.Hide();
  engine::Log::Exception("thrown");
  EXPECT_TRUE(window.shown());

  // Its button hides it and takes a snapshot.
  window.Take();
  EXPECT_FALSE(window.shown());
  for (int frame = 0; frame < 20 && LastPath().empty(); ++frame) RunFrames(1);
  EXPECT_EQ(DecodeSnapshot(LastPath()), Parts{});
}

TEST_F(SnapshotTest, TheFileIsNamedByTheClockAndOnlyTheNewestStays) {
  engine().wallClock().SetManual(k20260601Noon);
  const std::string path = Tool().WriteToDisk("{}");
  EXPECT_EQ(path, dataDir().string() + "/Snapshot134247888000000000.velk");
  EXPECT_EQ(Gunzip(ReadBytes(path)), "{}");

  TakeAndWait();
  TakeAndWait();
  const std::string third = TakeAndWait();
  EXPECT_EQ(SnapshotFiles(), std::vector<std::filesystem::path>{third});
  EXPECT_EQ(LastPath(), third);
}

TEST_F(SnapshotTest, AStoredPathDeletesOnlyASnapshotFileOfTheDataFolder) {
  const std::filesystem::path elsewhere = MakeTempDir("snapshot-elsewhere");
  struct Case {
    std::filesystem::path file;
    bool deleted;
  };
  const std::vector<Case> cases = {
      {dataDir() / "Snapshot1234.velk", true}, {elsewhere / "Snapshot1234.velk", false},
      {dataDir() / "gameDB", false},           {dataDir() / "Snapshot12a.velk", false},
      {dataDir() / "Snapshot.velk", false},    {dataDir() / "Snapshot12.velk.bak", false},
  };
  VelkSnapshot& tool = Tool();
  double clock = k20260601Noon;
  for (const Case& c : cases) {
    std::ofstream(c.file) << "kept";
    engine().prefs().SetString(VelkSnapshot::kLastSnapshotPathKey, c.file.string());
    engine().wallClock().SetManual(clock += 1);
    const std::string path = tool.WriteToDisk("{}");
    EXPECT_EQ(std::filesystem::exists(c.file), !c.deleted) << c.file;
    EXPECT_EQ(LastPath(), path) << c.file;
    std::filesystem::remove(path);
  }
  // A path that climbs out of the folder is no file of it either.
  const std::filesystem::path outside = elsewhere / "Snapshot99.velk";
  std::ofstream(outside) << "kept";
  engine().prefs().SetString(VelkSnapshot::kLastSnapshotPathKey,
                             (dataDir() / ".." / elsewhere.filename() / "Snapshot99.velk").string());
  tool.WriteToDisk("{}");
  EXPECT_TRUE(std::filesystem::exists(outside));
  std::filesystem::remove_all(elsewhere);
}

TEST_F(SnapshotTest, TwoSourcesOfOneFileNameStopTheSnapshotBeforeAnythingIsWritten) {
  engine().prefs().SetString(VelkSnapshot::kLastSnapshotPathKey, "before");
  VelkSnapshot& tool = Tool();
  tool.AddSnapshot(std::make_shared<AppSnapshot>());
  tool.AddSnapshot(std::make_shared<AppSnapshot>());
  try {
    tool.Take();
    FAIL() << "took a snapshot with two parts named App.txt";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("App.txt"), std::string::npos) << e.what();
  }
  RunFrames(5);
  EXPECT_TRUE(SnapshotFiles().empty());
  EXPECT_EQ(LastPath(), "before");
}

TEST_F(SnapshotTest, ASecondWriterOfANameIsRefusedNamingIt) {
  VelkSnapshot& tool = Tool();
  tool.AddWriter(std::make_shared<RecordingWriter>("Open Native Share Popup"));
  try {
    tool.AddWriter(std::make_shared<RecordingWriter>("Open Native Share Popup"));
    FAIL() << "added a second writer of one name";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Open Native Share Popup"), std::string::npos) << e.what();
  }
  EXPECT_EQ(tool.writerNames(), std::vector<std::string>{"Open Native Share Popup"});
}

TEST_F(SnapshotTest, PickingAWriterHandsItThePath) {
  VelkSnapshot& tool = Tool();
  auto first = std::make_shared<RecordingWriter>("First");
  auto second = std::make_shared<RecordingWriter>("Second");
  tool.AddWriter(first);
  tool.AddWriter(second);
  const std::string path = TakeAndWait();

  ChooseSnapshotWriterWindow& window = *tool.chooseSnapshotWriterWindow();
  ASSERT_TRUE(window.shown());
  EXPECT_EQ(window.writerNames(), (std::vector<std::string>{"First", "Second"}));
  const std::vector<SnapshotWriterButton*> buttons = window.Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  ASSERT_NE(buttons[1], nullptr);
  EXPECT_EQ(buttons[1]->writerName, "Second");
  EXPECT_EQ(buttons[1]->nameText->text(), "Second");
  buttons[1]->gameObject()->GetComponent<ui::Button>()->onClick.Invoke();
  EXPECT_FALSE(window.shown());
  EXPECT_TRUE(first->paths.empty());
  EXPECT_EQ(second->paths, std::vector<std::string>{path});

  // A second snapshot lists the same writers again, from the same buttons.
  const std::string next = TakeAndWait();
  EXPECT_EQ(window.Buttons(), buttons);
  buttons[0]->Clicked();
  EXPECT_EQ(first->paths, std::vector<std::string>{next});
}

TEST_F(SnapshotTest, TheCanvasComesFromItsTemplateAndOutlivesSceneLoads) {
  VelkSnapshot& tool = Tool();
  engine::GameObject* canvas = tool.canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->name(), "VelkSnapshotCanvas");
  EXPECT_EQ(canvas->scene(), engine().scenes().persistent());
  EXPECT_FALSE(tool.chooseSnapshotWriterWindow()->shown());
  EXPECT_FALSE(tool.snapshotErrorOccuredWindow()->shown());
  tool.Initialize();  // once is enough
  EXPECT_EQ(tool.canvas(), canvas);
}

engine::Camera* ClearingCamera(const std::string& name, engine::Color background) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->SetPosition({500, 500, -10});  // nothing there to draw
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(background);
  return camera;
}

engine::Color PixelOf(const engine::RgbaImage& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

TEST_F(SnapshotTest, TheScreenshotSetsEveryCameraSideBySide) {
  for (engine::Camera* camera : std::vector<engine::Camera*>(engine::Camera::allCameras()))
    camera->gameObject()->SetActive(false);
  ClearingCamera("Red", {255, 0, 0, 255});
  ClearingCamera("Blue", {0, 0, 255, 255});
  Tool().AddSnapshot(std::make_shared<ScreenshotSnapshot>());
  const Parts parts = DecodeSnapshot(TakeAndWait());
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].first, "Screenshot.png");
  const std::vector<uint8_t> png(parts[0].second.begin(), parts[0].second.end());
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], 2) << "an RGB image";
  engine::RgbaImage image;
  std::string error;
  ASSERT_TRUE(engine::DecodeImage(png, image, error)) << error;
  EXPECT_EQ(image.width, 2160);
  EXPECT_EQ(image.height, 1920);
  EXPECT_EQ(PixelOf(image, 10, 10), (engine::Color{255, 0, 0, 255}));
  EXPECT_EQ(PixelOf(image, 1090, 10), (engine::Color{0, 0, 255, 255}));
}

TEST_F(SnapshotTest, WithoutACameraTheScreenshotFailsAndTheSnapshotCompletes) {
  for (engine::Camera* camera : std::vector<engine::Camera*>(engine::Camera::allCameras()))
    camera->gameObject()->SetActive(false);
  VelkSnapshot& tool = Tool();
  tool.AddSnapshot(std::make_shared<ScreenshotSnapshot>());
  tool.AddSnapshot(std::make_shared<AppSnapshot>());
  const Parts parts = DecodeSnapshot(TakeAndWait());
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0],
            (std::pair<std::string, std::string>{
                "Screenshot.png", "Cannot take snapshot because of an error.\nScreenshotSnapshot: no active camera"}));
  EXPECT_EQ(parts[1].first, "App.txt");
}

TEST_F(SnapshotTest, TheShareWriterHandsOverTheFileWithTheProductAndTheTime) {
  VelkSnapshot& tool = Tool();
  tool.AddWriter(std::make_shared<NativeShareSnapshotWriter>());
  const std::string path = TakeAndWait();
  engine().wallClock().SetManual(1766049243);  // 2025-12-18T09:14:03Z
  tool.chooseSnapshotWriterWindow()->Choose("Open Native Share Popup");

  const auto* record = engine().FindExtension<engine::ShareRecord>();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->requests.size(), 1u);
  const engine::ShareRequest& request = record->requests[0];
  EXPECT_EQ(request.subject, "isles-Snapshot");
  EXPECT_EQ(request.text, "12/18/2025 09:14:03");
  EXPECT_EQ(request.file, path);
  EXPECT_EQ(request.link, std::nullopt);
}

TEST_F(SnapshotTest, TheConsoleStartUpRegistersEverySourceAndTheShareWriter) {
  RegisterConsoleSnapshots();
  VelkSnapshot& tool = VelkSnapshot::Instance();
  std::vector<std::string> names;
  for (const auto& source : tool.snapshots()) names.push_back(source->FileName());
  EXPECT_EQ(names, (std::vector<std::string>{"App.txt", "Logs.txt", "Database.txt", "Screenshot.png", "Contexts.txt"}));
  EXPECT_EQ(tool.writerNames(), std::vector<std::string>{"Open Native Share Popup"});

  engine().prefs().SetString("velk_console_history", R"(["cmdlist"])");
  const Parts parts = DecodeSnapshot(TakeAndWait());
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[2].second, "velk_console_history\n[\"cmdlist\"]\n\n");
  EXPECT_EQ(parts[4].second.substr(0, 12), "Game Data: \n");
}

TEST_F(SnapshotTest, TakingBeforeInitializeFails) { EXPECT_THROW(VelkSnapshot::Instance().Take(), std::logic_error); }

TEST_F(SnapshotTest, DestroyEndsTheToolAndItsSubscription) {
  VelkSnapshot& tool = Tool();
  tool.AddSnapshot(std::make_shared<AppSnapshot>());
  tool.AddWriter(std::make_shared<RecordingWriter>("W"));
  const engine::Ref<engine::GameObject> canvas = tool.canvas();
  ASSERT_TRUE(canvas);
  VelkSnapshot::Destroy();
  EXPECT_FALSE(canvas);
  engine::Log::Error("after the tool");  // no window to show, nothing to reach

  VelkSnapshot& fresh = VelkSnapshot::Instance();
  EXPECT_TRUE(fresh.snapshots().empty());
  EXPECT_TRUE(fresh.writerNames().empty());
  EXPECT_EQ(fresh.canvas(), nullptr);
  EXPECT_EQ(fresh.chooseSnapshotWriterWindow(), nullptr);
  EXPECT_EQ(fresh.snapshotErrorOccuredWindow(), nullptr);
}

TEST_F(SnapshotTest, LogPartStopsRecordingErrorsAfterTheThirtieth) {
  engine().wallClock().SetManual(k20260601Noon);
  auto logs = std::make_shared<LogSnapshot>();
  for (int i = 1; i <= 32; ++i)
    engine::Log::Write(engine::LogType::Error, engine::Concat("e", std::to_string(i)), "stack");
  engine::Log::Exception("boom", "deep");
  engine::Log::Warning("careful");
  engine::Log::Info("fine");

  std::string expected;
  const std::string now = "[2026-06-01 12:00:00] ";
  for (int i = 1; i <= 30; ++i) expected += now + "[Error] e" + std::to_string(i) + "\nstack\n";
  expected += now + "Too much errors, stopping logging errors.\n";
  expected += now + "[Warning] careful\n\n";
  expected += now + "[Log] fine\n\n";
  EXPECT_EQ(logs->text(), expected);

  Tool().AddSnapshot(logs);
  const Parts parts = DecodeSnapshot(TakeAndWait());
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].first, "Logs.txt");
  EXPECT_EQ(parts[0].second.substr(0, expected.size()), expected);
}

TEST_F(SnapshotTest, LogPartRecordsOnlyWhileItLives) {
  engine::Log::Info("before");
  auto logs = std::make_unique<LogSnapshot>();
  engine::Log::Info("during");
  EXPECT_NE(logs->text().find("during"), std::string::npos);
  EXPECT_EQ(logs->text().find("before"), std::string::npos);
  logs.reset();
  engine::Log::Info("after");  // reaches no destroyed source
}

TEST_F(SnapshotTest, PreferencesThatHoldCredentialsAreLeftOutWithAWarningEach) {
  log.Clear();
  const PlayerPrefsSnapshot prefs({"session_token", "k1", "user_id_key", "Auth_Code", "velk_console_history"});
  EXPECT_EQ(prefs.keys(), (std::vector<std::string>{"k1", "velk_console_history"}));
  EXPECT_EQ(log.Count("holds credentials"), 3u);
  EXPECT_EQ(log.Count("'session_token'"), 1u);
  EXPECT_EQ(log.Count("'user_id_key'"), 1u);
}

class SnapshotConsoleTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    InstallSceneFiles(engine());
    VelkSnapshot::Destroy();
  }
  void TearDown() override {
    VelkSnapshot::Destroy();
    ConsoleTest::TearDown();
  }
};

TEST_F(SnapshotConsoleTest, TheSnapshotCommandTakesOneAfterTheLogsCommands) {
  InitializeWith();
  const auto& commands = VelkConsole::Instance().registry().commandMap;
  std::vector<std::string> names;
  for (const auto& [name, command] : commands) names.push_back(name);
  const auto clear = std::find(names.begin(), names.end(), "clear");
  ASSERT_NE(clear, names.end());
  ASSERT_NE(clear + 1, names.end());
  EXPECT_EQ(*(clear + 1), "snapshot");

  VelkSnapshot::Instance().Initialize();
  Run("snapshot");
  for (int frame = 0; frame < 20 && engine().prefs().GetString(VelkSnapshot::kLastSnapshotPathKey).empty(); ++frame)
    RunFrames(1);
  EXPECT_EQ(DecodeSnapshot(engine().prefs().GetString(VelkSnapshot::kLastSnapshotPathKey)), SnapshotParts{});
}

TEST_F(SnapshotConsoleTest, TheSnapshotCommandBeforeSetUpFailsInTheConsole) {
  InitializeWith();
  const std::vector<std::string> lines = Run("snapshot");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<color=red>Execution failed</color>"), lines.end());
}

}  // namespace
}  // namespace testing_support
