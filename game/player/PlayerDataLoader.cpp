/*
 * Builds the player's entities at start, from the stored record or as a new player. Load runs the
 * restore under the save service's guard: the record is bounded, read field by field, migrated and
 * turned into entities. A field that fails is left out and its name kept in unreadFields, while a
 * failure that reaches the guard removes what was created and leads to the new player. Both ways
 * then meet in the trigger and skin steps, which look at the entities present and add what is
 * absent, so they have to come last.
 */
#include "game/player/PlayerDataLoader.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/indices/EquippedItemEntityIndex.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptValue.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/Version.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "game/map/map_progression/MapProgressionExtensions.h"
#include "game/player/migrations/MigrateExtensions.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/energy/energy.ecs.h"
#include "generated/core/token_pieces/token_pieces.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "platform/cron/CronExpression.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Context.h"
#include "save/GameSaveData.h"
#include "save/LoadBounds.h"
#include "save/SaveService.h"
#include "save/SavedComponentLists.h"
#include "save/SavedGroupIO.h"
#include "save/ShopData.h"

namespace {

constexpr float kSuccessDelay = 0.35f;
// Compared with the seconds since launch in SuccessDelay.
constexpr double kQuickStart = 3.25;
// Records older than this gained their dungeon keys when the dungeon came.
constexpr const char* kDungeonKeysVersion = "0.85.0";

// Configuration entities in the order they were made, so a run is repeatable.
std::vector<ConfigEntity*> ConfigsWith(const entities::Matcher& matcher) {
  std::vector<ConfigEntity*> configs = ConfigManager::GetConfig(matcher);
  std::stable_sort(configs.begin(), configs.end(), [](const ConfigEntity* a, const ConfigEntity* b) {
    return a->creationIndex() < b->creationIndex();
  });
  return configs;
}

// The configuration of a restored entity's unique or configuration id, or
// null when it is gone (the lookup itself would log and report it).
const ConfigEntity* ConfigOf(const std::string& id) {
  return ConfigManager::HasConfig(id) ? ConfigManager::GetConfig(id) : nullptr;
}

using HasComponent = bool (ConfigEntity::*)() const;

// The configuration a restored entity needs (one with the `has` component,
// when given); without one the entity is destroyed with a warning.
const ConfigEntity* ConfigOrDestroy(entities::Entity& entity, const std::string& id, const char* what,
                                    HasComponent has = nullptr) {
  const ConfigEntity* config = ConfigOf(id);
  // Without `has`, a configuration under the id is enough; with it, an id that now belongs to
  // another kind of entry counts as gone too.
  if (config != nullptr && (has == nullptr || (config->*has)())) return config;
  Dbg::LogWarning(std::string("Destroyed the ") + what + " " + id + " of the save record: it has no configuration");
  // The entity is gone after this, so a caller that goes on using it has to test the result for
  // null first, as the restore loops do before they keep a pointer in a list.
  entity.Destroy();
  return nullptr;
}

// What a load-time configuration script made, when it is a meta entity.
MetaEntity* MetaEntityOf(const ScriptValue& value) {
  // The kind is tested before the value is read as an entity. The cast then gives null for an
  // entity of another context, so callers have one null test for both cases.
  if (value.kind() != ScriptValue::Kind::Entity) return nullptr;
  return dynamic_cast<MetaEntity*>(value.As<entities::Entity*>());
}

// Runs one configuration script; a throwing one is logged with its
// configuration's id, so one bad entry does not stop the start.
ScriptValue RunScript(const AbstractVelkScriptFunction& script, FunctionData* data, const std::string& what,
                      const std::string& id) {
  try {
    return script.Execute(data);
  } catch (const std::exception& e) {
    Dbg::LogError("The " + what + " script of " + id + " failed and was skipped: " + e.what());
    // MetaEntityOf makes null of this, so to the trigger steps a script that failed looks the same
    // as one that made nothing.
    return ScriptValue();
  }
}

int64_t HighestCreationIndex(entities::Context& context) {
  // Below the first index, so for an empty context the mark lets DestroyCreatedAfter take
  // everything made later.
  int64_t highest = -1;
  for (const entities::Entity* entity : context.GetEntities<entities::Entity>())
    highest = std::max<int64_t>(highest, entity->creationIndex());
  return highest;
}

void DestroyCreatedAfter(entities::Context& context, int64_t mark) {
  // Gathered first and destroyed afterwards, so that destroying does not change the context's
  // entities while they are being walked. With a mark of 41 the entities from index 42 on go and
  // 41 stays.
  std::vector<entities::Entity*> created;
  for (entities::Entity* entity : context.GetEntities<entities::Entity>())
    if (entity->creationIndex() > mark) created.push_back(entity);
  for (entities::Entity* entity : created) entity->Destroy();
}

// The gear presets a player has.
constexpr int32_t kPresetAmount = 3;

// Null, an object or a plain value counts as nothing to restore, just like an empty list.
bool NonEmptyList(const Json& value) { return value.is_array() && !value.empty(); }

// What an amount can be and still be counted, shown and spent exactly.
constexpr double kMaxAmount = 9007199254740992.0;  // 2^53
// What a count of pieces (entry tickets, token pieces) can be: the views
// count them in 32 bits, also a few of them added up.
constexpr double kMaxCount = 100000000.0;

// True when `amount` was out of range (negative, beyond `highest`, not
// finite) and is now the nearest value in it (0 for NaN).
bool ClampAmountOnLoad(double& amount, const std::string& field, double highest) {
  // The test asks for what is in range instead of what is out of it, because NaN fails both
  // comparisons and so falls through to the clamp. There it also fails the comparison with
  // `highest` and ends as 0, while positive infinity ends as `highest`.
  if (amount >= 0 && amount <= highest) return false;
  const double clamped = amount > highest ? highest : 0;
  std::ostringstream was;
  was << amount;
  LoadBounds::WarnClamped(SaveService::kMetaKey, field, was.str(), std::to_string(static_cast<int64_t>(clamped)));
  amount = clamped;
  return true;
}

// Currencies the game counts piece by piece: the entry tickets of events and
// the token pieces.
bool IsCounted(const ConfigEntity& currency) {
  if (currency.hasTokenPieceConfig()) return true;
  const std::string& id = currency.uniqueId().id;
  // Nothing on the currency itself marks it as a ticket: it is one because some event's
  // configuration names it as the entrance fee, so the events are searched.
  for (const ConfigEntity* event : ConfigManager::GetConfig(ConfigMatcher::InGameEventConfig()))
    if (event->inGameEventConfig().entranceFeeCurrency == id) return true;
  return false;
}

// The statistics that count up from 0 (others, as lastChainOfferIndex, use
// -1 for none).
constexpr std::string_view kStatsCounters[] = {"numberOfTries",
                                               "shopOpenIndex",
                                               "shopDuration",
                                               "completedOrderAmount",
                                               "completedFarmOrderAmount",
                                               "totalGoldCollected",
                                               "totalGoldSpent",
                                               "completedButterflyChanges",
                                               "completedProductOrderAmount",
                                               "productSpeedUpCount",
                                               "completedPlantOrderAmount",
                                               "numberOfWatchedIntersitialAds",
                                               "heroBotCount",
                                               "watchedPlantUpgradeAds",
                                               "lastInvitePopupCount",
                                               "levelUpCount",
                                               "balloonSpawned",
                                               "listenedRadioStations",
                                               "listenedRadioStationsToday"};

// The stored player record brought into what its typed fields can read:
// whole numbers beyond 32 bits, and the floors of the saved components.
// Currencies bound their own amounts; the shop reads its part piece by piece.
void BoundStoredRecord(Json& record) {
  // Works on the raw JSON, since a number too big for its typed field has to be changed before
  // that field is read. A record that is not an object is left as it is.
  const std::string_view key = SaveService::kMetaKey;
  if (!record.is_object()) return;
  for (auto& [name, value] : record.items()) {
    if (name == "currencies" || name == "shopData") continue;
    // A statsData that is not an object has no counters to walk, so it is treated as a plain
    // field.
    if (name != "statsData" || !value.is_object()) {
      LoadBounds::ClampWholeNumbers(key, name, value);
      continue;
    }
    for (auto& [stat, counter] : value.items()) {
      // The one 64-bit counter.
      if (stat != "lastInvitePopupCount") LoadBounds::ClampWholeNumbers(key, "statsData." + stat, counter);
      // lastInvitePopupCount skips the clamp above but is in the list, so 5000000000 stays while
      // -3 becomes 0.
      const bool counts =
          std::find(std::begin(kStatsCounters), std::end(kStatsCounters), stat) != std::end(kStatsCounters);
      if (counts && counter.is_number() && counter.get<double>() < 0) {
        // The warning comes before the change because it quotes the stored value.
        LoadBounds::WarnClamped(key, "statsData." + stat, counter.dump(), "0");
        counter = 0;
      }
    }
    // The counts per world sit one level deeper than the loop above looks, so their floor of 0
    // needs a loop of its own.
    if (auto indices = value.find("levelIndices"); indices != value.end() && indices->is_object())
      for (auto& [world, count] : indices->items())
        if (count.is_number() && count.get<double>() < 0) {
          LoadBounds::WarnClamped(key, "statsData.levelIndices." + world, count.dump(), "0");
          count = 0;
        }
  }
  LoadBounds::ClampComponentMapsOfRecord(key, record);
}

// An item whose rarity is not in its type's chain takes the chain's nearest
// rarity (Common for a value that is no rarity), never below the item's own
// least: every stat and screen looks the rarity up in that chain. The
// enumeration runs in the order of the longest chain, so its values measure
// how near two rarities are; of two as near, the lower is taken.
void BoundRarity(MetaEntity& item, const ItemConfigComponent& config) {
  if (!item.hasItem()) return;
  std::vector<std::pair<ItemRarity, int32_t>> chain;
  try {
    chain = ItemExtensions::GetItemRarities(config.type);
  } catch (const std::exception&) {
    return;  // a type without a chain is the configuration's fault, not the record's
  }
  // A copy, because ReplaceItem at the end replaces the component while piece and level still come
  // from here.
  const ItemComponent stored = item.item();
  if (chain.empty()) return;
  const int32_t value = static_cast<int32_t>(stored.rarity);
  // The starting pick, which also stands for a value that is no rarity, since the distance test
  // below is skipped for those.
  std::pair<ItemRarity, int32_t> bounded = chain.front();
  const bool isRarity =
      value >= static_cast<int32_t>(ItemRarity::Common) && value <= static_cast<int32_t>(ItemRarity::Mythic);
  for (const auto& link : chain) {
    // A rarity found in the chain ends the method at once, so the item's least rarity is applied
    // just to items that are being corrected.
    if (link.first == stored.rarity) return;
    const auto distance = [value](ItemRarity rarity) { return std::abs(static_cast<int32_t>(rarity) - value); };
    // A link has to be strictly nearer to replace the pick, so the earlier of two equal ones
    // stays. For a stored value of 2 and a chain holding 1 and 3, both are at distance 1 and the
    // pick remains 1.
    if (isRarity && distance(link.first) < distance(bounded.first)) bounded = link;
  }
  // The second member of a link ranks it within the chain. The least rarity replaces the pick when
  // it ranks higher; one that is not in the chain changes nothing.
  if (config.minRarity)
    for (const auto& link : chain)
      if (link.first == *config.minRarity && link.second > bounded.second) bounded = link;
  LoadBounds::WarnClamped(SaveService::kMetaKey, "items (" + item.configId().id + ").Item.rarity",
                          isRarity ? ToString(stored.rarity) : std::to_string(value), ToString(bounded.first));
  item.ReplaceItem(stored.piece, stored.level, bounded.first);
}

}  // namespace

