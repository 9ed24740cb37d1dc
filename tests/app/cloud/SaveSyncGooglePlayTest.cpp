// The older save sync over the platform's saved game on the real platform
// stand-in: the recover decision after a read, the account rules, writing
// that stays off, the flag saved game, the recover itself and its failures,
// the popups of each decision, and the reopening at a resume.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/SaveSyncGooglePlayFixture.h"
#include "app/save/RawDatabase.h"
#include "save/SaveService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/RecoverResultPopupProperties.h"

namespace {

using save_sync_testing::SaveSyncGooglePlayTest;

// Each case arranges local progress and owner through SetLocal and the stored copy through
// PutCloud, then lets Decide reopen the saved game and read it. Outcomes are checked through the
// RecoverData gathered in results, the log lines and the events gathered in told. The copy has to
// be stored before the reopening, since the opened metadata carries the played time that stands
// for the cloud's progress. Table rows share one database and one signed-in session, so each row
// overwrites the owner, index and copy left by the row before.
constexpr const char* kNewer = "1.9.0";
constexpr const char* kSame = "1.8.2";

TEST_F(SaveSyncGooglePlayTest, TheDecisionAfterReadingTheSavedGame) {
  // The player id comes from the platform server, so the table names the local owner by role and
  // idOf turns the role into a string inside the loop.
  enum class Id { None, Signed, Other };
  struct Case {
    const char* name;
    bool data;
    Id local;
    int32_t localIndex;
    int32_t cloudIndex;
    const char* cloudVersion;
    RecoverStatus status;
    // A null line means that only the status is checked for that row.
    const char* line;
    // False leaves the question unchecked; it does not claim that writes are refused.
    bool writesPossible;
  };
  // Version matters only once the cloud is ahead: 20 against 20 with 1.9.0 gives NotAvailable,
  // while 10 against 20 with 1.9.0 gives AppVersionMissMatch. A different owner outweighs
  // progress, so local 30 against cloud 20 is still an account switch. With the cloud ahead on the
  // same version, the local owner picks the result: none gives UserRecover, the signed-in player
  // gives ProgressRecover.
  const Case cases[] = {
      {"empty, no local owner", false, Id::None, 0, 0, kSame, RecoverStatus::NotAvailable,
       "Cloud data & local google id is empty.", true},
      {"empty, same owner", false, Id::Signed, 0, 0, kSame, RecoverStatus::NotAvailable, "Cloud data is empty.", true},
      {"empty, another owner", false, Id::Other, 0, 0, kSame, RecoverStatus::AccountSwitchWithoutData,
       "Cloud data is empty. Account Switch.", false},
      {"equal progress, newer version", true, Id::Signed, 20, 20, kNewer, RecoverStatus::NotAvailable, nullptr, true},
      {"ahead, newer version, no owner", true, Id::None, 10, 20, kNewer, RecoverStatus::AppVersionMissMatch, nullptr,
       false},
      {"another owner, local ahead", true, Id::Other, 30, 20, kSame, RecoverStatus::AccountSwitchWithData,
       "AccountSwitch.", false},
      {"ahead, no owner", true, Id::None, 10, 20, kSame, RecoverStatus::UserRecover, "UserRecover.", false},
      {"ahead, same owner", true, Id::Signed, 10, 20, kSame, RecoverStatus::ProgressRecover, "ProgressRecover.", false},
  };
  SignIn();
  const std::string player = Player();
  ASSERT_FALSE(player.empty());
  const auto idOf = [&](Id id) { return id == Id::None ? std::string() : id == Id::Signed ? player : "other-player"; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLocal(c.localIndex, idOf(c.local));
    if (c.data)
      PutCloud(CopyAt(c.cloudIndex, player, c.cloudVersion));
    else
      PutCloud("", 0);
    // Cleared after the arranging and before the decision, so a matching line can only come from
    // this row.
    log.Clear();
    const std::optional<RecoverData> result = Decide();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status, c.status);
    if (c.line != nullptr) {
      EXPECT_TRUE(log.Contains(c.line));
    }
    // With auto recover off the opening already allows writes; a check
    // that finds nothing keeps them allowed.
    if (c.writesPossible) {
      EXPECT_TRUE(sync->CanRequestSaveToCloud());
    }
    // This leans on the order of the enum: NotAvailable and AppVersionMissMatch sort below
    // AccountSwitchWithData and carry no copy, the other statuses sort at or above it and do. A
    // new status has to be placed with that in mind.
    const bool carriesCopy = c.status >= RecoverStatus::AccountSwitchWithData;
    ASSERT_EQ(result->DbDict.has_value(), carriesCopy);
    // A switch without data still holds a dictionary, but an empty one. Present and empty means
    // "replace the progress with nothing", which differs from no dictionary at all.
    if (c.status == RecoverStatus::AccountSwitchWithoutData) {
      EXPECT_TRUE(result->DbDict->empty());
      EXPECT_EQ(result->NewUserId, "");
    } else if (carriesCopy) {
      EXPECT_EQ(SaveSyncUtils::GetLastSavedEventIndex(*result->DbDict), c.cloudIndex);
      EXPECT_EQ(result->NewUserId, "cloud-user");
    }
    if (carriesCopy) {
      EXPECT_EQ(result->OldUserId, services->user->GetUserId());
    }
    // The cloud's version travels with the result only for a mismatch, where the popup has to show
    // it.
    EXPECT_EQ(result->AppVersion,
              c.status == RecoverStatus::AppVersionMissMatch ? std::optional<std::string>(kNewer) : std::nullopt);
  }
}

