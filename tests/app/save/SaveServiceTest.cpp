#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RawDatabase.h"
#include "TimeZone.h"
#include "ecs/Contexts.h"
#include "framework/services/AbstractService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/ConfigComponentsLookup.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/game/core/airdrop/airdrop.ecs.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/core/currencies/currencies.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "save/SaveService.h"
#include "save/StateDump.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"
#include "support/EngineFixture.h"

namespace {

// The store, recording every write in order.
class RecordingStore final : public AbstractService, public IPersistenceService {
 public:
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  bool Has(const std::string& key) override { return values.contains(key); }
  std::optional<std::string> GetData(const std::string& key) override {
    auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void SetData(const std::string& key, std::string text, bool flush) override {
    values[key] = std::move(text);
    writes.emplace_back(key, flush);
  }
  void Remove(const std::string& key) override { values.erase(key); }
  void RemoveAll() override { values.clear(); }

  std::map<std::string, std::string> values;
  std::vector<std::pair<std::string, bool>> writes;
};

class RecordedReports final : public AbstractService, public IErrorReportingService {
 public:
  void OnInit() override { Status = ServiceStatus::INITIALIZED; }
  void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
  void Log(const std::string&, const Json*) override {}
  void Exception(const std::exception& e, const Json*) override { reports.push_back(e.what()); }
  std::vector<std::string> reports;
};

class SaveServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Dbg::isLoggable = true;
    contexts.Reset();
    corePtr = std::make_unique<CorePersistenceService>(&store);
    savePtr = std::make_unique<SaveService>(&store, corePtr.get(), nullptr, nullptr, &reports);
    store.writes.clear();  // the settings' own first write
  }
  void TearDown() override {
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
    StatsData stats{};
    stats.lastChainOfferIndex = -1;
    stats.numberOfTries = 7;
    meta.SetStats(stats);
    meta.SetCurrentLevel(4);
    meta.SetCompletedOrder(12);
    meta.SetAirdropTimer(AirdropState{}, AirdropState{}, std::nullopt, std::nullopt, 5, std::nullopt);
    meta.isMultiOrderUnlocked(true);
    for (const auto& [id, amount] : {std::pair{"gold", 250.0}, {"gems", 3.0}}) {
      MetaEntity* currency = meta.CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(amount);
    }
  }

  Json StoredRecord(const std::string& key) { return Json::parse(store.values.at(key)); }

  Contexts& contexts = Contexts::sharedInstance();
  RecordingStore store;
  RecordedReports reports;
  // Built once the engine runs.
  std::unique_ptr<CorePersistenceService> corePtr;
  std::unique_ptr<SaveService> savePtr;
  CorePersistenceService& core() { return *corePtr; }
};

TEST_F(SaveServiceTest, SaveAllWritesCoreWorldMapAndMetaAndFlushesTwice) {
  PlayedState();
  savePtr->isGameLaunched = true;
  savePtr->SaveAll();
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, bool>>{{"core_persistence", true}, {"meta_data", true}}));
  EXPECT_TRUE(log.Contains("All data is saved. Save Date:2026-01-01T00:00:00"));
}

TEST_F(SaveServiceTest, NothingIsWrittenBeforeLaunchOrOnceSavingIsOff) {
  struct Case {
    const char* name;
    bool launched;
    bool disabled;
    std::function<void(SaveService&)> act;
    bool writes;
  };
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
    SaveService service{&store, &core()};
    service.isGameLaunched = c.launched;
    if (c.disabled) service.DisableSaving();
    c.act(service);
    EXPECT_EQ(!store.writes.empty(), c.writes);
  }
}

TEST_F(SaveServiceTest, ThePeriodicSaveRunsOnlyAfterMoreThan300Seconds) {
  PlayedState();
  savePtr->isGameLaunched = true;
  engine().time().deltaTime = 100;
  for (int frame = 1; frame <= 3; ++frame) savePtr->OnUpdate();
  EXPECT_TRUE(store.writes.empty()) << "at 300 s";
  savePtr->OnUpdate();
  EXPECT_FALSE(store.writes.empty()) << "at 400 s";
  EXPECT_EQ(savePtr->passedTimeSinceLastSave, 0);

  savePtr->OnUpdate();
  savePtr->OnPause(false);  // a resume restarts the count and catches up
  EXPECT_EQ(savePtr->passedTimeSinceLastSave, 0);
}