PlayerDataLoader::PlayerDataLoader(Contexts& contexts, SaveService& save, FlowCompleted isFlowCompleted)
    : contexts(contexts), save(save), isFlowCompleted(std::move(isFlowCompleted)) {}

// The dungeon ticket, the energy reset and the end of live events are all measured against this
// clock.
DateTime PlayerDataLoader::UtcNow() const { return save.UtcNow(); }

// A launch 2 seconds ago gives the delay of 0.35; at 3.25 seconds or more there is none.
std::optional<float> PlayerDataLoader::SuccessDelay(double secondsSinceLaunch) {
  if (secondsSinceLaunch < kQuickStart) return kSuccessDelay;
  return std::nullopt;
}

// Returns true for a restored player and false for a new one. savedAt decides: it is set as the
// last step of the restore, so a record that is absent and a restore that fails halfway both leave
// it empty.
bool PlayerDataLoader::Load() {
  // Taken before the restore creates anything, so that undoing a failed restore spares the
  // entities that were there before Load.
  const int64_t metaMark = HighestCreationIndex(contexts.meta());
  const int64_t questMark = HighestCreationIndex(contexts.quest());
  save.ContinueGuidStream();
  std::optional<DateTime> savedAt;
  // A member that outlives the call, so names from an earlier Load must not end up in this one's
  // list.
  unreadFields.clear();
  save.Guard(
      SaveService::kMetaKey,
      [&] {
        std::vector<UnreadField> fields;
        std::optional<MetaSaveData> record =
            save.LoadByField<MetaSaveData>(SaveService::kMetaKey, fields, BoundStoredRecord);
        if (!record) return;
        // Fields that do not parse join the same list as those whose entities later fail to
        // restore, so one reason names both kinds.
        for (const UnreadField& field : fields) LeaveOut(field.field, field.reason);
        LoadExistingPlayer(*record);
        savedAt = record->date;
      },
      [&] {
        // Nothing half-built stays: the new player starts from a clean slate.
        savedAt.reset();
        DestroyCreatedAfter(contexts.meta(), metaMark);
        DestroyCreatedAfter(contexts.quest(), questMark);
      });
  // A restore that failed as a whole may have filled the list too, so savedAt is asked as well.
  // For a restored player the next write would hold just what was read, hence the copy of the
  // stored bytes, with a reason such as "left out: items, funds".
  if (savedAt && !unreadFields.empty()) {
    std::string fields;
    for (const std::string& field : unreadFields) fields += (fields.empty() ? "" : ", ") + field;
    save.KeepStored(SaveService::kMetaKey, "left out: " + fields);
  }
  if (!savedAt) CreateNewPlayer();
  // These three steps skip what already has an entity. Run before the restore, they would make
  // triggers for events and funds that the record holds, and skins the player already owns.
  InitializeInGameEventTriggers();
  InitializeFundTriggers();
  InitializeSkins();
  // A new player has no earlier date to count offline time from.
  if (savedAt) OfflineTimeExtensions::MetaOfflineTime(*savedAt);
  return savedAt.has_value();
}