TEST_F(SaveSyncGooglePlayTest, AccountSwitchAndRecoverNeedTheRightOwnerAndACopyAhead) {
  struct Switch {
    std::optional<std::string> local;
    std::optional<std::string> signedIn;
    bool isSwitch;
  };
  // An empty local owner is never a switch, whoever is signed in. Once an owner is stored, any
  // different id counts, and so does an empty one: "g1" against "" is a switch.
  const Switch switches[] = {
      {"", "g1", false}, {"", "", false}, {"", "g2", false}, {"g1", "g1", false}, {"g1", "g2", true}, {"g1", "", true},
  };
  for (const Switch& s : switches) EXPECT_EQ(sync->IsAccountSwitch(s.local, s.signedIn), s.isSwitch) << *s.local;

  EXPECT_FALSE(sync->CanRecover()) << "not signed in, nothing opened";
  SignIn();
  const std::string player = Player();
  struct Case {
    const char* name;
    std::string local;
    int32_t localIndex;
    int64_t played;
    bool canRecover;
  };
  // Here the answer comes from the opened metadata alone, with no read of the bytes. The played
  // time must be strictly greater than the local index: 20 beats 10, but 20 against 20 and 0
  // against 0 do not.
  const Case cases[] = {
      {"copy ahead", player, 10, 20, true},
      {"copy ahead, no owner", "", 10, 20, true},
      {"copy behind", player, 30, 20, false},
      {"equal", player, 20, 20, false},
      {"another owner", "other-player", 10, 20, false},
      {"played time 0 is never ahead", player, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLocal(c.localIndex, c.local);
    PutCloud(SaveSyncUtils::ToBytes(CopyAt(static_cast<int32_t>(c.played), player, kSame)).first, c.played);
    // Taken before the request, so the wait below ends on this opening and not on the one made by
    // the sign-in.
    const int opened = server->CallCount("saved/open");
    sync->DownloadCloudMetadata();
    ASSERT_TRUE(Settle([&] { return server->CallCount("saved/open") > opened && sync->CanRequestSaveToCloud(); }));
    EXPECT_EQ(sync->CanRecover(), c.canRecover);
  }
}

// This build never writes the saved game: every flushing write asks, and
// the switch refuses before any other test.
TEST_F(SaveSyncGooglePlayTest, WritingStaysOffAfterWritesAndAForcedSync) {
  SignIn();
  SetLocal(5, "");
  // The baseline is taken after SetLocal, whose own flush also asks for a cloud write; clearing
  // the log next keeps that refusal out of the count of one below.
  const int commits = server->CallCount("saved/commit");
  log.Clear();
  services->database->SetData("meta_data", "{\"level\":2}", true);
  EXPECT_EQ(log.Count("Won't save data to cloud. SaveToCloud is disabled"), 1u);
  EXPECT_FALSE(log.Contains("Won't save data to cloud. Cloud data is not open"));

  SaveService save(services->database.get(), services->persistence.get());
  save.SetGameLaunched(true);
  // The handler keeps a plain pointer to this local object, so it has to be reset before the test
  // returns; TearDown still uses the handler.
  handler->saveService = &save;
  // A value set by hand makes it visible that ForceSync puts the timer back to the full duration.
  sync->Timer = 3;
  log.Clear();
  handler->ForceSync();
  EXPECT_EQ(sync->Timer, SaveSyncConstants::AutoSaveDuration);
  EXPECT_TRUE(log.Contains("All data is saved."));
  EXPECT_GE(log.Count("Won't save data to cloud. SaveToCloud is disabled"), 1u);
  // Lets outstanding work finish first, so that a late commit would still show in the count.
  SettleQuiet();
  EXPECT_EQ(server->CallCount("saved/commit"), commits);
  EXPECT_FALSE(sync->LastSyncDate == std::nullopt) << "the opening gave the saved game's date";
  handler->saveService = nullptr;
}

TEST_F(SaveSyncGooglePlayTest, TheFlagSavedGame) {
  struct Read {
    const char* description;
    bool passed;
  };
  // Surrounding spaces and letter case are ignored, and only the word "true" passes; "yes" and an
  // empty description both read as false.
  const Read reads[] = {{" TRUE ", true}, {"true", true}, {"False", false}, {"", false}, {"yes", false}};
  for (const Read& r : reads)
    EXPECT_EQ(SaveSyncServiceGooglePlay::ParsePassedToNewSystem(r.description), r.passed) << r.description;

  SignIn();
  // An optional keeps "no answer yet" apart from an answer of false, which is the value expected
  // here.
  std::optional<bool> fresh;
  sync->IsPassedToNewSystem([&](bool passed) { fresh = passed; });
  ASSERT_TRUE(Settle([&] { return fresh.has_value(); }));
  EXPECT_FALSE(*fresh) << "a new flag file has no description";

  int succeeded = 0;
  int failed = 0;
  sync->SetIsPassedToNewSystem(
      true, [&] { ++succeeded; }, [&] { ++failed; });
  ASSERT_TRUE(Settle([&] { return succeeded + failed > 0; }));
  // The wait above ends at the first callback. Settling again gives a second or contradicting
  // callback time to arrive and spoil the counts.
  SettleQuiet();
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(server->SavedGame(save_sync_testing::kAccount, SaveSyncConstants::IsPassedToNewSystemKey)["description"],
            "True");
  // Asks again through the platform, so the "True" just stored is what gets parsed.
  std::optional<bool> read;
  sync->IsPassedToNewSystem([&](bool passed) { read = passed; });
  ASSERT_TRUE(Settle([&] { return read.has_value(); }));
  EXPECT_TRUE(*read);

  server->FailNext("saved/commit", "NetworkError");
  sync->SetIsPassedToNewSystem(
      false, [&] { ++succeeded; }, [&] { ++failed; });
  ASSERT_TRUE(Settle([&] { return failed > 0; }));
  // The counters run on from the first write, so a succeeded count still at 1 shows that the
  // refused commit reported no success.
  EXPECT_EQ(succeeded, 1);
  EXPECT_TRUE(log.Contains("SetIsPassedToNewSystem failed. Status: NetworkError"));
}

// The player takes the offer of an account switch without data: the local
// progress goes, the game is told, then it restarts.
TEST_F(SaveSyncGooglePlayTest, ARecoverWithoutDataWipesTheProgressThenReportsAndReloads) {
  SignIn();
  // An owner other than the signed-in player, together with the empty saved game below, is what
  // leads to AccountSwitchWithoutData.
  SetLocal(40, "other-player");
  services->database->SetData("meta_data", "{\"level\":9}", true);
  PutCloud("", 0);
  const std::optional<RecoverData> result = Decide();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->Status, RecoverStatus::AccountSwitchWithoutData);
  // The handler listens to the same recover result as the fixture, so the popup is already there
  // when Decide returns.
  ASSERT_EQ(UIViews::Popup::RecoverResult.Shown().size(), 1u);
  const RecoverResultPopupProperties& popup = UIViews::Popup::RecoverResult.Shown().back();
  EXPECT_EQ(popup.Data.Status, RecoverStatus::AccountSwitchWithoutData);

  // Read before the button is pressed, because the recover replaces the local data and the events
  // must still name the old user.
  const std::string localUser = services->user->GetUserId();
  const size_t from = told.size();
  // The recover runs to its end inside this call, so the checks below need no waiting. The
  // fixture's reloadGame only records "reload" and restarts nothing.
  popup.OnRecoverBtn(popup.Data);
  ASSERT_EQ(services->database->GetAll().size(), 1u);
  EXPECT_TRUE(services->database->GetAll().contains("app_version"));
  ASSERT_EQ(ToldNames(from), (std::vector<std::string>{"online_sync", "cloud_save", "reload"}));
  EXPECT_EQ(told[from].data,
            (Json{{"old_user_id", localUser}, {"new_user_id", ""}, {"type", "account_switch_without_data"}}));
  const Json& load = told[from + 1].data;
  EXPECT_EQ(load["type"], "Load");
  EXPECT_EQ(load["step"], "Success");
  EXPECT_EQ(load["backend_name"], "google_play");
  // The reported size is that of the database after the replacement, here the single app_version
  // row.
  EXPECT_EQ(load["size"], SaveSyncUtils::GetLoadSize(services->database->GetAll()));
  EXPECT_EQ(load["id_mapping"], (Json{{"old_user_id", localUser}, {"new_user_id", ""}}));
  EXPECT_FALSE(load.contains("details"));
  // The replacement reached the file.
  testing_support::RawDatabase raw(services->database->path());
  const auto rows = raw.Rows();
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 1u);
}

