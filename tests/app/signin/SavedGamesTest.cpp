// The saved-games file service over the platform's saved games on the real
// platform stand-in: the main saved game's opening, writing with the
// override rule and reading, the other saved games' callbacks, the conflict
// rule between two devices, and failures that only log.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/signin/PlatformAccountsFixture.h"
#include "services/accounts/social/GooglePlaySaveService.h"

namespace {

using signin::SavedGameMetadata;
using signin::SavedGameRequestStatus;
using std::chrono::seconds;

// The save service works on a client that has already signed in as "ada", and the cases compare
// its events, its log and what the server has stored. It keeps one current saved game: OpenMain()
// opens it, Save() writes it and LoadGame() reads it back, while other files go through calls that
// take their own callbacks and must not disturb it. Signing in comes before the client is handed
// over, and an opening before the first write. A failure of the current saved game raises no
// event, so such cases wait until the queue is quiet and then read the log.
constexpr const char* kMain = "GameSave";
constexpr const char* kFlag = "is_passed_to_new_system";

class SavedGamesTest : public signin_testing::PlatformAccountsTest {
 protected:
  void SetUp() override {
    PlatformAccountsTest::SetUp();
    bool authenticated = false;
    signin::GamesPlatform::Instance().Authenticate([&](bool ok) { authenticated = ok; });
    // When this fails, GoogleTest skips the test body but still runs TearDown().
    ASSERT_TRUE(Settle([&] { return authenticated; }));
    saves.OnInit();
    saves.SetSavedGameClient(&signin::GamesPlatform::Instance().SavedGame());
    saves.OnOpen += Event<const SavedGameMetadata&>::Handler::From([this](const SavedGameMetadata&) { ++opened; });
    saves.OnSaveDataCompleted += Event<>::Handler::From([this] { ++written; });
    saves.OnLoadData += Event<const std::string&>::Handler::From([this](const std::string& bytes) { loaded = bytes; });
  }
  void TearDown() override {
    // The client belongs to the platform instance, which the base fixture resets, so the service
    // is ended first.
    saves.OnDestroy();
    PlatformAccountsTest::TearDown();
  }
  void OpenMain() {
    const int before = opened;
    saves.OpenOrCreateSavedGame(kMain);
    // Compared with the count before the call, so a case can open the saved game several times. A
    // failed assertion leaves only this helper.
    ASSERT_TRUE(Settle([&] { return opened == before + 1; }));
  }
  // Saves and waits until the write is done or the calls in flight ended.
  bool Save(const std::string& bytes, int64_t playedSeconds, bool overrideAllowed) {
    const int before = written;
    saves.SaveGame(kMain, bytes, seconds(playedSeconds), overrideAllowed);
    // A loaded machine can leave the reply out longer than a quiet spell;
    // a refused write waits the two seconds out.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (written == before && std::chrono::steady_clock::now() < until) {
      main.Drain();
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SettleQuiet();
    // True only for exactly one write event: a refused write gives none, and a second event would
    // count as a failure too.
    return written == before + 1;
  }
  // Asks the server directly, so it shows what was stored and not what the service believes. The
  // server keeps milliseconds, so 420000 becomes 420, and a missing saved game gives 0.
  int64_t StoredSeconds() { return server->SavedGame("ada", kMain).value("played_ms", int64_t{0}) / 1000; }