// The log line is for the reader; the remembered name is what makes Load keep the stored bytes.
void PlayerDataLoader::LeaveOut(std::string_view field, const std::string& reason) {
  Dbg::LogError("The field " + std::string(field) + " of the save record " + SaveService::kMetaKey +
                " does not read and was left out: " + reason);
  unreadFields.emplace_back(field);
}

// Turns one stored field into entities through the saved group of that name. An unknown name, a
// null value and a failed restore all give an empty list, so callers that need a default look at
// what exists afterwards and not at the cause.
std::vector<entities::Entity*> PlayerDataLoader::Restore(std::string_view field, const Json& value) {
  const SavedGroup* group = SavedGroupOf(SavedRecord::Player, field);
  if (group == nullptr || value.is_null()) return {};
  try {
    return RestoreSavedGroup(contexts, *group, value);
  } catch (const std::exception& e) {
    // One field that does not read costs only that field.
    LeaveOut(field, e.what());
    return {};
  }
}

std::vector<MetaEntity*> PlayerDataLoader::RestoreMeta(std::string_view field, const Json& value) {
  std::vector<MetaEntity*> restored;
  // The cast is unchecked, so this method is for fields whose entities live in the meta context.
  // The tasks are quest entities and go through Restore with a cast of their own.
  for (entities::Entity* entity : Restore(field, value)) restored.push_back(static_cast<MetaEntity*>(entity));
  return restored;
}

