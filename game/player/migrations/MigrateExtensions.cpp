/*
 * Brings stored player and board records up to the running build by running version-gated steps
 * over them in memory. Both paths parse the record's version and the build's once, then try their
 * steps in ascending order, so a step that edits the record cannot change which later ones run.
 * Player steps share one PlayerMigration, whose gift list is emptied only after the last step
 * returns. Board steps are free functions, and two of them catch their own read errors so that the
 * later steps still run. The conversion tables and the xp sum serve several steps.
 */
#include "game/player/migrations/MigrateExtensions.h"

#include <cstdint>
#include <exception>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/Version.h"
#include "game/player/migrations/StoredComponents.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "platform/engine/Engine.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"

std::optional<std::string> StoredComponents::ReadId(const Json& map, const char* name) {
  // Both id components hold one field, `id`.
  std::optional<UniqueIdComponent> id = Read<UniqueIdComponent>(map, name);
  if (!id) return std::nullopt;
  return id->id;
}

// Pointers keep their null default while a locator is not up, so a migration can run early in
// start-up with fewer services. The meta context is taken unconditionally.
MigrationServices MigrationServices::FromLocators() {
  MigrationServices services;
  services.meta = &Contexts::sharedInstance().meta();
  if (GameServices::IsInitialized()) {
    services.save = GameServices::Save();
    services.actionQueues = GameServices::ActionQueue();
    services.localization = GameServices::Localization();
    services.tutorial = GameServices::Tutorial();
  }
  // The application locator is checked apart from the game services, because either group can be
  // present without the other, and a destroyed locator counts as absent.
  if (AppServices::GetLocator() != nullptr && !AppServices::IsDestroyed()) {
    services.crm = AppServices::CrmService();
    services.errorReporting = AppServices::ErrorReporting();
  }
  return services;
}

// Without a save service the time comes from the engine's wall clock, read as Unix seconds, so
// time-based steps still get a date.
DateTime MigrationServices::UtcNow() const {
  if (save != nullptr) return save->UtcNow();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}

namespace MigrateExtensions {

const std::map<std::string, std::string> FeatureItems = {
    {"Equipment", "dv_test_item_tool_1"},
    {"Pet", "dv_item_pet_rabbit"},
    {"Mount", "dv_mount_horse"},
    {"Dungeon", "dv_dungeon_item_weapon_slingshot"},
};

const std::map<std::string, std::string> Tutorials = {
    {"Dungeon", "dungeon"},
    {"GrowthSpeedBooster", "growth_speed_booster"},
    {"Equipment", "items"},
    {"Mount", "mounts"},
    {"Pet", "pets"},
    {"SeaCrate", "sea_crate"},
    {"WheelOfFortune", "wheel"},
};

const std::map<std::string, std::string> TutorialCheckpointConversionFlow = {
    {"dungeon_ab", "dungeon"}, {"growth_speed_booster_ab", "growth_speed_booster"},
    {"items_equip", "items"},  {"mounts_ab", "mounts"},
    {"pets_ab", "pets"},       {"sea_crate_ab", "sea_crate"},
    {"wheel_ab", "wheel"},
};

// Keys join the old flow and step with an underscore. An empty value differs from a missing key:
// items_7 is found and carries no new step, whereas an unlisted checkpoint is not found at all.
const std::map<std::string, std::optional<std::string>> TutorialCheckpointConversionStep = {
    {"dungeon_0.1", "dungeon_3"}, {"dungeon_1", "dungeon_3"}, {"dungeon_2", "dungeon_3"}, {"items_0.1", "items_3"},
    {"items_0.2", "items_3"},     {"items_0.41", "items_3"},  {"items_0.42", "items_3"},  {"items_0.4", "items_3"},
    {"items_0.6", "items_3"},     {"items_1", "items_3"},     {"items_2", "items_3"},     {"items_7", std::nullopt},
    {"mounts_0.1", "mounts_3"},   {"mounts_1", "mounts_3"},   {"mounts_2", "mounts_3"},
};

// Kept in ascending level order; a new row belongs where its level falls.
const std::vector<std::pair<int, std::string>> Totems = {
    {39, "dv_totem_item_1"},   {45, "dv_totem_item_2"},   {48, "dv_totem_item_3"},   {51, "dv_totem_item_4"},
    {54, "dv_totem_item_5"},   {57, "dv_totem_item_6"},   {60, "dv_totem_item_7"},   {65, "dv_totem_item_8"},
    {70, "dv_totem_item_9"},   {75, "dv_totem_item_10"},  {80, "dv_totem_item_11"},  {85, "dv_totem_item_12"},
    {90, "dv_totem_item_13"},  {95, "dv_totem_item_14"},  {100, "dv_totem_item_15"}, {105, "dv_totem_item_16"},
    {110, "dv_totem_item_17"}, {115, "dv_totem_item_18"}, {120, "dv_totem_item_19"}, {125, "dv_totem_item_20"},
    {130, "dv_totem_item_21"},
};

// The result follows the order of unlocking. A feature without an entry in Tutorials, such as
// Shop, adds nothing, and a player without the unlock component gets an empty list.
std::vector<std::string> TutorialFlowsOfUnlockedFeatures(const MetaContext& meta) {
  std::vector<std::string> flows;
  if (!meta.hasMetaFeatureUnlock()) return flows;
  for (const std::string& feature : meta.metaFeatureUnlock().unlockedFeatures)
    if (auto flow = Tutorials.find(feature); flow != Tutorials.end()) flows.push_back(flow->second);
  return flows;
}

namespace {

const std::string& AppVersion() { return engine::Engine::Current().application().version; }

// The record's version and the running build's; either that does not read
// ends the migration.
struct Versions {
  Version old;
  Version running;