  GooglePlaySaveService saves;
  int opened = 0;
  int written = 0;
  std::string loaded;
};

TEST_F(SavedGamesTest, WritesReopenAClosedSavedGameAndReadBack) {
  OpenMain();
  ASSERT_TRUE(saves.CurrentMetadata());
  EXPECT_TRUE(saves.CurrentMetadata()->isOpen);
  EXPECT_TRUE(log.Contains("Saved Game Opened. IsOpen:True FileName:GameSave"));

  ASSERT_TRUE(Save("first", 300, false));
  EXPECT_FALSE(saves.CurrentMetadata()->isOpen) << "a write closes it";
  EXPECT_EQ(saves.GetTotalTimePlayed(), seconds(300));
  // The first write used the opening made by OpenMain(), so nothing had to be reopened yet.
  EXPECT_EQ(log.Count("Open saved game file"), 0u);

  ASSERT_TRUE(Save("second", 420, false));
  EXPECT_EQ(log.Count("Open saved game file"), 1u) << "the closed saved game is opened again first";
  EXPECT_TRUE(log.Contains("Saved Game file opened for save. IsOpen:True FileName:GameSave"));
  // The number logged as EventIndex is the played time in seconds, here the 420 passed to Save().
  EXPECT_TRUE(log.Contains("[OnSavedGameWritten]-SavedGameMetadata.IsOpen: False, SavedGameMetadata.EventIndex: 420"));
  EXPECT_EQ(StoredSeconds(), 420);
  // rfind() at position 0 is a prefix test: only the fixed start of the description is compared.
  EXPECT_EQ(server->SavedGame("ada", kMain).value("description", "").rfind("Saved game at [", 0), 0u);

  // The last write closed the saved game, so it is opened again before it is read.
  OpenMain();
  saves.LoadGame();
  ASSERT_TRUE(Settle([&] { return !loaded.empty(); }));
  EXPECT_EQ(loaded, "second");
  EXPECT_TRUE(log.Contains("Saved Game Loaded. Size: 6"));
}

TEST_F(SavedGamesTest, WithoutOverrideAnEqualTimeWritesAndALongerStoredOneRefuses) {
  OpenMain();
  ASSERT_TRUE(Save("a", 300, false));
  EXPECT_TRUE(Save("b", 300, false)) << "equal played times pass";
  // One second less than the stored 300 is enough to refuse, while the equal 300 above passed:
  // only a strictly longer stored time blocks the write.
  EXPECT_FALSE(Save("c", 299, false));
  EXPECT_TRUE(log.Contains("[SaveGame]-Won't override cloud data."));
  EXPECT_EQ(StoredSeconds(), 300);
  EXPECT_TRUE(Save("d", 10, true)) << "allowed to override, a shorter time writes";
  EXPECT_EQ(StoredSeconds(), 10);
}

TEST_F(SavedGamesTest, TheOtherSavedGamesAnswerThroughTheirCallbacksAndLeaveTheMainOneAlone) {
  OpenMain();
  // A copy, so that the version can be compared after the other file has been written.
  const SavedGameMetadata main = *saves.CurrentMetadata();
  std::optional<SavedGameMetadata> flag;
  saves.OpenOrCreateFile(
      kFlag, [&](const SavedGameMetadata& m) { flag = m; }, [](SavedGameRequestStatus) {});
  ASSERT_TRUE(Settle([&] { return flag.has_value(); }));
  EXPECT_EQ(flag->filename, kFlag);
  EXPECT_EQ(saves.CurrentMetadata()->filename, kMain);

  int successes = 0;
  int failures = 0;
  auto succeeded = [&](const SavedGameMetadata&) { ++successes; };
  // Both counters run on through the second half of this case, which is why its wait asks for a
  // total above 1.
  auto failedWith = [&](SavedGameRequestStatus) { ++failures; };
  saves.SaveFile(*flag, "passed", succeeded, failedWith);
  // Waited for by its callback: a loaded machine can leave a reply out longer than a quiet spell.
  ASSERT_TRUE(Settle([&] { return successes + failures > 0; }));
  SettleQuiet();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(server->SavedGame("ada", kFlag).value("description", ""), "passed");
  EXPECT_EQ(saves.CurrentMetadata()->version, main.version);
  EXPECT_TRUE(saves.CurrentMetadata()->isOpen) << "the main saved game is still open for its next write";

  // A failed write of another saved game calls only its failure callback.
  server->FailNext("saved/commit", "InternalError");
  // Cleared so that the wait below sees the new opening and not the metadata left from the first
  // one.
  flag.reset();
  saves.OpenOrCreateFile(
      kFlag, [&](const SavedGameMetadata& m) { flag = m; }, [](SavedGameRequestStatus) {});
  ASSERT_TRUE(Settle([&] { return flag.has_value(); }));
  saves.CommitFile(*flag, {}, "", succeeded, failedWith);
  ASSERT_TRUE(Settle([&] { return successes + failures > 1; }));
  SettleQuiet();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(log.Contains("Couldn't write save game. SavedGameRequestStatus: InternalError"));
}

TEST_F(SavedGamesTest, FailuresOfTheMainSavedGameOnlyLog) {
  // The armed failure hits only the next call of this kind, so the OpenMain() further down
  // succeeds.
  server->FailNext("saved/open", "InternalError");
  saves.OpenOrCreateSavedGame(kMain);
  SettleQuiet();
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(saves.CurrentMetadata());
  EXPECT_TRUE(log.Contains("Selected Saved Game couldn't be opened. SavedGameRequestStatus: InternalError"));

  OpenMain();
  server->FailNext("saved/commit", "NetworkError");
  EXPECT_FALSE(Save("x", 5, false));
  EXPECT_TRUE(log.Contains("Couldn't write save game. SavedGameRequestStatus: NetworkError"));
  server->FailNext("saved/read", "TimeoutError");
  saves.LoadGame();
  SettleQuiet();
  // A failed read raises no load event, so the bytes stay empty as they were.
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(log.Contains("Opened Saved Game couldn't be loaded. SavedGameRequestStatus: TimeoutError"));

  server.Stop();
  EXPECT_FALSE(Save("y", 6, true));
  // Two in all: the first from the armed failure, the second from the stopped server, which is
  // reported with the same status.
  EXPECT_EQ(log.Count("Couldn't write save game. SavedGameRequestStatus: NetworkError"), 2u);
}

TEST_F(SavedGamesTest, BetweenTwoDevicesTheLongerPlayedTimeWins) {
  // The order of writing is swapped between the passes: first 300 s then 500 s, then 500 s
  // followed by 300 s. Both must end at 500 s, so it is not simply the last write that wins.
  for (bool longerFirst : {false, true}) {
    SCOPED_TRACE(longerFirst);
    // A second device on the same account, with its own sign-in and saved games.
    signin::GamesPlatform other;
    bool authenticated = false;
    other.Authenticate([&](bool ok) { authenticated = ok; });
    ASSERT_TRUE(Settle([&] { return authenticated; }));
    GooglePlaySaveService otherSaves;
    otherSaves.OnInit();
    otherSaves.SetSavedGameClient(&other.SavedGame());
    // A name for each pass, so the second does not start from the result of the first.
    const std::string name = longerFirst ? "GameSaveB" : "GameSaveA";
    const int before = opened;
    // Both devices open before either writes, so the second writer still holds the metadata from
    // before the first write, which is what makes the two conflict.
    saves.OpenOrCreateSavedGame(name);
    otherSaves.OpenOrCreateSavedGame(name);
    ASSERT_TRUE(Settle([&] { return opened == before + 1 && otherSaves.CurrentMetadata(); }));

    GooglePlaySaveService& first = longerFirst ? saves : otherSaves;
    GooglePlaySaveService& second = longerFirst ? otherSaves : saves;
    // Override is allowed on both sides, so the service's own played-time check refuses neither
    // write and the platform's conflict rule decides.
    first.SaveGame(name, longerFirst ? "500 s" : "300 s", seconds(longerFirst ? 500 : 300), true);
    SettleQuiet();
    second.SaveGame(name, longerFirst ? "300 s" : "500 s", seconds(longerFirst ? 300 : 500), true);
    SettleQuiet();

    std::optional<SavedGameMetadata> next;
    saves.OpenOrCreateFile(name, [&](const SavedGameMetadata& m) { next = m; }, {});
    ASSERT_TRUE(Settle([&] { return next.has_value(); }));
    EXPECT_EQ(next->totalTimePlayedMs, 500'000);
    // LoadGame() reads the current saved game, and the opening just above went through callbacks
    // and did not set it.
    saves.OpenOrCreateSavedGame(name);
    SettleQuiet();
    // Otherwise the bytes read in the first pass would end the wait in the second at once.
    loaded.clear();
    saves.LoadGame();
    ASSERT_TRUE(Settle([&] { return !loaded.empty(); }));
    EXPECT_EQ(loaded, "500 s");
    // Ended while the second platform client, which it uses, is still alive.
    otherSaves.OnDestroy();
  }
}

TEST_F(SavedGamesTest, EveryLineOfTheServiceIsInItsColour) {
  OpenMain();
  // The opening, this write and the read are there to make the service log; their results do not
  // matter here.
  Save("a", 1, false);
  saves.LoadGame();
  SettleQuiet();
  size_t lines = 0;
  for (const std::string& line : log.texts()) {
    if (line.find("[GooglePlaySaveService]") == std::string::npos) continue;
    ++lines;
    EXPECT_NE(line.find("<color=#00FFFF>"), std::string::npos) << line;
  }
  // Without a minimum, a log with no line of this service would pass the loop unchecked.
  EXPECT_GE(lines, 5u);
}

}  // namespace