// Runs inside the guard of Load, so an exception that leaves this method costs the whole restore.
// That is why the steps that can fail on one entry catch their own errors and call LeaveOut.
void PlayerDataLoader::LoadExistingPlayer(MetaSaveData& record) {
  MetaContext& meta = contexts.meta();
  // Read before the migrations, which may change the record; it serves the log line further down.
  const int32_t oldLevel = record.playerLevel;
  MigrateExtensions::MigratePlayer(record);

  // The currencies come early, so the dungeon keys granted at the end are added to the restored
  // amount.
  InitializeCurrencies(&record);
  const std::string_view key = SaveService::kMetaKey;
  // The floors are applied before the values go into the context. The skill index may be -1, which
  // is also what a new player starts with.
  LoadBounds::AtLeast(key, "currentLevel", record.currentLevel, 1);
  LoadBounds::AtLeast(key, "playerLevel", record.playerLevel, 1);
  LoadBounds::AtLeast(key, "completedOrder", record.completedOrder, 0);
  LoadBounds::AtLeast(key, "lastUnlockedHeroSkillIndex", record.lastUnlockedHeroSkillIndex, -1);
  meta.SetCurrentLevel(record.currentLevel);
  // Worked on as a local value and then moved into the context. With 30 completed orders of which
  // 12 are product orders, the plant orders become 18; a plant count other than 0 is left alone.
  StatsData stats = record.statsData ? *record.statsData : StatsDataExtensions::NewStatsData();
  // Older records counted plant orders only inside the total.
  if (record.statsData && stats.completedOrderAmount > 0 && stats.completedPlantOrderAmount == 0)
    stats.completedPlantOrderAmount = stats.completedOrderAmount - stats.completedProductOrderAmount;
  meta.SetStats(std::move(stats));
  meta.SetPlayerLevel(std::max(record.playerLevel, 1));
  meta.SetCompletedOrder(record.completedOrder);
  meta.SetHeroUpgrades(record.lastUnlockedHeroSkillIndex);

  // The map wins over the older flag.
  if (record.hasBoostedSpawnTime) meta.SetBoostedSpawnTime(0);
  if (!record.boostedSpawnTime.is_null()) {
    // The flag above may just have made this entity, and the restored one has to be the only one
    // that carries the component.
    if (MetaEntity* older = meta.boostedSpawnTimeEntity()) older->Destroy();
    Restore("boostedSpawnTime", record.boostedSpawnTime);
  }
  Restore("growthSpeedBooster", record.growthSpeedBooster);
  meta.isMultiOrderUnlocked(record.isMultiOrderUnlocked);
  meta.isHeroBotBoostPurchased(record.isHeroBotBoosterPurchased);
  meta.isDroneBoostPurchased(record.isDroneBoostPurchased);

  RestoreItems(record.items);
  RestorePresets(record.itemPresets);
  Restore("islandPasses", record.islandPasses);
  // The shop reads piece by piece: one product's fault costs that product's
  // piece alone.
  ShopData shop;
  // Faults from reading the pieces and from loading them gather in this one list, so they are
  // reported after shop.Load has run.
  std::vector<UnreadField> shopUnread;
  try {
    FromJsonByField(record.shopData, shop, shopUnread);
  } catch (const std::exception& e) {
    LeaveOut("shopData", e.what());
    // A read that throws may have filled part of the shop, so it starts again empty; Load still
    // runs on it.
    shop = ShopData{};
  }
  shop.Load(shopUnread);
  for (const UnreadField& field : shopUnread) LeaveOut(field.field, field.reason);
  Restore("dailyReward", record.dailyReward);
  RestoreTasks(record);
  // Any configuration under the event's id will do here. The result is not needed, as nothing more
  // is done with the event in this loop.
  for (MetaEntity* event : RestoreMeta("inGameEvents", record.inGameEvents)) {
    ConfigOrDestroy(*event, event->hasUniqueId() ? event->uniqueId().id : std::string(), "in-game event");
  }
  RestoreFunds(record.funds);
  // Each name serves twice, as the record's field and as the saved group's name. The pointer from
  // JsonField is used without a test, so a name added here must be a field of the record.
  for (const char* field : {"chainOffers", "goldenTV", "dailyLiveEvent", "fortuneWheel", "goldenBushBoost",
                            "seaCrateBuilding", "premiumLand", "bazaar", "pirateOffer", "segment", "premiumSea"})
    Restore(field, *JsonField(record, field));
  InitializeBoosters(&record);

  const std::string& appVersion = engine::Engine::Current().application().version;
  // Compared as versions and not as text: 0.9.0 is older than 0.85.0, though as text it would sort
  // after it.
  const Version running = Version::Parse(appVersion);
  const Version stored = Version::Parse(record.appVersion);
  Dbg::Log("Level:" + std::to_string(meta.playerLevel().currentLevel) + " OldLevel:" + std::to_string(oldLevel) +
           " NewVersion:" + appVersion + " OldVersion:" + record.appVersion +
           " IsBigger:" + (running > stored ? "True" : "False"));

  // A null field and one that fails to restore both end at 1. The progression entity has to exist
  // before AddDungeonTicket, which does nothing without it.
  if (record.dungeonProgression.is_null()) {
    meta.SetDungeonProgression(1);
  } else {
    Restore("dungeonProgression", record.dungeonProgression);
    if (!meta.hasDungeonProgression()) meta.SetDungeonProgression(1);
  }
  // The restore itself happens inside this condition. The default is considered when the field is
  // null or nothing came back, and is then set if the component is still absent. The map
  // progression below follows the same pattern.
  if (record.featureUnlock.is_null() || Restore("featureUnlock", record.featureUnlock).empty())
    if (!meta.hasMetaFeatureUnlock()) meta.SetMetaFeatureUnlock({});
  if (record.mapProgression.is_null() || Restore("mapProgression", record.mapProgression).empty())
    if (!meta.hasMapProgression()) meta.SetMapProgression(0, 0);
  // Comes after the restore and its default, so that there is a progression to bound.
  MapProgressionExtensions::ClampOnLoad(meta);
  AddDungeonTicket();

  ConfigContext& config = contexts.config();
  // The stored timer belongs to the airdrop whose start date was saved with it. With another date
  // configured, or no airdrop at all, its states and counters no longer apply and it starts over.
  if (!config.hasAirdropConfig() || record.airdropEventStartDate != config.airdropConfig().airdropStartDate) {
    RestartAirdrop();
  } else {
    meta.SetAirdropTimer(record.airdropLastState, record.airdropCurrentState, record.airdropStartTime,
                         record.airdropEndTime, record.airdropSeed,
                         record.airdropRewardCounters.value_or(OrderedMap<int32_t, AirdropRewardCounter>{}));
  }

  // Only a record that crossed the version: a build still below it would
  // otherwise grant the keys again at every start.
  const Version keysVersion = Version::Parse(kDungeonKeysVersion);
  if (stored < keysVersion && !(running < keysVersion)) {
    // Level 28 gives 1 key and level 30 gives 3; at level 27 or below the result is not positive
    // and nothing is granted.
    const int32_t keys = meta.playerLevel().currentLevel - 27;
    if (keys >= 1) CurrencyExtensions::AddCurrency(meta, "dungeon_chest_key", keys);
    Dbg::Log("Migrated user from " + record.appVersion + " to " + appVersion);
  }
}