  // A step runs for a record older than it, and only in a build that has
  // reached it: a build below a step would otherwise run it at every start
  // over the records it wrote itself.
  bool Runs(const char* step) const {
    // The lower bound is strict and the upper one inclusive. For a 0.84.0 record in a 0.91.0
    // build, step 0.84.0 is skipped, 0.86.0 and 0.91.0 run, and 0.93.0 waits for a later build.
    const Version version = Version::Parse(step);
    return old < version && !(running < version);
  }
};

// Both versions are parsed before any step starts, so an unreadable one throws while the record is
// still untouched.
Versions CheckVersion(const GameSaveData& record) {
  Dbg::Log("Migration check loaded version is" + record.appVersion, "00BFFF");
  return Versions{Version::Parse(record.appVersion), Version::Parse(AppVersion())};
}

void LogMigrated(const std::string& oldVersion) {
  Dbg::Log("Migrated user from " + oldVersion + " to " + AppVersion());
}

}  // namespace

int32_t AccumulatedXp(int32_t playerLevel) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasPlayerLevelConfig()) return 0;
  const auto& levels = config.playerLevelConfig().levels;
  // Summed as 32-bit, wrapping as the stored totals did.
  uint32_t sum = 0;
  // Reaching level N takes the first N - 1 entries: level 3 adds levels[0] and levels[1], and
  // level 1 or lower adds nothing. A level beyond the table adds the whole table.
  for (int32_t i = 0; i <= playerLevel - 2 && i < static_cast<int32_t>(levels.size()); ++i)
    sum += static_cast<uint32_t>(levels[static_cast<size_t>(i)].requiredXp);
  return static_cast<int32_t>(sum);
}

void MigratePlayer(MetaSaveData& record) { PlayerMigration(MigrationServices::FromLocators()).Migrate(record); }

// The version is copied first and the comparison is made against the parsed pair, so each step is
// judged by the version the record arrived with. Nothing here writes appVersion back.
void MigrateBoard(BoardSaveData& record) {
  const Versions versions = CheckVersion(record);
  const std::string oldVersion = record.appVersion;
  auto step = [&](const char* version, auto run) {
    if (!versions.Runs(version)) return;
    run();
    LogMigrated(oldVersion);
  };
  // Changes nothing in the record; it only leaves the log line.
  step("0.42.0", [] {});
  step("0.46.0", [&] { MigrateTo0_46_0(record, MigrationServices::FromLocators().UtcNow()); });
  step("0.81.0", [&] { record.activeOrders = Json::array(); });
  step("0.84.0", [&] { MigrateTo0_84_0(record); });
  // Repeats the removal that the 0.84.0 step ends with. That step swallows its errors and may stop
  // before removing the orders, in which case they still go here.
  step("0.84.1", [&] { MigrateTo0_84_1(record); });
}

void MigrateBoardData(BoardSaveData& record) {
  record.objects = Json::array();
  record.activeOrders = Json::array();
  record.collectables = Json::array();
  record.products = Json::array();
}

