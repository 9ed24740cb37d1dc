/*
 * Drives the save service against an in-memory store that records writes as key and flush flag, in
 * order, so a test can compare a whole save pass with one expected list. The fixture builds the
 * settings service and then the save service over that store, and PlayedState fills the shared
 * contexts that the records are read from. Nearly every test sets isGameLaunched by hand, because
 * ordinary saves write nothing before it. The expected dates rest on the engine's wall clock,
 * which stands at 2026-01-01T00:00:00 UTC until a test moves it. The last two tests put a real
 * database in place of the store, to check what reaches the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RawDatabase.h"
#include "TestStores.h"
#include "TimeZone.h"
#include "ecs/Contexts.h"
#include "framework/services/AbstractService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "generated/ConfigComponentsLookup.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::RecordedReports;
using testing_support::RecordingStore;

// The contexts and the database's refusal of writes outlive a single test, so SetUp and TearDown
// both have to bring shared state back to a known point.
class SaveServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Dbg::isLoggable = true;
    contexts.Reset();
    corePtr = std::make_unique<CorePersistenceService>(&store);
    // The save service gets raw pointers to the store, the settings and the reports; the fixture
    // keeps ownership of all three.
    savePtr = std::make_unique<SaveService>(&store, corePtr.get(), nullptr, nullptr, &reports);
    // Three catch-up steps, for meta, world and map. The resume test relies on them; the services
    // that other tests build for themselves leave this unset.
    savePtr->offlineTime = {&OfflineTimeExtensions::MetaOfflineTime, &OfflineTimeExtensions::WorldOfflineTime,
                            &OfflineTimeExtensions::MapOfflineTime};
    store.writes.clear();  // the settings' own first write
  }
  // Writes are allowed again first, since DeleteAllAndQuit turns them off for the whole process
  // and later tests would find their database writes refused. The save service goes before the
  // settings service it points to.
  void TearDown() override {
    DatabaseService::AllowWritesForTests();
    savePtr.reset();
    corePtr.reset();
    contexts.Reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }

  // A small played state: the meta record's own components.
  void PlayedState() {
    MetaContext& meta = contexts.meta();
    // In the order the loader builds them, as the dump lists them so.
    meta.SetPlayerLevel(3);
    // Both values differ from zero, so a record that carried a zeroed struct instead of these
    // stats would show. The meta record test looks for the -1 again.
    StatsData stats{};
    stats.lastChainOfferIndex = -1;
    stats.numberOfTries = 7;
    meta.SetStats(stats);
    meta.SetCurrentLevel(4);
    meta.SetCompletedOrder(12);
    meta.SetAirdropTimer(AirdropState{}, AirdropState{}, std::nullopt, std::nullopt, 5, std::nullopt);
    meta.isMultiOrderUnlocked(true);
    // Gold is created first, and the meta record test counts on that when it reads gold at
    // currencies[0].
    for (const auto& [id, amount] : {std::pair{"gold", 250.0}, {"gems", 3.0}}) {
      MetaEntity* currency = meta.CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(amount);
    }
  }

  // Reads the text last stored under the key. A key that was never stored makes at() throw, which
  // fails the test there instead of comparing with an empty record.
  Json StoredRecord(const std::string& key) { return Json::parse(store.values.at(key)); }

  Contexts& contexts = Contexts::sharedInstance();
  // Declared ahead of the two services, so it is destroyed after them; both hold its address.
  RecordingStore store;
  RecordedReports reports;
  // Built once the engine runs.
  std::unique_ptr<CorePersistenceService> corePtr;
  std::unique_ptr<SaveService> savePtr;
  // Usable only between SetUp and TearDown, as the pointer is null outside them.
  CorePersistenceService& core() { return *corePtr; }
};

// No world and no map building exist here, so the pass shrinks to its first and last record. The
// comparison covers order, flush flags and the absence of further writes.
TEST_F(SaveServiceTest, SaveAllWritesCoreWorldMapAndMetaAndFlushesTwice) {
  PlayedState();
  savePtr->isGameLaunched = true;
  savePtr->SaveAll();
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, bool>>{{"core_persistence", true}, {"meta_data", true}}));
  EXPECT_TRUE(log.Contains("All data is saved. Save Date:2026-01-01T00:00:00"));
}

TEST_F(SaveServiceTest, SaveAllWritesTheWorldAndTheMapBetweenCoreAndMeta) {
  PlayedState();
  // The world is matched to its config by id: this entity and SetWorld below must use the same
  // name.
  ConfigEntity* config = contexts.config().CreateEntity();
  config->AddUniqueId("dv_world_test");
  config->AddComponent(ConfigComponentsLookup::WorldConfig,
                       config->CreateComponent(ConfigComponentsLookup::WorldConfig));
  // Without persist the world record would be left out of the list.
  config->worldConfig().persist = true;
  contexts.game().SetWorld("dv_world_test");
  contexts.game().isMainBoard(true);
  // One building is enough to get a map record; with none, SaveMap writes nothing.
  contexts.game().CreateEntity()->isMapBuilding(true);
  savePtr->isGameLaunched = true;
  savePtr->SaveAll();
  // Only the first and the last write ask for a flush, so four records cost two flushes.
  EXPECT_EQ(store.writes,
            (std::vector<std::pair<std::string, bool>>{
                {"core_persistence", true}, {"dv_world_test", false}, {"map_data", false}, {"meta_data", true}}));
  EXPECT_EQ(StoredRecord("dv_world_test")["date"], "2026-01-01T00:00:00Z");
  EXPECT_EQ(StoredRecord("map_data")["date"], "2026-01-01T00:00:00Z");
}

// Each pass writes two records here, core and meta. Pause and focus loss therefore give 2 x 2 = 4
// writes, while the three requests during the exit must give 2 together, not 6.
TEST_F(SaveServiceTest, QuittingSavesOnceThoughTheQuitHookAndBothTearDownsAskForIt) {
  PlayedState();
  savePtr->isGameLaunched = true;
  savePtr->OnPause(true);
  savePtr->OnFocus(false);
  EXPECT_EQ(store.writes.size(), 4u) << "a pause and a focus loss before the exit save each";
  store.writes.clear();
  // Set before the quit hook runs, so that all three requests below are made while the application
  // counts as quitting.
  engine().application().isQuitting = true;
  savePtr->OnApplicationQuit();
  savePtr->SaveAll();  // the start-up object's tear-down
  savePtr->OnDestroy();
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, bool>>{{"core_persistence", true}, {"meta_data", true}}));
  engine().application().isQuitting = false;
}

TEST_F(SaveServiceTest, AResumeAddsTheTimeAwaySinceTheStoredRecord) {
  PlayedState();
  // The last date handled is static state. A date left by an earlier test could swallow the time
  // away, so it is cleared here and again at the end.
  OfflineTimeExtensions::ClearLastDate();
  MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gold");
  ASSERT_NE(gold, nullptr);
  // The recharge starts at 5 and gains one per second away: 90 seconds make it 95.
  gold->AddCurrencyRecharge(5);
  savePtr->isGameLaunched = true;
  savePtr->SaveMeta(true);  // stamped 2026-01-01T00:00:00Z
  engine().wallClock().Advance(90);
  savePtr->OnPause(false);
  EXPECT_FLOAT_EQ(gold->currencyRecharge().current, 95);
  // The clock has not moved since the first resume. Counting from the stored record again would
  // give 185.
  savePtr->OnPause(false);
  EXPECT_FLOAT_EQ(gold->currencyRecharge().current, 95) << "the same time away counts once";
  OfflineTimeExtensions::ClearLastDate();
}

// Two switches are crossed with the entry points: not launched, and saving disabled. ForceSave is
// the one call here that writes before launch.
TEST_F(SaveServiceTest, NothingIsWrittenBeforeLaunchOrOnceSavingIsOff) {
  struct Case {
    const char* name;
    bool launched;
    bool disabled;
    std::function<void(SaveService&)> act;
    bool writes;
  };
  // The lambdas capture this record by reference, so it has to outlive the table.
  MetaSaveData record;
  const std::vector<Case> cases = {
      {"Save before launch", false, false, [&](SaveService& s) { s.Save("k", record, true); }, false},
      {"SaveAll before launch", false, false, [](SaveService& s) { s.SaveAll(); }, false},
      {"ForceSave before launch", false, false, [&](SaveService& s) { s.ForceSave("k", record, true); }, true},
      {"SaveAll launched", true, false, [](SaveService& s) { s.SaveAll(); }, true},
      {"Save disabled", true, true, [&](SaveService& s) { s.Save("k", record, true); }, false},
      {"SaveAll disabled", true, true, [](SaveService& s) { s.SaveAll(); }, false},
      {"pause disabled", true, true, [](SaveService& s) { s.OnPause(true); }, false},
      {"focus loss disabled", true, true, [](SaveService& s) { s.OnFocus(false); }, false},
      {"quit disabled", true, true, [](SaveService& s) { s.OnApplicationQuit(); }, false},
      {"pause launched", true, false, [](SaveService& s) { s.OnPause(true); }, true},
      {"focus gained", true, false, [](SaveService& s) { s.OnFocus(true); }, false},
  };
  PlayedState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.writes.clear();
    // A new service for each case keeps DisableSaving and the launch flag from leaking into the
    // next one. It is built after the list is cleared, so a write from its constructor would fail
    // the cases that expect none.
    SaveService service{&store, &core()};
    service.isGameLaunched = c.launched;
    if (c.disabled) service.DisableSaving();
    c.act(service);
    // Compares only whether anything was written; which records and in what order is left to the
    // SaveAll tests.
    EXPECT_EQ(!store.writes.empty(), c.writes);
  }
}

// The limit is strict: three frames of 100 s reach exactly 300 and save nothing, the fourth
// reaches 400 and saves. The count then restarts at 0, not at the 100 left over.
TEST_F(SaveServiceTest, ThePeriodicSaveRunsOnlyAfterMoreThan300Seconds) {
  PlayedState();
  savePtr->isGameLaunched = true;
  engine().time().deltaTime = 100;
  for (int frame = 1; frame <= 3; ++frame) savePtr->OnUpdate();
  EXPECT_TRUE(store.writes.empty()) << "at 300 s";
  savePtr->OnUpdate();
  EXPECT_FALSE(store.writes.empty()) << "at 400 s";
  EXPECT_EQ(savePtr->passedTimeSinceLastSave, 0);

  // Brings the count to 100 first, so the zero after the resume shows a real reset.
  savePtr->OnUpdate();
  savePtr->OnPause(false);  // a resume restarts the count and catches up
  EXPECT_EQ(savePtr->passedTimeSinceLastSave, 0);
}

TEST_F(SaveServiceTest, TheMetaRecordHasEveryFieldAndTheGoldMap) {
  PlayedState();
  MetaSaveData fresh;
  // ForceSave is used because the game is not launched yet. It also accounts for the single write
  // that the check after SaveMeta still finds.
  savePtr->ForceSave(SaveService::kMetaKey, fresh, false);  // a new record's defaults
  EXPECT_EQ(StoredRecord("meta_data")["lastUnlockedHeroSkillIndex"], -1);

  savePtr->SaveMeta(false);
  EXPECT_EQ(store.writes.size(), 1u) << "not launched";
  savePtr->isGameLaunched = true;
  savePtr->SaveMeta(false);
  const Json record = StoredRecord("meta_data");
  EXPECT_EQ(record.size(), 52u);  // appVersion, date and the fifty fields
  EXPECT_EQ(record.begin().key(), "appVersion");
  EXPECT_EQ(record["date"], "2026-01-01T00:00:00Z");
  // PlayedState adds the id before the amount, yet Currency comes first, so the dump does not
  // follow the order of adding. The amount keeps its decimal point though it is whole.
  EXPECT_EQ(record["currencies"][0].dump(), R"({"Currency":{"amount":250.0},"UniqueId":{"id":"gold"}})");
  EXPECT_EQ(record["lastUnlockedHeroSkillIndex"], -1);
  EXPECT_EQ(record["playerLevel"], 3);
  EXPECT_EQ(record["isMultiOrderUnlocked"], true);
  // Nothing set this field, and it is still present as null, which is why the size above does not
  // depend on the state played.
  EXPECT_TRUE(record["featureUnlock"].is_null());
  EXPECT_EQ(record["statsData"]["lastChainOfferIndex"], -1);
}

TEST_F(SaveServiceTest, WorldAndMapRecordsNeedTheirState) {
  savePtr->isGameLaunched = true;
  contexts.game().isMainBoard(true);
  savePtr->SaveMap(true);
  EXPECT_TRUE(store.writes.empty()) << "no map buildings";

  ConfigEntity* config = contexts.config().CreateEntity();
  config->AddUniqueId("dv_world_test");
  config->AddComponent(ConfigComponentsLookup::WorldConfig,
                       config->CreateComponent(ConfigComponentsLookup::WorldConfig));
  config->worldConfig().persist = false;
  contexts.game().SetWorld("dv_world_test");
  savePtr->SaveWorld(true);
  EXPECT_TRUE(store.writes.empty()) << "the world does not persist";
  // Planted straight into the values, so it does not count as a write. LoadWorld must turn it down
  // because of the config, not because the record is missing.
  store.values["dv_world_test"] = R"({"appVersion": "1", "objects": []})";
  EXPECT_FALSE(savePtr->LoadWorld("dv_world_test").has_value());

  config->worldConfig().persist = true;
  // The same planted text now loads; persist is all that changed. This has to come before
  // SaveWorld, which replaces it.
  EXPECT_TRUE(savePtr->LoadWorld("dv_world_test").has_value());
  savePtr->SaveWorld(false);
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, bool>>{{"dv_world_test", false}}));
}

// The clock reads midnight UTC and the zone is one hour ahead in January, so the record says 00:00
// with Z and the row says 01:00 with +01:00. Both name the same instant.
TEST_F(SaveServiceTest, TheRecordDateIsUniversalWhileTheRowDateIsLocal) {
  testing_support::ScopedTimeZone zone(testing_support::kCentralEurope);
  PlayedState();
  DatabaseService database;
  CorePersistenceService databaseCore{&database};
  SaveService service{&database, &databaseCore};
  service.isGameLaunched = true;
  service.SaveAll();
  const Json record = Json::parse(*database.GetData("meta_data"));
  EXPECT_EQ(record["date"], "2026-01-01T00:00:00Z");
  // Opens without creating, so the database file must already exist. Reading through a second
  // connection shows what was committed rather than what the service holds in memory.
  testing_support::RawDatabase raw(dataDir() / "gameDB");
  const auto rows = raw.Rows();
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->at("meta_data").date, "2026-01-01T01:00:00.0000000+01:00");
}

TEST_F(SaveServiceTest, DeleteAllAndQuitLeavesNothingBehindAndTheDatabaseTakesNoMoreWrites) {
  {
    // The inner block destroys this service before the same file is opened again below.
    DatabaseService database;
    CorePersistenceService settings{&database};
    settings.Set("install_date", "2026-01-01");
    settings.Save(true);
    database.SetData("meta_data", "{}", true);
    // Three leftovers that must go and one, gameDB-keep, that shares their prefix and must stay;
    // deleting by the prefix alone would take it too.
    for (const char* name : {"gameDB-before-0120", "gameDB.corrupt", "gameDB.corrupt2", "gameDB-keep"})
      std::ofstream(dataDir() / name) << "old";
    // A directory among the leftovers, so removal has to cope with more than plain files.
    std::filesystem::create_directory(dataDir() / "gameDB.corrupt3");
    engine().prefs().SetString("tutorial_seen", "yes");

    SaveService service{&database, &settings};
    service.isGameLaunched = true;
    service.DeleteAllAndQuit();
    EXPECT_FALSE(settings.Has("install_date")) << "the settings in memory are cleared";
    EXPECT_FALSE(database.Has("meta_data"));
    EXPECT_FALSE(engine().prefs().HasKey("tutorial_seen"));
    for (const char* name : {"gameDB-before-0120", "gameDB.corrupt", "gameDB.corrupt2", "gameDB.corrupt3"})
      EXPECT_FALSE(std::filesystem::exists(dataDir() / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "gameDB-keep"));

    // Nothing writes the data back, not even a later settings save.
    settings.Set("install_date", "2026-01-02");
    // Setting a value in memory still works; it is the write to the database that is refused.
    settings.Save(true);
    database.SetData("meta_data", "{}", true);
    service.SaveAll();
    EXPECT_FALSE(database.Has("meta_data"));
    EXPECT_FALSE(database.Has(CorePersistenceService::kRecordKey));
    EXPECT_TRUE(log.Contains("Refused the write of"));
  }
  // A new instance shows that the rows are gone from disk, and that the refusal belongs to the
  // process and not to the object that deleted them.
  DatabaseService reopened;
  EXPECT_EQ(reopened.GetAll().size(), 0u);
  reopened.SetData("meta_data", "{}", true);
  EXPECT_FALSE(reopened.Has("meta_data")) << "refused for the rest of the process";
  DatabaseService::AllowWritesForTests();
}

}  // namespace