TEST_F(SaveSyncGooglePlayTest, FailuresLoseNothing) {
  SignIn();
  const std::string player = Player();
  SetLocal(10, player);
  services->database->SetData("meta_data", "{\"level\":3}", true);
  // The snapshot that the local rows are compared with after the failures below.
  const DatabaseItems before = services->database->GetAll();

  // A read the platform refuses gives no decision at all.
  server->FailNext("saved/read", "NetworkError");
  PutCloud(CopyAt(20, player, kSame));
  EXPECT_FALSE(Decide());
  EXPECT_TRUE(log.Contains("Opened Saved Game couldn't be loaded. SavedGameRequestStatus: NetworkError"));

  struct Unreadable {
    const char* name;
    std::string bytes;
    const char* line;
  };
  // The first three fail as a database copy: broken JSON, bytes that are not valid UTF-8 inside
  // well-formed JSON, and an array where an object is expected. The last is a complete copy that
  // fails later, because "one.nine" cannot be parsed as a version.
  const Unreadable unreadable[] = {
      {"not JSON", "{\"meta_data\": [", "The saved game is not a database copy"},
      {"not UTF-8", std::string("{\"a\":{\"Key\":\"a\",\"Data\":\"\xff\xfe\"}}"),
       "The saved game is not a database copy"},
      {"not a database", "[1, 2, 3]", "The saved game is not a database copy"},
      {"no version", SaveSyncUtils::ToBytes(CopyAt(20, player, "one.nine")).first,
       "The saved game's version does not read"},
  };
  for (const Unreadable& u : unreadable) {
    SCOPED_TRACE(u.name);
    // The played time of 20 is ahead of the local index 10, so the metadata alone would allow a
    // recover; it is the content that turns the result into NotAvailable.
    PutCloud(u.bytes, 20);
    log.Clear();
    const std::optional<RecoverData> result = Decide();
    // Unlike a refused read, an unreadable copy does produce a decision.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status, RecoverStatus::NotAvailable);
    EXPECT_TRUE(log.Contains(u.line));
    EXPECT_FALSE(log.Contains(u.bytes)) << "the saved game's bytes stay out of the log";
    EXPECT_EQ(services->database->GetAll(), before);
  }

  // The restore fails inside its transaction: the old rows stay, the load is
  // reported failed with why, and nothing reloads.
  PutCloud(CopyAt(20, player, kSame));
  const std::optional<RecoverData> result = Decide();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->Status, RecoverStatus::ProgressRecover);
  {
    testing_support::RawDatabase raw(services->database->path());
    // The trigger is stored in the database file, so it also fires for inserts made through the
    // service's own connection. RAISE(ABORT) makes the insert fail with this text, which is looked
    // for in the event's details.
    ASSERT_TRUE(raw.Exec(
        R"(CREATE TRIGGER refuse BEFORE INSERT ON "DatabaseItem" BEGIN SELECT RAISE(ABORT, 'disk refused'); END)"));
  }
  const size_t from = told.size();
  sync->StartRecover(*result);
  EXPECT_EQ(services->database->GetAll(), before);
  // Neither "online_sync" nor "reload" may follow a failed restore.
  ASSERT_EQ(ToldNames(from), std::vector<std::string>{"cloud_save"});
  EXPECT_EQ(told[from].data["step"], "Fail");
  EXPECT_NE(told[from].data["details"].get<std::string>().find("disk refused"), std::string::npos);
  testing_support::RawDatabase raw(services->database->path());
  ASSERT_TRUE(raw.Exec("DROP TRIGGER refuse"));
  const auto rows = raw.Rows();
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), before.size());

  // The platform down at a read: only the line, and no decision.
  const size_t decided = results.size();
  const size_t refused = log.Count("Opened Saved Game couldn't be loaded");
  server.Stop();
  // Called directly because Decide first waits for a new opening, which a stopped server can never
  // count.
  sync->DownloadCloudData();
  ASSERT_TRUE(Settle([&] { return log.Count("Opened Saved Game couldn't be loaded") > refused; }));
  SettleQuiet();
  EXPECT_EQ(results.size(), decided);
  EXPECT_EQ(services->database->GetAll(), before);
}