// Gives a reset date to butterfly events that lack one; all of them get the same midnight,
// computed once. Events that already have a date keep it, so a second run changes nothing.
void MigrateTo0_46_0(BoardSaveData& record, DateTime utcNow) {
  const DateTime nextMidnight = utcNow.NextMidnight();
  if (!record.butterflyEvent.is_array()) return;
  try {
    // Each event is written back before the next is read. If entry 1 of 3 throws, entry 2 keeps
    // its new date and entry 0 stays as stored.
    for (size_t i = record.butterflyEvent.size(); i-- > 0;) {
      Json& map = record.butterflyEvent[i];
      std::optional<ButterflyEventComponent> event =
          StoredComponents::Read<ButterflyEventComponent>(map, "ButterflyEvent");
      if (!event || event->resetDate) continue;
      event->resetDate = nextMidnight;
      StoredComponents::StoreBack(map, "ButterflyEvent", *event);
    }
  } catch (const std::exception& e) {
    Dbg::LogWarning(std::string("Stopped the migration of the butterfly events: ") + e.what());
  }
}

void MigrateTo0_84_0(BoardSaveData& record) {
  try {
    // Only ids of products still in the configuration are erased from the warehouse; other keys
    // remain. An error here also skips the order removal below.
    for (const ConfigEntity* product : ConfigManager::GetConfig(ConfigMatcher::ProductConfig()))
      if (product->hasUniqueId()) record.warehouse.erase(product->uniqueId().id);
    MigrateTo0_84_1(record);
  } catch (const std::exception&) {
    // A record this old keeps what could not be read.
  }
}

// Drops just the entries that carry a ProductOrder component; other kinds of active order stay.
void MigrateTo0_84_1(BoardSaveData& record) {
  StoredComponents::RemoveFromEnd(record.activeOrders, "the product orders",
                                  [](const Json& map) { return StoredComponents::Has(map, "ProductOrder"); });
}

// An exception from a step leaves through here, so the gifts are not handed out and the caller
// gets no list. Changes made by earlier steps remain in the record.
std::vector<std::string> PlayerMigration::Migrate(MetaSaveData& record) {
  const Versions versions = CheckVersion(record);
  const std::string oldVersion = record.appVersion;
  std::vector<std::string> ran;
  // Kept out of the table because this step also takes the two version strings and so does not fit
  // the Step signature.
  if (versions.Runs("0.11.0")) {
    MigrateTo0_11_0(oldVersion, AppVersion(), record);
    ran.emplace_back("0.11.0");
  }
  using Step = void (PlayerMigration::*)(MetaSaveData&);
  // Steps run in table order, not sorted by version, so a new one must be placed by its version.
  // Later steps may rely on what earlier ones wrote.
  static const std::pair<const char*, Step> kSteps[] = {
      {"0.12.0", &PlayerMigration::MigrateTo0_12_0},   {"0.31.0", &PlayerMigration::MigrateTo0_31_0},
      {"0.31.1", &PlayerMigration::MigrateTo0_31_1},   {"0.41.0", &PlayerMigration::MigrateTo0_41_0},
      {"0.42.0", &PlayerMigration::MigrateTo0_42_0},   {"0.43.0", &PlayerMigration::MigrateTo0_43_0},
      {"0.47.0", &PlayerMigration::MigrateTo0_47_0},   {"0.86.0", &PlayerMigration::MigrateTo0_86_0},
      {"0.89.0", &PlayerMigration::MigrateTo0_89_0},   {"0.91.0", &PlayerMigration::MigrateTo0_91_0},
      {"0.93.0", &PlayerMigration::MigrateTo0_93_0},   {"0.95.0", &PlayerMigration::MigrateTo0_95_0},
      {"0.100.1", &PlayerMigration::MigrateTo0_100_1}, {"0.101.0", &PlayerMigration::MigrateTo0_101_0},
      {"0.103.0", &PlayerMigration::MigrateTo0_103_0}, {"0.104.0", &PlayerMigration::MigrateTo0_104_0},
  };
  for (const auto& [version, run] : kSteps) {
    if (!versions.Runs(version)) continue;
    (this->*run)(record);
    ran.emplace_back(version);
    LogMigrated(oldVersion);
  }
  // Reached only when no step has thrown.
  HandOutGifts();
  return ran;
}

void PlayerMigration::HandOutGifts() {
  // The list is moved out before the calls, so a gift that adds another cannot invalidate the
  // loop. Such an addition waits for the next call, and a repeated call does not hand out the same
  // gifts twice.
  std::vector<std::function<void()>> ready = std::move(gifts);
  gifts.clear();
  for (const std::function<void()>& gift : ready) gift();
}

// The log line is written in any case; the crash report needs its service.
void PlayerMigration::Report(const std::exception& error, const std::string& what) {
  Dbg::LogError(what + ": " + error.what());
  if (services.errorReporting != nullptr) services.errorReporting->Exception(error, nullptr);
}

}  // namespace MigrateExtensions