TEST_F(SaveServiceTest, TheMetaRecordHasEveryFieldAndTheGoldMap) {
  PlayedState();
  MetaSaveData fresh;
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
  EXPECT_EQ(record["currencies"][0].dump(), R"({"Currency":{"amount":250.0},"UniqueId":{"id":"gold"}})");
  EXPECT_EQ(record["lastUnlockedHeroSkillIndex"], -1);
  EXPECT_EQ(record["playerLevel"], 3);
  EXPECT_EQ(record["isMultiOrderUnlocked"], true);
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
  store.values["dv_world_test"] = R"({"appVersion": "1", "objects": []})";
  EXPECT_FALSE(savePtr->LoadWorld("dv_world_test").has_value());

  config->worldConfig().persist = true;
  EXPECT_TRUE(savePtr->LoadWorld("dv_world_test").has_value());
  savePtr->SaveWorld(false);
  EXPECT_EQ(store.writes, (std::vector<std::pair<std::string, bool>>{{"dv_world_test", false}}));
}

TEST_F(SaveServiceTest, APlayedStateLoadsBackIntoFreshContextsAsTheSameDump) {
  PlayedState();
  savePtr->isGameLaunched = true;
  savePtr->SaveMeta(true);
  const Json before = MetaDump(contexts.meta());
  contexts.Reset();
  ASSERT_TRUE(savePtr->LoadPlayer(contexts));
  EXPECT_EQ(MetaDump(contexts.meta()).dump(2), before.dump(2));
}

TEST_F(SaveServiceTest, AMetaRecordThatDoesNotReadIsKeptAsideAndThePlayerStartsNew) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"bad JSON", R"({"currencies": [)"},
      {"unreadable value",
       R"({"currencies": [{"UniqueId": {"id": "gold"}}, {"UniqueId": {"id": "gems"}, "Currency": {"amount": "lots"}}]})"},
      {"not an object", "[1, 2]"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.values["meta_data"] = c.text;
    EXPECT_FALSE(savePtr->LoadPlayer(contexts));
    EXPECT_EQ(contexts.meta().count(), 0u) << "the half-load is cleared";
    EXPECT_FALSE(store.Has("meta_data"));
    const std::string aside = n == 0 ? "meta_data.corrupt" : "meta_data.corrupt" + std::to_string(n + 1);
    ASSERT_TRUE(store.Has(aside));
    EXPECT_EQ(Json::parse(store.values[aside]), Json(c.text));
    ++n;
    EXPECT_EQ(reports.reports.size(), static_cast<size_t>(n));
  }
}

TEST_F(SaveServiceTest, ARecordFieldTakesOnlyItsComponentsAndOneEntityPerKey) {
  store.values["meta_data"] = R"({"currencies": [
      {"Currency": {"amount": 1}, "UniqueId": {"id": "gold"}, "Item": {"piece": 2}},
      {"Currency": {"amount": 2}, "UniqueId": {"id": "gold"}}],
    "featureUnlock": {"MetaFeatureUnlock": {}}, "goldenTV": null, "currentLevel": 2})";
  ASSERT_TRUE(savePtr->LoadPlayer(contexts));
  MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->currency().amount, 1);
  EXPECT_FALSE(gold->hasItem());
  EXPECT_TRUE(contexts.meta().hasMetaFeatureUnlock());
  EXPECT_EQ(contexts.meta().currentLevel().value, 2);
  EXPECT_TRUE(log.Contains("Skipped"));
}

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
  testing_support::RawDatabase raw(dataDir() / "gameDB");
  const auto rows = raw.Rows();
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->at("meta_data").date, "2026-01-01T01:00:00.0000000+01:00");
}

}  // namespace