void PlayerDataLoader::RestoreItems(const Json& value) {
  if (value.is_null()) return;
  std::vector<MetaEntity*> items;
  for (MetaEntity* item : RestoreMeta("items", value)) {
    const std::string id = item->hasConfigId() ? item->configId().id : std::string();
    const ConfigEntity* config = ConfigOrDestroy(*item, id, "item", &ConfigEntity::hasItemConfig);
    if (config == nullptr) continue;
    // Needs the item's configuration, so it comes after the test above; the rarity chain depends
    // on the configured type.
    BoundRarity(*item, config->itemConfig());
    // The type comes from the configuration and not from the record. isTool reads it below, so an
    // item gets it before it joins the list.
    item->AddItemType(config->itemConfig().type);
    items.push_back(item);
  }
  auto isTool = [](const MetaEntity* item) { return item->itemType().type == "Tool"; };
  // The two flows give three cases. With "items" done and "items_upgrade" open, a tool is equipped
  // if none is; with "items" open, an equipped tool is taken off; with both done, the record's
  // choice stands.
  const bool itemsDone = isFlowCompleted("items");
  if (itemsDone && !isFlowCompleted("items_upgrade")) {
    // The tool the item tutorial equipped must stay equipped until the upgrade tutorial.
    const bool equipped = std::any_of(items.begin(), items.end(),
                                      [&](const MetaEntity* item) { return isTool(item) && item->hasEquippedItem(); });
    // Any tool will do: the first in the order of the restored list is taken, and a player without
    // tools is left as is.
    auto first = std::find_if(items.begin(), items.end(), isTool);
    if (!equipped && first != items.end()) (*first)->AddEquippedItem("Tool", 0);
  } else if (!itemsDone) {
    auto first = std::find_if(items.begin(), items.end(),
                              [&](const MetaEntity* item) { return isTool(item) && item->hasEquippedItem(); });
    if (first != items.end()) (*first)->RemoveEquippedItem();
  }
}