TEST_F(SaveSyncGooglePlayTest, EachDecisionShowsItsPopup) {
  SaveSyncHandlerService& h = *handler;
  const size_t toldBefore = told.size();
  h.ShowRecoverResultPopup(RecoverData(RecoverStatus::NotAvailable, 0));
  ASSERT_EQ(UIViews::Popup::Generic.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Generic.Shown().back().title, "Recover");
  EXPECT_EQ(UIViews::Popup::Generic.Shown().back().text, "There is nothing to recover.");
  EXPECT_EQ(UIViews::Popup::Generic.Shown().back().buttonText, "Ok");

  h.ShowRecoverResultPopup(RecoverData(RecoverStatus::AppVersionMissMatch, 0, "1.9.0"));
  ASSERT_EQ(UIViews::Popup::Generic.Shown().size(), 2u);
  // The first version is the running application's, set in SetUp; the second is the one carried by
  // the RecoverData.
  EXPECT_EQ(UIViews::Popup::Generic.Shown().back().text,
            "Please update your game to recover. \n App Version: 1.8.2.\n Data Version: 1.9.0.");
  EXPECT_EQ(UIViews::Popup::Generic.Shown().back().title, "Recover");
  EXPECT_TRUE(UIViews::Popup::RecoverResult.Shown().empty());

  const RecoverStatus offered[] = {RecoverStatus::AccountSwitchWithData, RecoverStatus::AccountSwitchWithoutData,
                                   RecoverStatus::UserRecover, RecoverStatus::ProgressRecover};
  for (RecoverStatus status : offered) {
    SCOPED_TRACE(RecoverData::GetStatusString(status));
    h.ShowRecoverResultPopup(RecoverData(status, 0, DatabaseItems{}, "old", "new"));
    ASSERT_FALSE(UIViews::Popup::RecoverResult.Shown().empty());
    EXPECT_EQ(UIViews::Popup::RecoverResult.Shown().back().Data.Status, status);
    EXPECT_TRUE(UIViews::Popup::RecoverResult.Shown().back().OnRecoverBtn);
  }
  // The count is still 2 from the first two calls, so the offers went only to the recover popup.
  EXPECT_EQ(UIViews::Popup::Generic.Shown().size(), 2u);
  EXPECT_EQ(told.size(), toldBefore) << "showing starts nothing";
  // Both ends are tried: values that name no status throw instead of showing some default popup.
  EXPECT_THROW(h.ShowRecoverResultPopup(RecoverData(static_cast<RecoverStatus>(6), 0)), std::out_of_range);
  EXPECT_THROW(h.ShowRecoverResultPopup(RecoverData(static_cast<RecoverStatus>(-1), 0)), std::out_of_range);
}

// Only the sync listens here: a resume while signed in opens the saved game
// once more.
TEST_F(SaveSyncGooglePlayTest, AResumeWhileSignedInOpensTheSavedGameAgain) {
  SignIn();
  handler->OnDestroy();
  SettleQuiet();
  // Counted once the sign-in's work has settled, so that the resume alone accounts for the one
  // extra opening.
  const int opened = server->CallCount("saved/open");
  Resume();
  SettleQuiet();
  EXPECT_EQ(server->CallCount("saved/open"), opened + 1);
  EXPECT_EQ(server->CallCount("games/authenticate") > 0, true);
  // Pairs with the OnDestroy that TearDown will call.
  handler->OnInit();
}

}  // namespace
