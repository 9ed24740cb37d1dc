/*
 * Runs the version steps that bring old player and board records up to the running build, and
 * checks the changed record, the entities created, the stored records, the popups and the log.
 * Most tests build a record from JSON and call one step directly; others go through Migrate or
 * PlayerDataLoader to cover the choice of steps and a refusal half way. A step changes the record
 * in place and may create items at once, while its popups wait for HandOutGifts and then for an
 * update of the action queue. The meta context, store, queue and popups are shared within a test,
 * so loops reset what an earlier round left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../ServicesTestFixture.h"
#include "RawDatabase.h"
#include "TestStores.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AbstractService.h"
#include "framework/utils/Base64.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/Utf8.h"
#include "game/player/PlayerDataLoader.h"
#include "game/player/migrations/InGameMessagePopupProperties.h"
#include "game/player/migrations/MigrateExtensions.h"
#include "game/player/migrations/MigrateTo0_86_0.h"
#include "game/tasks/tutorial/TutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/Group.h"
#include "save/ComponentMaps.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "save/database/DatabaseItem.h"
#include "save/database/DatabaseService.h"
#include "services/engagement/ab_tests/CrmService.h"
#include "support/AnalyticsEvents.h"
#include "support/Currencies.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

using MigrateExtensions::PlayerMigration;

// SetUp gives this version to the application, and the tests expect it in the log lines and as the
// appVersion of the records a step writes. It has to stay above 0.104.0, or the lists of expected
// steps would come out shorter.
constexpr const char* kRunning = "0.105.0";

// The expected values below are worked out from this. Levels need 10, 20 and 30 xp and map areas
// 30 and 50 points; "-" stands where a level brings no feature. Some entries are absent on
// purpose: there is no dv_totem_item_2, no chain_gone and no offer type "winter", and carrot is
// not a product while juice is. Adding one of them changes what a test proves.
constexpr const char* kMigrationsConfig = R"json({
  "xp": {"CurrencyConfig": {"initialAmount": 0}},
  "energy": {"CurrencyConfig": {"initialAmount": 20}},
  "dv_item_pet_rabbit": {"ItemConfig": {"type": "Pet"}},
  "dv_item_pet_crab": {"ItemConfig": {"type": "Pet"}},
  "dv_item_pet_cat": {"ItemConfig": {"type": "Pet"}},
  "dv_mount_horse": {"ItemConfig": {"type": "Mount"}},
  "dv_test_item_tool_1": {"ItemConfig": {"type": "Tool"}},
  "dv_totem_item_1": {"ItemConfig": {"type": "Totem"}},
  "hat": {"ItemConfig": {"type": "Hat"}},
  "player_levels": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "featureString": "Equipment"}, {"requiredXp": 20, "featureString": "Pet, Shop"},
    {"requiredXp": 30, "featureString": "-"}]}},
  "map_progression": {"MapProgressionConfig": {"levels": [{"requirement": 30}, {"requirement": 50}]}},
  "dv_world_main": {"WorldConfig": {"persist": true}},
  "premium_sea": {"PremiumSeaConfig": {"unlockLevel": 20}},
  "chain_offer_data": {"ChainOfferData": {"offers": {"spring": {}}}},
  "chain_a": {"ChainOffersConfig": {}},
  "chain_b": {"ChainOffersConfig": {}},
  "juice": {"ProductConfig": {}}
})json";

// Both composition roots over a fresh data folder, a build newer than every
// step, and the migrations' own configuration.
class MigrationsTest : public testing_support::ServicesTest {
 protected:
  // The version is set before the services start and the configuration is loaded after them. The
  // log is cleared last, so tests that count lines do not see those of the start-up.
  void SetUp() override {
    ServicesTest::SetUp();
    Dbg::isLoggable = true;
    contexts.Reset();
    engine().application().version = kRunning;
    AppServices::Initialize();
    GameServices::Initialize();
    ConfigManager::LoadJsonData(kMigrationsConfig);
    log.Clear();
  }
  // CloseGifts runs the action queue, which it gets from GameServices, so it must come before the
  // services are destroyed. The two roots then go in the reverse of the order they were started
  // in.
  void TearDown() override {
    CloseGifts();
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    Dbg::isLoggable = false;
    ServicesTest::TearDown();
  }

  // Takes the registered services but puts in the fixture's own crm and error reports, so a test
  // can force a variant and look at what was reported. Both are pointers into the fixture and must
  // not be kept beyond the test.
  MigrationServices Services() {
    MigrationServices services = MigrationServices::FromLocators();
    services.crm = &crm;
    services.errorReporting = &reports;
    return services;
  }
  // Builds the record through FromJson, so a test can give a field a malformed value, such as an
  // amount that is text, and leave out what does not matter to it.
  static MetaSaveData Record(const std::string& json) {
    MetaSaveData record;
    FromJson(Json::parse(json), record);
    return record;
  }
  static BoardSaveData Board(const std::string& json) {
    BoardSaveData record;
    FromJson(Json::parse(json), record);
    return record;
  }
  static IPersistenceService& Store() { return *AppServices::Persistence(); }
  // Empty when the key has no record. Text that is not JSON throws, which is why the tests read a
  // record kept as corrupt through GetData.
  static std::optional<Json> Stored(const std::string& key) {
    std::optional<std::string> text = Store().GetData(key);
    return text ? std::optional<Json>(Json::parse(*text)) : std::nullopt;
  }
  // The keys written to the database file itself, not only to memory.
  std::vector<std::string> OnDisk() {
    testing_support::RawDatabase raw(dataDir() / "gameDB");
    std::vector<std::string> keys;
    // value_or hands back a map of its own, which lives as long as the loop, although the optional
    // from Rows() is gone by then. If Rows() gives nothing, the list of keys is empty.
    for (const auto& [key, row] : raw.Rows().value_or(std::map<std::string, testing_support::RawDatabase::Row>{}))
      keys.push_back(key);
    return keys;
  }
  static bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  }
  // The configuration ids of the meta context's items, in creation order.
  std::vector<std::string> Items() {
    std::vector<const MetaEntity*> items;
    for (const MetaEntity* item : contexts.meta().GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
      items.push_back(item);
    // Sorting by creation index makes the result independent of the group's own order, so a test
    // can list the ids in the order a step grants them.
    std::sort(items.begin(), items.end(),
              [](const MetaEntity* a, const MetaEntity* b) { return a->creationIndex() < b->creationIndex(); });
    std::vector<std::string> ids;
    for (const MetaEntity* item : items) ids.push_back(item->configId().id);
    return ids;
  }
  static void RunQueue() { GameServices::ActionQueue()->Update(); }
  // Closes the gift popups, so the queue moves on, and forgets what they showed.
  static void CloseGifts() {
    UIViews::Popup::Reward.Hide();
    UIViews::Popup::IngameMessage.Hide();
    // The update comes before the ClearShown calls, so that a popup it brings up from the queue is
    // forgotten too and does not count in the next round.
    RunQueue();
    UIViews::Popup::Reward.ClearShown();
    UIViews::Popup::IngameMessage.ClearShown();
  }
  // A step may store a changed component back as its JSON text, while untouched ones stay objects.
  // Reading through here lets a check ignore which of the two it is; a missing component throws.
  static Json Component(const Json& map, const char* name) {
    const Json& value = map.at(name);
    return value.is_string() ? Json::parse(value.get<std::string>()) : value;
  }
  // Loads afresh from the save service on each call, so it shows what a step stored and not a copy
  // taken earlier.
  TutorialPersistency::Data Tutorial() { return TutorialPersistency(GameServices::Save()).Load(); }
  // Takes the inner data only and wraps it in a record of version 0.80.0. Flows, steps and
  // checkpoint not named in the text stay at their defaults.
  void StoreTutorial(const std::string& dataJson) {
    TutorialPersistency::Data data;
    FromJson(Json::parse(R"({"appVersion": "0.80.0", "data": )" + dataJson + "}"), data);
    TutorialPersistency(GameServices::Save()).ForceSave(data, true);
  }
  std::vector<Json> Events(const std::string& key) const { return testing_support::AnalyticsEvents(log, key); }
  // Counts lines, not occurrences: a line holding the fragment twice counts once.
  int LinesWith(const std::string& fragment) const {
    const std::vector<std::string> lines = log.texts();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
  }

  Contexts& contexts = Contexts::sharedInstance();
  // Assignments put in place as a synchronisation would leave them.
  CrmService crm{nullptr, nullptr, nullptr};
  testing_support::RecordedReports reports;
};

TEST_F(MigrationsTest, EveryStepNewerThanTheRecordRunsInOrderAndLogsItsLine) {
  struct Case {
    const char* stored;
    std::vector<std::string> steps;
  };
  // A step runs when its version is above the stored one, so a record at 0.104.0 gets none. A
  // version of two parts sorts below the same one with a zero: "0.93" still runs 0.93.0. A record
  // newer than the build, 0.200.0, is left alone.
  const std::vector<Case> cases = {
      {"0.95.0", {"0.100.1", "0.101.0", "0.103.0", "0.104.0"}},
      {"0.90.0", {"0.91.0", "0.93.0", "0.95.0", "0.100.1", "0.101.0", "0.103.0", "0.104.0"}},
      {"0.93", {"0.93.0", "0.95.0", "0.100.1", "0.101.0", "0.103.0", "0.104.0"}},
      {"0.104.0", {}},
      {"0.200.0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    log.Clear();
    MetaSaveData record = Record(R"({"appVersion": ")" + std::string(c.stored) + R"(", "playerLevel": 3})");
    EXPECT_EQ(PlayerMigration(Services()).Migrate(record), c.steps);
    EXPECT_EQ(LinesWith("Migration check loaded version is" + std::string(c.stored)), 1);
    // The text is the same for each step that ran, so its count equals the number of steps; with
    // no steps there must be no such line.
    EXPECT_EQ(LinesWith("Migrated user from " + std::string(c.stored) + " to " + kRunning),
              static_cast<int>(c.steps.size()));
  }
}

// Both bounds count: above 0.40.0 and not beyond the build's 0.45.0 leaves 0.41.0 to 0.43.0, while
// the step to 0.47.0 does not run.
TEST_F(MigrationsTest, ABuildBelowAStepLeavesItForALaterBuild) {
  engine().application().version = "0.45.0";
  MetaSaveData record = Record(R"({"appVersion": "0.40.0", "playerLevel": 3})");
  EXPECT_EQ(PlayerMigration(Services()).Migrate(record), (std::vector<std::string>{"0.41.0", "0.42.0", "0.43.0"}));
}

TEST_F(MigrationsTest, AVersionThatDoesNotReadFailsTheMigration) {
  // A word, nothing at all and a single number. Two parts are the least that reads, as "0.93" does
  // in the test of the steps' order.
  for (const char* version : {"banana", "", "1"}) {
    MetaSaveData record = Record(R"({"appVersion": ")" + std::string(version) + R"("})");
    EXPECT_THROW(MigrateExtensions::MigratePlayer(record), std::invalid_argument) << version;
  }
}

TEST_F(MigrationsTest, PetsAndTheHorseComeByLevelInOneAutoOpeningRewardPopup) {
  struct Case {
    int level;
    const char* items;
    std::vector<std::string> granted;
  };
  // 24 is too low for either gift, 29 is enough for the horse, and 30 adds the rabbit, which comes
  // first in the list. In the last case the horse is already owned and is not granted again; the
  // entry whose ConfigId is a number must not stop that search.
  const std::vector<Case> cases = {
      {24, "[]", {}},
      {29, "[]", {"dv_mount_horse"}},
      {30, "[]", {"dv_item_pet_rabbit", "dv_mount_horse"}},
      {30, R"([{"ConfigId": {"id": "dv_mount_horse"}}, {"ConfigId": 7}])", {"dv_item_pet_rabbit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    contexts.meta().DestroyAllEntities();
    CloseGifts();
    MetaSaveData record = Record(R"({"appVersion": "0.10.0", "playerLevel": )" + std::to_string(c.level) +
                                 R"(, "items": )" + c.items + "}");
    PlayerMigration migration(Services());
    migration.MigrateTo0_11_0("0.10.0", kRunning, record);
    EXPECT_EQ(Items(), c.granted);
    // The items exist as soon as the step has run. The popup takes two more calls: HandOutGifts
    // passes it on and RunQueue lets it show.
    migration.HandOutGifts();
    RunQueue();
    if (c.granted.empty()) {
      EXPECT_TRUE(UIViews::Popup::Reward.Shown().empty());
      continue;
    }
    ASSERT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
    const RewardPopupProperties& shown = UIViews::Popup::Reward.Shown().back();
    EXPECT_TRUE(shown.autoOpen);
    ASSERT_EQ(shown.items.size(), c.granted.size());
    for (size_t i = 0; i < c.granted.size(); ++i) {
      // The popup lists the gifts in the order they were created, so one expected list serves for
      // both; the id stands beside each entity and must agree with it.
      EXPECT_EQ(shown.items[i].second->itemEntity->configId().id, c.granted[i]);
      EXPECT_EQ(shown.items[i].first, c.granted[i]);
    }
    EXPECT_TRUE(log.Contains("Migrated user from 0.10.0 to 0.105.0 (currentLevel: " + std::to_string(c.level) + ")"));
  }
}

TEST_F(MigrationsTest, TheOldBoardMovesToTheMainWorldAndTheCopyOfTheDatabaseIsKeptOnce) {
  Store().SetData("board_data", R"({"appVersion": "0.11.0", "plants": [{"Plant": {}}], "objects": [{"Plant": {}}]})",
                  true);
  // Plants a copy from an earlier run. The temporary stream closes at the end of the statement, so
  // the text is in the file before the step looks for it.
  std::ofstream(dataDir() / "gameDB-before-0120") << "older copy";
  MetaSaveData record = Record(R"({"appVersion": "0.11.0", "playerLevel": 3, "warehouse": {"carrot": 4},
                                   "plants": [{"UniqueId": {"id": "p"}}], "butterflyEvent": [],
                                   "buildingUnlocking": {"BuildingUnlockProgression": {}}})");
  PlayerMigration(Services()).MigrateTo0_12_0(record);

  std::ifstream copy(dataDir() / "gameDB-before-0120");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "older copy");
  const Json world = Stored("dv_world_main").value();
  // The new world is put together from two sources: plants and warehouse come from the player's
  // record, objects from the old board. The board's own plants differ from the player's here, so
  // taking the wrong ones would show.
  EXPECT_EQ(world["plants"], record.plants);
  EXPECT_EQ(world["warehouse"], Json::parse(R"({"carrot": 4})"));
  EXPECT_EQ(world["objects"], Json::parse(R"([{"Plant": {}}])"));
  // The old board is copied, not moved out of the store: its record is still there after the step.
  EXPECT_TRUE(Stored("board_data").has_value());
  EXPECT_TRUE(Contains(OnDisk(), "dv_world_main"));
}

// An old board that does not read costs only itself: it is kept aside and
// the player's record migrates on.
TEST_F(MigrationsTest, AnOldBoardThatDoesNotReadIsKeptAsideAndThePlayerMigratesOn) {
  Store().SetData("board_data", R"({"appVersion": "0.11.0", "date": "garbage"})", true);
  MetaSaveData record = Record(R"({"appVersion": "0.11.0", "playerLevel": 3})");
  EXPECT_NO_THROW(PlayerMigration(Services()).MigrateTo0_12_0(record));
  EXPECT_FALSE(Stored("dv_world_main").has_value());
  EXPECT_EQ(Store().GetData("board_data.corrupt"), R"({"appVersion": "0.11.0", "date": "garbage"})");
  // The text ends at the bracket because the size of the record in bytes follows.
  EXPECT_TRUE(log.Contains("The save record board_data ("));
}

// With no board_data in the store there is nothing to turn into a world. That is not an error, so
// nothing is reported, and the copy of the database is made all the same.
TEST_F(MigrationsTest, ACopyOfTheDatabaseIsMadeWhenNoneIsKept) {
  Store().SetData("something", "1", true);
  MetaSaveData record = Record(R"({"appVersion": "0.11.0", "playerLevel": 3})");
  PlayerMigration(Services()).MigrateTo0_12_0(record);
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "gameDB-before-0120"));
  EXPECT_FALSE(Stored("dv_world_main").has_value());
  EXPECT_TRUE(reports.reports.empty());
}

// The levels on both sides of 115 show that this is an exact match and not a threshold: at 116 the
// xp stays 9. The gold entry shows that other currencies are not touched at any of the three.
TEST_F(MigrationsTest, TheXpIsZeroedAtLevel115Only) {
  for (const int level : {114, 115, 116}) {
    SCOPED_TRACE(level);
    MetaSaveData record = Record(R"({"appVersion": "0.11.0", "playerLevel": )" + std::to_string(level) +
                                 R"(, "currencies": [{"Currency": {"amount": 9}, "UniqueId": {"id": "xp"}},
                                                     {"Currency": {"amount": 5}, "UniqueId": {"id": "gold"}}]})");
    PlayerMigration(Services()).MigrateTo0_12_0(record);
    EXPECT_EQ(Component(record.currencies[0], "Currency")["amount"], level == 115 ? 0.0 : 9.0);
    EXPECT_EQ(Component(record.currencies[1], "Currency")["amount"], 5.0);
  }
}

// The amount is text, so zeroing the xp at level 115 fails. The error goes to the fixture's
// reports once, and the board must still become dv_world_main.
TEST_F(MigrationsTest, AnXpErrorIsReportedAndEndsOnlyThatStep) {
  Store().SetData("board_data", R"({"appVersion": "0.11.0"})", true);
  MetaSaveData record = Record(R"({"appVersion": "0.11.0", "playerLevel": 115,
                                   "currencies": [{"Currency": {"amount": "lots"}, "UniqueId": {"id": "xp"}}]})");
  EXPECT_NO_THROW(PlayerMigration(Services()).MigrateTo0_12_0(record));
  EXPECT_EQ(reports.reports.size(), 1u);
  EXPECT_TRUE(Stored("dv_world_main").has_value());
}

// The entries differ in one respect each. Cat and crab end at rarity 4, while the rabbit, a pet
// that is not equipped, and the hat, no pet, keep 1. A slot is its id together with its index: the
// hat repeats Pet 0 after the cat and loses it, the crab in Pet 1 keeps its place.
TEST_F(MigrationsTest, PetsBecomeLegendaryAndASecondItemInOneSlotIsUnequipped) {
  MetaSaveData record = Record(R"({"appVersion": "0.30.0", "items": [
      {"Item": {"rarity": 1}, "ConfigId": {"id": "dv_item_pet_cat"}, "EquippedItem": {"slotId": "Pet", "slotIndex": 0}},
      {"Item": {"rarity": 1}, "ConfigId": {"id": "dv_item_pet_rabbit"}},
      "not a map",
      {"Item": {"rarity": 1}, "ConfigId": {"id": "hat"}, "EquippedItem": {"slotId": "Pet", "slotIndex": 0}},
      {"Item": {"rarity": 2}, "ConfigId": {"id": "dv_item_pet_crab"}, "EquippedItem": {"slotId": "Pet", "slotIndex": 1}}]})");
  PlayerMigration migration(Services());
  migration.MigrateTo0_31_0(record);
  migration.MigrateTo0_31_1(record);
  const Json& items = record.items;
  EXPECT_EQ(Component(items[0], "Item")["rarity"], 4);
  EXPECT_EQ(Component(items[1], "Item")["rarity"], 1);
  EXPECT_EQ(Component(items[3], "Item")["rarity"], 1);
  EXPECT_EQ(Component(items[4], "Item")["rarity"], 4);
  EXPECT_TRUE(items[0].contains("EquippedItem"));
  EXPECT_FALSE(items[3].contains("EquippedItem"));
  EXPECT_TRUE(items[4].contains("EquippedItem"));
  // Both steps walk the whole list, and each skips the text entry with a line of its own, hence
  // two.
  EXPECT_EQ(LinesWith("Skipped an item"), 2);
}

// Level 29 gets no gift, level 30 does, but the three old packs leave the expired products at
// both; other_pack has to stay.
TEST_F(MigrationsTest, TheUpdateGiftGrantsItsDiamondsOnlyWhenItsMessageCloses) {
  testing_support::MakeCurrency(contexts, "diamond", 0);
  for (const int level : {29, 30}) {
    SCOPED_TRACE(level);
    CloseGifts();
    CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 0);
    MetaSaveData record =
        Record(R"({"appVersion": "0.40.0", "playerLevel": )" + std::to_string(level) +
               R"(, "shopData": {"expiredProducts": {"dv_iap_pirate_pack": [], "dv_iap_sailor_pack": [],
                                    "dv_iap_island_pack": [], "other_pack": []}}})");
    PlayerMigration migration(Services());
    migration.MigrateTo0_41_0(record);
    EXPECT_EQ(record.shopData["expiredProducts"], Json::parse(R"({"other_pack": []})"));
    migration.HandOutGifts();
    RunQueue();
    if (level < 30) {
      EXPECT_TRUE(UIViews::Popup::IngameMessage.Shown().empty());
      continue;
    }
    ASSERT_EQ(UIViews::Popup::IngameMessage.Shown().size(), 1u);
    // Refers to the popup's record of what it showed, so it must not be used after CloseGifts has
    // cleared that.
    const InGameMessagePopupProperties& shown = UIViews::Popup::IngameMessage.Shown().back();
    EXPECT_EQ(shown.title, "Update Gift");
    EXPECT_EQ(shown.text, "Here's a little reward for updating your game, on us.\nThanks for playing Dovrin Land!\n");
    EXPECT_EQ(shown.buttonText, "Claim");
    ASSERT_EQ(shown.rewards.size(), 1u);
    EXPECT_EQ(shown.rewards[0].first, "diamond");
    EXPECT_EQ(shown.rewards[0].second->amount, 1000);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 0);
    // Stands in for the player closing the message. The balance is read before and after, since a
    // gift paid out when the popup appears would give 1000 too early.
    shown.onClose();
    EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 1000);
  }
}

TEST_F(MigrationsTest, EventsCurrenciesAndOffersAreScannedFromTheEnd) {
  // The clock stands at 2026-01-01T00:00:00Z.
  MetaSaveData record = Record(R"({"appVersion": "0.42.0", "playerLevel": 3,
      "inGameEvents": [
        {"UniqueId": {"id": "teased_later"}, "RotatingInGameEvent": {}, "LiveInGameEvent": {"teaseDate": "2026-02-01T00:00:00Z"}},
        {"UniqueId": {"id": "teased_before"}, "RotatingInGameEvent": {}, "LiveInGameEvent": {"teaseDate": "2025-12-01T00:00:00Z"}},
        {"UniqueId": {"id": "live_later"}, "LiveInGameEvent": {"teaseDate": "2026-02-01T00:00:00Z"}}],
      "currencies": [{"Currency": {"amount": 3}, "UniqueId": {"id": "energy"}}, {"UniqueId": {"id": "gold"}}],
      "chainOffers": [
        {"UniqueId": {"id": "chain_a"}, "ChainOffers": {"type": "spring", "endDate": "2026-03-01T10:00:00Z"}},
        {"UniqueId": {"id": "chain_b"}, "ChainOffers": {"type": "spring", "endDate": "2026-03-31T10:00:00Z"}}]})");
  // The steps run on one record, each on its own list. Of the events only teased_later goes:
  // teased_before lies in the past, and live_later is not a rotating event. Scanning from the end
  // meets the gold entry without a Currency first, and energy must still rise from 3 to 30. The
  // end date 2026-03-31 moves on by a day, 2026-03-01 stays.
  PlayerMigration migration(Services());
  migration.MigrateTo0_43_0(record);
  migration.MigrateTo0_47_0(record);
  migration.MigrateTo0_89_0(record);
  ASSERT_EQ(record.inGameEvents.size(), 2u);
  EXPECT_EQ(record.inGameEvents[0]["UniqueId"]["id"], "teased_before");
  EXPECT_EQ(record.inGameEvents[1]["UniqueId"]["id"], "live_later");
  EXPECT_EQ(Component(record.currencies[0], "Currency")["amount"], 30.0);
  EXPECT_EQ(Component(record.chainOffers[0], "ChainOffers")["endDate"], "2026-03-01T10:00:00Z");
  EXPECT_EQ(Component(record.chainOffers[1], "ChainOffers")["endDate"], "2026-04-01T10:00:00Z");
}

TEST_F(MigrationsTest, TheMapProgressionKeepsTheXpAboveItsAreasAndLevel7ResumesTheItemsTutorial) {
  // Levels need 10, 20 and 30 xp; map areas 30 and 50 points.
  struct Case {
    int index;
    double progression;
    const char* step;
  };
  // Level 7 is past the table, so the three levels give 10 + 20 + 30 = 60 xp, and the 5 in hand
  // make 65. At index 0 the area of 30 is taken off, leaving 35; at index 1 both areas are, 65 -
  // 80 = -15, and the negative result is kept. The old progression of 1 plays no part.
  for (const Case c : {Case{0, 35, "items_0.2"}, Case{1, -15, "items_0.4"}}) {
    SCOPED_TRACE(c.index);
    // Stored again in each round because the step appends to the completed steps and sets the
    // checkpoint.
    StoreTutorial(R"({"completedSteps": ["swipe_1"]})");
    MetaSaveData record = Record(R"({"appVersion": "0.88.0", "playerLevel": 7,
        "mapProgression": {"MapProgression": {"currentIndex": )" +
                                 std::to_string(c.index) + R"(, "progression": 1}},
        "currencies": [{"Currency": {"amount": 5}, "UniqueId": {"id": "xp"}}]})");
    PlayerMigration(Services()).MigrateTo0_89_0(record);
    const Json progression = Component(record.mapProgression, "MapProgression");
    EXPECT_EQ(progression["currentIndex"], c.index);
    EXPECT_EQ(progression["progression"], c.progression);
    const TutorialData tutorial = Tutorial().data;
    EXPECT_EQ(tutorial.completedSteps, (std::vector<std::string>{"swipe_1", "items_0.1"}));
    EXPECT_EQ(tutorial.checkpoint.flowId, "items");
    EXPECT_EQ(tutorial.checkpoint.stepId, c.step);
  }
}

// The scan starts at the last event and removes it, then meets a tease date that is a number and
// stops. The first event stays although its date would have removed it too, so two of the three
// are left.
TEST_F(MigrationsTest, TheFirstErrorEndsAnEventScan) {
  MetaSaveData record = Record(R"({"appVersion": "0.42.0", "inGameEvents": [
      {"RotatingInGameEvent": {}, "LiveInGameEvent": {"teaseDate": "2026-02-01T00:00:00Z"}},
      {"RotatingInGameEvent": {}, "LiveInGameEvent": {"teaseDate": 5}},
      {"RotatingInGameEvent": {}, "LiveInGameEvent": {"teaseDate": "2026-02-01T00:00:00Z"}}]})");
  PlayerMigration(Services()).MigrateTo0_43_0(record);
  EXPECT_EQ(record.inGameEvents.size(), 2u);
  EXPECT_TRUE(log.Contains("Stopped the migration of the rotating events"));
}

TEST_F(MigrationsTest, CampBuildingsMoveOntoTheMapByLevel) {
  struct Case {
    int level;
    size_t buildings;
    const char* last;
  };
  // From level 7 to 32 the buildings grow from none to 12, with one unlocked feature for each. The
  // last building is named so that a change in their order shows, and it is null where there is
  // none to look at.
  for (const Case c :
       {Case{7, 0, nullptr}, Case{30, 11, "dv_map_building_events"}, Case{32, 12, "dv_map_building_fortunewheel"}}) {
    SCOPED_TRACE(c.level);
    Store().SetData("dv_world_main", R"({"appVersion": "0.80.0", "activeOrders": [{"Order": {}}],
                                         "buildingUnlocking": {"BuildingUnlockProgression": {}}})",
                    false);
    Store().SetData("map_data", R"({"appVersion": "0.80.0", "chests": [{"Position": {}}]})", false);
    MetaSaveData record = Record(R"({"appVersion": "0.85.0", "playerLevel": )" + std::to_string(c.level) +
                                 R"(, "currencies": [{"Currency": {"amount": 9}, "UniqueId": {"id": "xp"}}]})");
    PlayerMigration(Services()).MigrateTo0_86_0(record);

    EXPECT_EQ(Component(record.currencies[0], "Currency")["amount"], 0.0);
    const Json features = Component(record.featureUnlock, "MetaFeatureUnlock")["unlockedFeatures"];
    EXPECT_EQ(features.size(), c.buildings);
    const Json map = Stored("map_data").value();
    // The required size is asserted before back() is used below, and the case without buildings is
    // passed over, since back() on an empty array is undefined.
    ASSERT_EQ(map["buildings"].size(), c.buildings);
    // The stored map is extended, not replaced: its chest must survive the adding of the
    // buildings.
    EXPECT_EQ(map["chests"].size(), 1u);
    EXPECT_EQ(map["appVersion"], kRunning);
    if (c.last != nullptr) {
      EXPECT_EQ(Component(map["buildings"].back(), "ConfigId")["id"], c.last);
      // 36 characters is the length of a UUID written with its hyphens.
      EXPECT_EQ(Component(map["buildings"].back(), "UniqueId")["id"].get<std::string>().size(), 36u);
      EXPECT_TRUE(map["buildings"].back().contains("MapBuildingBuilt"));
    }
    const Json world = Stored("dv_world_main").value();
    EXPECT_EQ(world["activeOrders"], Json::array());
    EXPECT_EQ(world["appVersion"], kRunning);
    // The records above are read through the store, which could answer from memory. These two
    // checks look into the database file, so the step must have had both records written.
    EXPECT_TRUE(Contains(OnDisk(), "map_data"));
    EXPECT_TRUE(Contains(OnDisk(), "dv_world_main"));
  }
}

TEST_F(MigrationsTest, TheMapProgressionFollowsTheAccumulatedXp) {
  // Levels need 10, 20 and 30 xp; map areas 30 and 50 points.
  struct Case {
    int level;
    int index;
    double progression;
  };
  // The xp comes from the levels already passed, as the record holds no currencies. Level 2 has
  // 10, short of the first area's 30, so the index stays at -1. Level 3 has 10 + 20 = 30, which
  // completes it exactly and leaves 0. Level 4 has 60, so 30 remain, below the 50 of the next
  // area.
  for (const Case c : {Case{1, -1, 0}, Case{2, -1, 10}, Case{3, 0, 0}, Case{4, 0, 30}}) {
    SCOPED_TRACE(c.level);
    Store().SetData("dv_world_main",
                    R"({"appVersion": "0.85.0", "buildingUnlocking": {"BuildingUnlockProgression": {}}})", false);
    MetaSaveData record = Record(R"({"appVersion": "0.85.0", "playerLevel": )" + std::to_string(c.level) + "}");
    MigrateTo0_86_0::Migrate(record, Services());
    const Json progression = Component(record.mapProgression, "MapProgression");
    EXPECT_EQ(progression["currentIndex"], c.index);
    EXPECT_EQ(progression["progression"], c.progression);
  }
}

TEST_F(MigrationsTest, FeatureItemsTotemsAndTheTutorialCatchUp) {
  struct Case {
    int level;
    const char* items;
    std::vector<std::string> created;
  };
  // The totem comes at level 40, so 39 goes without. In the last case the pet and the totem are
  // already in the record, and the tool alone is created.
  const std::vector<Case> cases = {
      {39, "[]", {"dv_test_item_tool_1", "dv_item_pet_rabbit"}},
      {40, "[]", {"dv_test_item_tool_1", "dv_item_pet_rabbit", "dv_totem_item_1"}},
      {40,
       R"([{"ConfigId": {"id": "dv_item_pet_rabbit"}}, {"ConfigId": {"id": "dv_totem_item_1"}}])",
       {"dv_test_item_tool_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Items() lists the whole context, so what an earlier case created would otherwise be counted
    // here.
    contexts.meta().DestroyAllEntities();
    StoreTutorial(R"({"completedFlows": ["pets"], "checkpoint": {"flowId": "items_equip", "stepId": "items_7"}})");
    MetaSaveData record =
        Record(R"({"appVersion": "0.92.0", "playerLevel": )" + std::to_string(c.level) + R"(, "items": )" + c.items +
               R"(, "featureUnlock": {"MetaFeatureUnlock": {"unlockedFeatures": ["Shop"]}}})");
    PlayerMigration(Services()).MigrateTo0_93_0(record);
    EXPECT_EQ(Items(), c.created);
    // "Shop" was there before and is also named by the configuration; it is not added twice and
    // keeps its place, with the new features after it in the order of the levels.
    EXPECT_EQ(Component(record.featureUnlock, "MetaFeatureUnlock")["unlockedFeatures"],
              Json::parse(R"(["Shop", "Equipment", "Pet"])"));
    const TutorialData tutorial = Tutorial().data;
    EXPECT_EQ(tutorial.completedFlows, (std::vector<std::string>{"pets", "items"}));
    // The stored checkpoint pointed into items_equip. With the items flow now counted as
    // completed, flow and step are both cleared, so neither is left without the other.
    EXPECT_FALSE(tutorial.checkpoint.flowId.has_value());
    EXPECT_FALSE(tutorial.checkpoint.stepId.has_value());
    // Asks the running tutorial service as well, since a change made to the stored record alone
    // would not be seen by the session in progress.
    EXPECT_TRUE(GameServices::Tutorial()->IsFlowCompleted("items"));
  }
}

// At level 46 both totems are due. The missing one costs a log line and nothing else: the other
// items, the completed tutorial flow and the gift message must all still come, whatever their
// place in the step.
TEST_F(MigrationsTest, AGiftItemWithoutConfigurationIsLeftOutAndTheStepGoesOn) {
  // The second totem, for level 45, has no configuration.
  MetaSaveData record = Record(R"({"appVersion": "0.92.0", "playerLevel": 46,
                                   "featureUnlock": {"MetaFeatureUnlock": {}}})");
  PlayerMigration migration(Services());
  migration.MigrateTo0_93_0(record);
  EXPECT_EQ(Items(), (std::vector<std::string>{"dv_test_item_tool_1", "dv_item_pet_rabbit", "dv_totem_item_1"}));
  EXPECT_TRUE(log.Contains("left out the item dv_totem_item_2"));
  EXPECT_TRUE(Contains(Tutorial().data.completedFlows, "items"));
  migration.HandOutGifts();
  RunQueue();
  EXPECT_EQ(UIViews::Popup::IngameMessage.Shown().size(), 1u);
}

TEST_F(MigrationsTest, TheCheckpointMovesToTheNewFlowsAndSteps) {
  struct Case {
    const char* flow;
    const char* step;
    std::optional<std::string> newFlow;
    std::optional<std::string> newStep;
  };
  // The flow and the step change together: dungeon_1 of dungeon_ab becomes dungeon_3 of dungeon,
  // and items_0.41 of items_equip becomes items_3 of items. A flow the step does not know is left
  // exactly as it was.
  for (const Case& c :
       {Case{"dungeon_ab", "dungeon_1", "dungeon", "dungeon_3"}, Case{"items_equip", "items_0.41", "items", "items_3"},
        Case{"other", "other_1", "other", "other_1"}}) {
    SCOPED_TRACE(c.flow);
    StoreTutorial(R"({"checkpoint": {"flowId": ")" + std::string(c.flow) + R"(", "stepId": ")" + c.step + R"("}})");
    MetaSaveData record = Record(R"({"appVersion": "0.92.0", "playerLevel": 2})");
    PlayerMigration(Services()).MigrateTo0_93_0(record);
    EXPECT_EQ(Tutorial().data.checkpoint.flowId, c.newFlow);
    EXPECT_EQ(Tutorial().data.checkpoint.stepId, c.newStep);
  }
}

TEST_F(MigrationsTest, TheSecondUpdateGiftSkipsTheNoMetaVariantAndReportsItsEarning) {
  testing_support::MakeCurrency(contexts, "diamond", 0);
  for (const char* variant : {"dv-nm-no-meta", "dv-nm-control"}) {
    SCOPED_TRACE(variant);
    CloseGifts();
    CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 0);
    // Sets the variant on the fixture's crm, which Services() hands to the migration; it must be
    // done before the step runs.
    crm.ForceAbtest("dv-no-meta-test", variant);
    MetaSaveData record = Record(R"({"appVersion": "0.92.0", "playerLevel": 2})");
    PlayerMigration migration(Services());
    migration.MigrateTo0_93_0(record);
    migration.HandOutGifts();
    RunQueue();
    const bool skipped = std::string(variant) == "dv-nm-no-meta";
    // The player in the no-meta variant gets no message at all, so there is nothing to close and
    // the round ends here.
    ASSERT_EQ(UIViews::Popup::IngameMessage.Shown().size(), skipped ? 0u : 1u);
    if (skipped) continue;
    const InGameMessagePopupProperties& shown = UIViews::Popup::IngameMessage.Shown().back();
    EXPECT_EQ(shown.title, GameServices::Localization()->GetTranslation("UI/migration/title"));
    EXPECT_EQ(shown.buttonText, GameServices::Localization()->GetTranslation("UI/task/claim"));
    // Showing the message earns nothing yet. Events reads the log of the whole test, so the empty
    // list also shows that the skipped variant reported no earning.
    EXPECT_TRUE(Events("econ_earn").empty());
    shown.onClose();
    const std::vector<Json> earned = Events("econ_earn");
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0]["type"], "version_update");
    EXPECT_EQ(earned[0]["item_id"], "0.93.0");
    EXPECT_EQ(earned[0]["currency"], "diamond");
  }
}

TEST_F(MigrationsTest, ChainOffersKeepTheLastOfEachIdAndTheirKnownTypes) {
  // chain_a comes twice and is told apart by its visualIndex, chain_b has an unknown type, and
  // chain_gone has no configuration. Each of the two steps gets the same four offers.
  const char* offers = R"([
      {"UniqueId": {"id": "chain_a"}, "ChainOffers": {"type": "spring", "visualIndex": 1}},
      {"UniqueId": {"id": "chain_b"}, "ChainOffers": {"type": "winter"}},
      {"UniqueId": {"id": "chain_gone"}, "ChainOffers": {"type": "spring"}},
      {"UniqueId": {"id": "chain_a"}, "ChainOffers": {"type": "spring", "visualIndex": 2}}])";
  MetaSaveData record = Record(R"({"appVersion": "0.100.0", "chainOffers": )" + std::string(offers) + "}");
  PlayerMigration(Services()).MigrateTo0_100_1(record);
  ASSERT_EQ(record.chainOffers.size(), 3u);
  // Of the two chain_a entries the later one is kept, at its own place, so it comes after chain_b
  // and chain_gone. This step does not look at types or configuration, hence three offers.
  EXPECT_EQ(record.chainOffers[2]["ChainOffers"]["visualIndex"], 2);

  StoreTutorial(R"({"completedFlows": ["items"], "checkpoint": {"flowId": "cthulhu", "stepId": "cthulhu_2"}})");
  // Starts again from all four offers. This step drops the unknown type and the offer without
  // configuration as well as the earlier duplicate, so only chain_a with visualIndex 2 is left.
  record = Record(R"({"appVersion": "0.103.0", "chainOffers": )" + std::string(offers) + "}");
  PlayerMigration(Services()).MigrateTo0_104_0(record);
  ASSERT_EQ(record.chainOffers.size(), 1u);
  EXPECT_EQ(record.chainOffers[0]["UniqueId"]["id"], "chain_a");
  EXPECT_EQ(record.chainOffers[0]["ChainOffers"]["visualIndex"], 2);
  const TutorialData tutorial = Tutorial().data;
  // The new flow is added after those already completed, and the checkpoint in the cthulhu flow is
  // cleared with it.
  EXPECT_EQ(tutorial.completedFlows, (std::vector<std::string>{"items", "hero_bot_10_5"}));
  EXPECT_FALSE(tutorial.checkpoint.flowId.has_value());
  EXPECT_TRUE(Contains(OnDisk(), "tutorial"));
}

// The step leaves the changed Currency as JSON text inside the map. Loading has to accept that
// form, or a migrated record would lose the component.
TEST_F(MigrationsTest, AComponentStoredBackAsTextLoadsLikeItsObject) {
  MetaSaveData record = Record(R"({"appVersion": "0.46.0", "currencies": [
      {"Currency": {"amount": 3}, "UniqueId": {"id": "energy"}}]})");
  PlayerMigration(Services()).MigrateTo0_47_0(record);
  ASSERT_TRUE(record.currencies[0]["Currency"].is_string());
  MetaEntity* fromText = DeserializeEntity<MetaEntity>(contexts.meta(), record.currencies[0]);
  MetaEntity* fromObject =
      DeserializeEntity<MetaEntity>(contexts.meta(), Json::parse(R"({"Currency": {"amount": 30}})"));
  // Compares the Currency component alone, because the entity from the record also has a UniqueId
  // that the other one lacks.
  EXPECT_EQ(ToComponentMap(*fromText, std::vector<std::string_view>{"Currency"}),
            ToComponentMap(*fromObject, std::vector<std::string_view>{"Currency"}));
}

// The configuration unlocks the sea at level 20. The unlocked flag is set on both sides of it,
// while the showed flag is set from that level on. The empty statsData is needed in the record
// because the checks dereference it.
TEST_F(MigrationsTest, PremiumSeaFlagsFollowTheLevel) {
  for (const int level : {19, 20}) {
    MetaSaveData record =
        Record(R"({"appVersion": "0.102.0", "playerLevel": )" + std::to_string(level) + R"(, "statsData": {}})");
    PlayerMigration(Services()).MigrateTo0_103_0(record);
    EXPECT_TRUE(record.statsData->unlockedPremiumSeaTrigger);
    EXPECT_EQ(record.statsData->showedPremiumSeaTrigger, level >= 20);
  }
}

TEST_F(MigrationsTest, ARecordRefusedHalfWayIsKeptAsItWasAndHandsOutNothing) {
  // 0.11.0 grants two items, then 0.41.0 cannot read the expired products.
  const std::string text = R"({"appVersion":"0.10.0","playerLevel":30,"shopData":{"expiredProducts":[1]}})";
  Store().SetData(SaveService::kMetaKey, text, true);
  PlayerDataLoader loader(contexts, *GameServices::Save(), [](const std::string&) { return false; });
  EXPECT_FALSE(loader.Load());

  // Compared with the original text, not the parsed record: changes made by the steps that
  // succeeded must not find their way into what is kept.
  EXPECT_EQ(Store().GetData("meta_data.corrupt"), text);
  EXPECT_FALSE(Store().GetData(SaveService::kMetaKey).has_value());
  EXPECT_TRUE(log.Contains("does not read and was kept as meta_data.corrupt"));
  // The two items of the first step were created in the context before the failure, so the loader
  // has to take them away again.
  EXPECT_TRUE(Items().empty());
  // A popup left in the queue would appear only on an update, so the queue is run before checking
  // that nothing shows.
  RunQueue();
  EXPECT_TRUE(UIViews::Popup::Reward.Shown().empty());
  EXPECT_TRUE(UIViews::Popup::IngameMessage.Shown().empty());
}

TEST_F(MigrationsTest, BoardRecordsLoseOldOrdersAndProductsAndGainResetDates) {
  struct Case {
    const char* name;
    const char* record;
    const char* expected;  // the fields that change; the rest stays
  };
  // At 0.80.0 the product juice leaves the warehouse, carrot stays, and the orders are emptied. At
  // 0.45.0 an event without a reset date gets one a day after the clock's 2026-01-01, stored as
  // text, while an existing date is kept. At 0.84.1 the same juice and orders remain, so that
  // version is no longer migrated. The bare record shows that absent fields do no harm.
  const std::vector<Case> cases = {
      {"0.80.0", R"({"appVersion": "0.80.0", "warehouse": {"juice": 2, "carrot": 3},
                     "activeOrders": [{"ProductOrder": {}}, {"PlantOrder": {}}],
                     "butterflyEvent": [{"ButterflyEvent": {"resetDate": "2025-06-01T00:00:00Z"}}]})",
       R"({"warehouse": {"carrot": 3}, "activeOrders": [],
           "butterflyEvent": [{"ButterflyEvent": {"resetDate": "2025-06-01T00:00:00Z"}}]})"},
      {"0.45.0", R"({"appVersion": "0.45.0", "butterflyEvent": [{"ButterflyEvent": {"state": 1}},
                     {"ButterflyEvent": {"resetDate": "2025-06-01T00:00:00Z"}}, {"Piece": {}}]})",
       R"({"activeOrders": [], "butterflyEvent": [{"ButterflyEvent": "{\"resetDate\":\"2026-01-02T00:00:00Z\",\"state\":1}"},
                     {"ButterflyEvent": {"resetDate": "2025-06-01T00:00:00Z"}}, {"Piece": {}}]})"},
      {"0.84.1", R"({"appVersion": "0.84.1", "warehouse": {"juice": 2}, "activeOrders": [{"ProductOrder": {}}]})",
       R"({})"},
      {"bare", R"({"appVersion": "0.40.0"})", R"({"activeOrders": []})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSaveData record = Board(c.record);
    // Taken before the migration, which changes the record in place. The expected changes are then
    // laid over this copy, so a change in a field the case does not name makes the comparison
    // fail.
    Json expected = ToJson(record);
    const Json changes = Json::parse(c.expected);
    for (const auto& [key, value] : changes.items()) expected[key] = value;
    MigrateExtensions::MigrateBoard(record);
    EXPECT_EQ(ToJson(record), expected);
  }
}

// Objects, products, orders and collectables must come out as empty arrays, also the two the
// record does not mention. The plants are not part of this and stay.
TEST_F(MigrationsTest, TheBoardDataMigrationEmptiesTheBoard) {
  BoardSaveData record = Board(R"({"objects": [{"Plant": {}}], "products": [{}], "plants": [{"Plant": {}}]})");
  MigrateExtensions::MigrateBoardData(record);
  EXPECT_EQ(record.objects, Json::array());
  EXPECT_EQ(record.products, Json::array());
  EXPECT_EQ(record.activeOrders, Json::array());
  EXPECT_EQ(record.collectables, Json::array());
  EXPECT_EQ(record.plants.size(), 1u);
}

}  // namespace

// The map record the migration reads: whatever its bytes, it is kept aside
// exactly and the step goes on with a new map.
TEST_F(MigrationsTest, AMapRecordThatDoesNotReadIsKeptAsideAndTheStepGoesOn) {
  // The faults fail at different depths: bytes that are not UTF-8, alone and within otherwise good
  // JSON, then JSON that is not an object, then an object without a version and one whose version
  // does not read.
  const std::vector<std::string> faults = {"\xFF\xFE",
                                           "{\"appVersion\": \"0.85.0\", \"note\": \"\xC3\x28\"}",
                                           "null",
                                           "[1, 2]",
                                           R"({"buildings": []})",
                                           R"({"appVersion": "x.y", "buildings": []})"};
  for (const std::string& fault : faults) {
    SCOPED_TRACE(fault);
    // Removes the copy kept aside and the new map from the previous round, which could otherwise
    // pass for the results of this one.
    Store().RemoveAll();
    log.Clear();
    // As a file could hold it: the store's own writes refuse bytes that are not UTF-8.
    DatabaseItem stored;
    stored.key = SaveService::kMapKey;
    stored.data = fault;
    dynamic_cast<DatabaseService&>(Store()).GetAll()[stored.key] = stored;
    MetaSaveData record = Record(R"({"appVersion": "0.85.0", "playerLevel": 9})");
    MigrateTo0_86_0::Migrate(record, Services());
    const std::string kept = Store().GetData("map_data.corrupt").value_or("");
    // Bytes that are not UTF-8 are kept as base64 inside a small JSON object, other text as it
    // stands: "null" is kept as null, the two bytes of the first fault in the wrapped form. If
    // nothing was kept, the empty string fails the comparison.
    EXPECT_EQ(FirstInvalidUtf8(fault) ? "{\"base64\":\"" + Base64Encode(fault) + "\"}" : fault, kept);
    // The size is that of the record as stored, not of its base64 form: 2 bytes for the first
    // fault, 4 for "null".
    EXPECT_TRUE(log.Contains("The save record map_data (" + std::to_string(fault.size()) + " bytes) does not read"));
    // Level 9 calls for two buildings. Some faults carry an empty list of buildings, so finding
    // two here means the step went on after setting the record aside.
    EXPECT_EQ(Stored(SaveService::kMapKey).value().at("buildings").size(), 2u) << "the map was made anew";
  }
}