void PlayerDataLoader::RestorePresets(const Json& value) {
  if (value.is_null()) {
    CreateDefaultPresets();
    return;
  }
  std::vector<MetaEntity*> presets = RestoreMeta("itemPresets", value);
  // Every preset the gear screens offer must exist: an empty or short list
  // gets the missing ones, empty.
  for (int32_t index = 0; index < kPresetAmount; ++index) {
    // Asked by preset index and not by list length, so a record holding presets 0 and 2 gets just
    // preset 1 added.
    if (ContextsExtensions::GetEntityWithItemPreset(contexts.meta(), index) != nullptr) continue;
    MetaEntity* preset = contexts.meta().CreateEntity();
    preset->AddItemPreset(index, {});
    presets.push_back(preset);
    Dbg::LogWarning("The save record " + std::string(SaveService::kMetaKey) + " held no item preset " +
                    std::to_string(index) + "; an empty one was added");
  }
  // One preset has to be the equipped one. When the record marked none, the first in the list
  // takes the mark, and restored presets stand before added ones.
  if (!contexts.meta().isEquippedItemPreset()) presets.front()->isEquippedItemPreset(true);
}

void PlayerDataLoader::CreateDefaultPresets() {
  for (int32_t index = 0; index < kPresetAmount; ++index) {
    MetaEntity* preset = contexts.meta().CreateEntity();
    preset->AddItemPreset(index, {});
    if (index == 0) preset->isEquippedItemPreset(true);
  }
}

// Restores sets and tasks together or not at all. After that, completed chain tasks move on to
// their next link, and tasks that a set's configuration names but the record lacks are created.
void PlayerDataLoader::RestoreTasks(const MetaSaveData& record) {
  if (!NonEmptyList(record.taskSets) || !NonEmptyList(record.tasks)) return;
  std::vector<MetaEntity*> sets;
  for (MetaEntity* set : RestoreMeta("taskSets", record.taskSets)) {
    const std::string id = set->hasUniqueId() ? set->uniqueId().id : std::string();
    const ConfigEntity* config = ConfigOrDestroy(*set, id, "task set", &ConfigEntity::hasTasksConfig);
    if (config == nullptr) continue;
    sets.push_back(set);
  }
  std::vector<QuestEntity*> tasks;
  std::set<std::string> ids;
  for (entities::Entity* entity : Restore("tasks", record.tasks)) {
    auto* task = static_cast<QuestEntity*>(entity);
    const std::string id = task->hasConfigId() ? task->configId().id : std::string();
    const ConfigEntity* config = ConfigOrDestroy(*task, id, "task", &ConfigEntity::hasTaskConfig);
    if (config == nullptr) continue;
    // The id stays in this set even when its task is replaced below, so the last loop does not
    // create that task a second time.
    ids.insert(id);
    tasks.push_back(task);
  }
  for (QuestEntity* task : tasks) {
    const TaskConfigComponent& config = ConfigManager::GetConfig(task->configId().id)->taskConfig();
    if (!task->isTaskCompleted() || !config.isChain) continue;
    // A task without the chain component counts as link 0. With a taskAmount of 3 the links are 0,
    // 1 and 2: a completed link 1 leads to link 2, while after link 2 the next would be 3, so the
    // chain ends and the completed task stays.
    const int32_t next = task->hasChainedTask() ? task->chainedTask().currentIndex + 1 : 1;
    // A negative amount is an endless chain.
    if (config.taskAmount >= 0 && next >= config.taskAmount) continue;
    // Read while the old task still exists. For the same reason the next link is created before
    // the old one is destroyed, since its id comes from there.
    const std::optional<std::string> setId =
        task->hasTaskSetTask() ? std::optional<std::string>(task->taskSetTask().setId) : std::nullopt;
    TaskSetExtensions::CreateTask(task->configId().id, setId, next);
    task->Destroy();
  }
  // The sets left in this list have passed the configuration test, so their configuration is read
  // without asking again.
  for (MetaEntity* set : sets)
    for (const std::string& taskId : ConfigManager::GetConfig(set->uniqueId().id)->tasksConfig().tasks)
      if (!ids.contains(taskId)) TaskSetExtensions::CreateTask(taskId, set->uniqueId().id, 0);
}

void PlayerDataLoader::RestoreFunds(const Json& value) {
  for (MetaEntity* fund : RestoreMeta("funds", value)) {
    const std::string id = fund->hasUniqueId() ? fund->uniqueId().id : std::string();
    const ConfigEntity* config = ConfigOrDestroy(*fund, id, "fund", &ConfigEntity::hasFundConfig);
    if (config == nullptr) continue;
    if (!config->fundConfig().initFunc) continue;
    FunctionData data;
    // The script finds the restored fund under the argument name "entity". Its result is not used,
    // and a script that throws leaves the fund in place.
    data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(fund)));
    RunScript(*config->fundConfig().initFunc, &data, "fund init", id);
  }
}

// Gives every part its starting value without a record to read. After a failed restore it relies
// on the guard's second step having removed the entities made so far.
void PlayerDataLoader::CreateNewPlayer() {
  MetaContext& meta = contexts.meta();
  InitializeCurrencies(nullptr);
  meta.SetCurrentLevel(1);
  meta.SetPurchasedProducts({}, {});
  meta.SetStats(StatsDataExtensions::NewStatsData());
  meta.SetPlayerLevel(1);
  meta.SetCompletedOrder(0);
  meta.SetHeroUpgrades(-1);
  meta.isIntro(true);
  InitializeBoosters(nullptr);
  CreateDefaultPresets();
  RestartAirdrop();
  // Has to come before AddDungeonTicket, which puts the ticket on the entity made here.
  meta.SetDungeonProgression(1);
  AddDungeonTicket();
  meta.SetMapProgression(0, 0);
  meta.SetMetaFeatureUnlock({});
}

void PlayerDataLoader::RestartAirdrop() {
  // No reward counters yet: an empty map, as a loaded record without them gets.
  contexts.meta().SetAirdropTimer(AirdropState::EventNotStarted, AirdropState::EventNotStarted, std::nullopt,
                                  std::nullopt, 0, OrderedMap<int32_t, AirdropRewardCounter>{});
}

void PlayerDataLoader::AddDungeonTicket() {
  MetaEntity* dungeon = contexts.meta().dungeonProgressionEntity();
  // A ticket that came back with the stored progression is kept, so loading again does not renew
  // it.
  if (dungeon == nullptr || dungeon->hasDungeonTicket()) return;
  dungeon->AddDungeonTicket(UtcNow().NextMidnight(), true);
}

// Works in two passes: restored currencies are checked and bounded, then each configured currency
// without an entity gets one with its initial amount. A null record skips the first pass, so a new
// player gets them all from the configuration.
void PlayerDataLoader::InitializeCurrencies(const MetaSaveData* record) {
  MetaContext& meta = contexts.meta();
  if (record != nullptr) {
    for (MetaEntity* currency : RestoreMeta("currencies", record->currencies)) {
      const std::string id = currency->hasUniqueId() ? currency->uniqueId().id : std::string();
      const ConfigEntity* config = ConfigOrDestroy(*currency, id, "currency", &ConfigEntity::hasCurrencyConfig);
      if (config == nullptr) continue;
      if (currency->hasCurrency()) {
        // A local copy, because the clamp changes it in place; the component is replaced just when
        // the amount was out of range. An entry ticket stored as 250000000 becomes 100000000,
        // while a currency not counted by the piece keeps that amount.
        double amount = currency->currency().amount;
        if (ClampAmountOnLoad(amount, "currencies (" + id + ")", IsCounted(*config) ? kMaxCount : kMaxAmount))
          currency->ReplaceCurrency(amount);
      }
      InitializeCurrency(*currency, config);
    }
  }
  for (const ConfigEntity* config : ConfigsWith(ConfigMatcher::CurrencyConfig())) {
    const std::string& id = config->uniqueId().id;
    // Finds the currencies restored above, so their amounts are not reset to the initial ones.
    if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr) continue;
    MetaEntity* currency = meta.CreateEntity();
    currency->AddUniqueId(id);
    currency->AddCurrency(config->currencyConfig().initialAmount);
    InitializeCurrency(*currency, config);
  }
}

void PlayerDataLoader::InitializeCurrency(MetaEntity& currency, const ConfigEntity* config) {
  if (config == nullptr) config = ConfigManager::GetConfig(currency.uniqueId().id);
  if (config == nullptr) return;
  // Set from the configuration for restored and new currencies alike, so the stored record does
  // not decide it.
  currency.isCurrencyRechargable(config->hasCurrencyRechargeConfig());
  ConfigContext& configs = contexts.config();
  // The rest concerns energy alone. An ad chance that came back with the record is kept, with its
  // own count and reset time.
  if (currency.uniqueId().id != "energy" || currency.hasEnergyAdChance() || !configs.hasEnergyConfig()) return;
  const EnergyConfigComponent& energy = configs.energyConfig();
  // Stays empty when no schedule is configured or it has no next occurrence; the chances are added
  // all the same.
  std::optional<DateTime> reset;
  if (energy.adEnergyChanceResetCron)
    if (std::optional<int64_t> next = energy.adEnergyChanceResetCron->GetNextOccurrence(UtcNow().ticks))
      reset = DateTime{*next};
  currency.AddEnergyAdChance(reset, energy.adEnergyChances);
}

void PlayerDataLoader::InitializeBoosters(const MetaSaveData* record) {
  MetaContext& meta = contexts.meta();
  // Restored before the tests below, so a booster from the record keeps its state and just the
  // absent ones are made, ready and with 0.
  if (record != nullptr) Restore("boosters", record->boosters);
  if (!meta.hasSeedRain()) meta.SetSeedRain(0, BoosterState::READY)->isBooster(true);
  if (!meta.hasGiantBooster()) meta.SetGiantBooster(0, BoosterState::READY)->isBooster(true);
  if (!meta.hasDoubleSeed()) meta.SetDoubleSeed(0, BoosterState::READY)->isBooster(true);
}

// Follows the pattern of the currencies: the stored producers come back first and lose those
// without a producer configuration, then each configured producer without an entity is made at
// level 1 with nothing in production.
void PlayerDataLoader::InitializeProducers(const MetaSaveData* record) {
  MetaContext& meta = contexts.meta();
  if (record != nullptr)
    for (MetaEntity* producer : RestoreMeta("producers", record->producers))
      ConfigOrDestroy(*producer, producer->hasUniqueId() ? producer->uniqueId().id : std::string(), "producer",
                      &ConfigEntity::hasProducerConfig);
  for (const ConfigEntity* config : ConfigsWith(ConfigMatcher::ProducerConfig())) {
    const std::string& id = config->uniqueId().id;
    // Keeps a restored producer's level and slots from being replaced by the starting ones.
    if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr) continue;
    MetaEntity* producer = meta.CreateEntity();
    producer->isProducer(true);
    producer->AddUniqueId(id);
    producer->AddLevel(1);
    producer->AddProduce({});
    producer->AddReadyProducts({});
    producer->AddPurchasedSlots(config->producerConfig().initialPurchasedSlots);
  }
  if (record != nullptr) Restore("prodBoosterNPC", record->prodBoosterNPC);
}

void PlayerDataLoader::InitializeInGameEventTriggers() {
  MetaContext& meta = contexts.meta();
  const DateTime now = UtcNow();
  for (const ConfigEntity* config : ConfigsWith(ConfigMatcher::InGameEventConfig())) {
    const std::string& id = config->uniqueId().id;
    const auto& unlock = config->inGameEventConfig().unlockFunc;
    // An event that has its entity already needs no trigger, and one without an unlock script
    // cannot get one.
    if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr || !unlock) continue;
    if (config->hasLiveInGameEventConfig()) {
      const LiveInGameEventConfigComponent& live = config->liveInGameEventConfig();
      // A live event that starts at 12:00 and lasts 3600 seconds is skipped after 13:00; at 13:00
      // exactly it still gets its trigger. One that has not started yet is not skipped.
      if (now > live.startDate.AddSeconds(live.duration)) continue;
    }
    MetaEntity* trigger = MetaEntityOf(RunScript(*unlock, nullptr, "unlock", id));
    if (trigger == nullptr) {
      Dbg::LogWarning("The unlock script of " + id + " made no trigger; the event is skipped");
      continue;
    }
    // The event's id goes into the trigger's own component and is not added as its unique id, so
    // the lookup above is about the event itself.
    trigger->AddInGameEventTrigger(id);
    Dbg::Log("Event trigger created " + id);
  }
}

// Works as the event triggers do, without an end date to test: a fund that exists or has no
// trigger script is passed over, and a script that fails costs its own fund alone.
void PlayerDataLoader::InitializeFundTriggers() {
  MetaContext& meta = contexts.meta();
  for (const ConfigEntity* config : ConfigsWith(ConfigMatcher::FundConfig())) {
    const std::string& id = config->uniqueId().id;
    const auto& trigger = config->fundConfig().triggerFunction;
    if (ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr || !trigger) continue;
    MetaEntity* made = MetaEntityOf(RunScript(*trigger, nullptr, "fund trigger", id));
    if (made == nullptr) {
      Dbg::LogWarning("The trigger script of " + id + " made no trigger; the fund is skipped");
      continue;
    }
    made->AddFundTrigger(id);
  }
}

void PlayerDataLoader::InitializeSkins() {
  MetaContext& meta = contexts.meta();
  for (const ConfigEntity* config : ConfigsWith(ConfigMatcher::DefaultSkin())) {
    const std::string& id = config->uniqueId().id;
    // Looked up by configuration id, so any item of that skin the player owns keeps a second one
    // from being made.
    if (!config->defaultSkin().create || ContextsExtensions::GetEntitiesWithConfigId(meta, id).size() > 0) continue;
    MetaEntity* item = nullptr;
    try {
      item = ItemExtensions::CreateItem(meta, id, ItemRarity::Common, true);
    } catch (const std::exception& e) {
      Dbg::LogError("The default skin " + id + " was not created: " + e.what());
      // There is no item to equip after a failure, so the loop goes on with the next skin.
      continue;
    }
    // The slot's type is read from the item configuration, so a skin without one is created but
    // not equipped.
    if (!config->defaultSkin().equip || !config->hasItemConfig()) continue;
    const std::string& type = config->itemConfig().type;
    // What the player already wears of this type stays on; the default skin is equipped when
    // nothing is.
    if (ContextsExtensions::GetEntityWithEquippedItem(meta, type, 0, true) == nullptr) item->AddEquippedItem(type, 0);
  }
}
