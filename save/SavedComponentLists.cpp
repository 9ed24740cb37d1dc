/*
 * Tells, in two constant tables, which components the save records hold. A group row ties a record
 * field to a list of component names, the context its entities live in and a list or map shape;
 * some rows add a source naming the component that picks the entities. The second table names the
 * fields that hold plain values. SaveService walks the group rows to fill its records, and the
 * lookups at the end search the same rows by record and field. Component names are plain text, so
 * the compiler catches no misspelling here.
 */
#include "save/SavedComponentLists.h"

#include <array>

namespace {

using Names = std::string_view;

// Player record.
constexpr Names kCurrencies[] = {"Currency",         "CurrencyRecharge", "UniqueId",          "ExtraEnergyRecharge",
                                 "InfiniteCurrency", "EnergyAdChance",   "ExtraRechargeLimit"};
constexpr Names kBoosters[] = {"Booster", "SeedRain", "DoubleSeed", "GiantBooster"};
// A subset of kBoosters without Booster itself, passed as the last value of the "boosters" row. A
// name added here belongs in kBoosters too.
constexpr Names uBoosters[] = {"SeedRain", "DoubleSeed", "GiantBooster"};
// UniqueId and ConfigId recur in many lists, so they cannot tell an item from anything else; the
// Item source does that.
constexpr Names kItems[] = {"Item", "UniqueId", "ConfigId", "EquippedItem", "NewItem", "ItemUpgradableNotification"};
constexpr Names kTaskSets[] = {"TaskSet", "UniqueId", "TaskProgression"};
// One list serves all the kinds of task. An entity need not carry every name, but a new kind of
// task has to be added here to be part of the "tasks" field. This is the only group drawn from the
// quest context.
constexpr Names kTasks[] = {"Task",
                            "ConfigId",
                            "ChainedTask",
                            "TaskSetTask",
                            "TaskCompleted",
                            "ActivateSeedRainTask",
                            "CollectMaterialTask",
                            "CollectUniqueItemTask",
                            "CompleteEventStagesTask",
                            "CompleteOrdersTask",
                            "EarnCurrencyTask",
                            "HarvestMaterialTask",
                            "LevelUpTask",
                            "LoginTask",
                            "OpenGameTask",
                            "ReachLevelTask",
                            "SpendCurrencyTask",
                            "UpgradeItemTask",
                            "UpgradeItemTypeToLevelTask",
                            "UpgradeMaterialTask",
                            "ReachDungeonLevelTask"};
// UniqueId stands first here without harm, because the row names InGameEvent as its source. In a
// map row without a source the first name would choose the entity.
constexpr Names kInGameEvents[] = {"UniqueId",           "InGameEvent",          "TimedInGameEvent",
                                   "InGameEventMetrics", "LiveInGameEvent",      "RotatingInGameEvent",
                                   "CollectEvent",       "CollectEventRecharge", "InGameEventStatus",
                                   "MiniGameEvent",      "RewardProgression",    "DungeonEventProgression",
                                   "TreasureMineEvent",  "PlinkoEvent",          "DarkestDungeonEvent"};
// Level and UniqueId are shared with funds and plants, which live in the same context, so the
// Producer source keeps the three apart.
constexpr Names kProducers[] = {"Producer", "PurchasedSlots", "Produce", "ReadyProducts",
                                "Level",    "Established",    "UniqueId"};
constexpr Names kFunds[] = {"Fund", "Level", "UniqueId", "OrderFund", "SeasonPass"};
constexpr Names kChainOffers[] = {"ChainOffers", "UniqueId"};
// GoldenTV must stay first: its map row has no source, so the first name finds the entity, and
// GoldenTVTimer is taken from that same entity.
constexpr Names kGoldenTV[] = {"GoldenTV", "GoldenTVTimer"};
constexpr Names kDailyReward[] = {"DailyReward"};
constexpr Names kFortuneWheel[] = {"FortuneWheel"};
constexpr Names kBoostedSpawnTime[] = {"BoostedSpawnTime"};
constexpr Names kGrowthSpeedBooster[] = {"GrowthSpeedBooster"};
constexpr Names kDailyLiveEvent[] = {"DailyLiveInGameEvent"};
constexpr Names kItemPresets[] = {"ItemPreset", "EquippedItemPreset"};
// As with the boosters, a subset of the list above it without the component that serves as the
// source.
constexpr Names uItemPresets[] = {"EquippedItemPreset"};
constexpr Names kIslandPasses[] = {"IslandPass", "UniqueId", "AdFree"};
// Part of the player record although its entity lives in the game context; which record a group
// goes to and where its entity lives are chosen separately in each row.
constexpr Names kProdBoosterNpc[] = {"ProductionBoosterNPC"};
constexpr Names kBazaar[] = {"BazaarMapBuilding"};
constexpr Names kPremiumLand[] = {"PremiumLand"};
constexpr Names kPremiumSea[] = {"PremiumSea"};
// Used twice in its row, as the components and as the source, so a name added here also widens
// what picks the entities.
constexpr Names kPirateOffer[] = {"PirateOffer", "PirateOfferGenerator"};
constexpr Names kSegment[] = {"SegmentedUser"};
// The first name finds the entity, so DungeonTicket is looked for on the entity that holds
// DungeonProgression.
constexpr Names kDungeonProgression[] = {"DungeonProgression", "DungeonTicket"};
constexpr Names kMapProgression[] = {"MapProgression"};
constexpr Names kFeatureUnlock[] = {"MetaFeatureUnlock"};
constexpr Names kGoldenBushBoost[] = {"GoldenBushes"};
constexpr Names kSeaCrateBuilding[] = {"SeaCrateBuilding", "SeaCrateBuildingBoost"};
// The field of this group is "shopData.shopProducts". The dot marks it as part of the shop's own
// record, and SaveService leaves such rows to ShopData.
constexpr Names kShopProducts[] = {"ShopProduct",           "UniqueId",        "TimedShopProduct",
                                   "RefreshingShopProduct", "RewardedCounter", "RewardedRefreshTime",
                                   "FreePurchaseCounter",   "RotatingOffer"};
// Also a dotted field, "shopData.dailyShop", and a list apart from the shop products, with
// DailyShopProduct as its source.
constexpr Names kDailyShop[] = {"DailyShopProduct", "DailyShopProductPurchased"};
constexpr Names kDailyIapOffer[] = {"DailyIAPOffers"};

// World record.
constexpr Names kObjects[] = {"ConfigId", "UniqueId",    "PlantProducing", "Position",      "GoldenSeed",
                              "Health",   "MergedPlant", "MergePlant",     "CurrencyPlant", "PlantReadyToCollect"};
// The source of this group, CustomerOrder, is not among the names: it picks the entities without
// being listed as a component to keep.
constexpr Names kActiveOrders[] = {"UniqueId", "RichTrader", "PlantOrder", "ProductOrder", "BlockerOrder", "Order"};
constexpr Names kCollectables[] = {"Collectable", "Gold", "Butterfly", "Prefab", "Position"};
// Prefab and Position also stand in kCollectables, so only the sources, Collectable and
// CollectibleProduct, separate the two lists.
constexpr Names kProducts[] = {"CollectibleProduct", "CollectEventPiece", "Prefab", "Position"};
constexpr Names kSessionMetrics[] = {"LevelSession"};
// A world record group whose entities live in the meta context, like the building unlocking and
// the plants below.
constexpr Names kButterflyEvent[] = {"ButterflyEvent", "Piece", "UniqueId", "ButterflyEventStats", "Level"};
constexpr Names kBuildingUnlocking[] = {"BuildingUnlockProgression"};
// These are the meta context's plants. The "objects" field uses the same Plant source in the game
// context and keeps another set of components.
constexpr Names kPlants[] = {"Plant", "UniqueId", "Level", "Locked"};
constexpr Names kGoldenBush[] = {"GoldenBushTimer"};
constexpr Names kCrates[] = {"UniqueId", "Position", "SeaCrate", "LandCrate", "PremiumSeaCrate"};
// The three crate kinds from kCrates, without UniqueId and Position: other entities carry those
// two as well, so as sources they would not single out crates.
constexpr Names kCrateSources[] = {"SeaCrate", "LandCrate", "PremiumSeaCrate"};
constexpr Names kHeroBot[] = {"HeroBotActivated"};
// The record knows this group as "doubleOrderGoldBooster". Stored data is tied to the field name
// in the row, so renaming this array changes nothing, while renaming the field would.
constexpr Names kOrderGoldBooster[] = {"OrderGoldBooster"};
constexpr Names kDroneCooldown[] = {"DroneNPCCooldown"};
constexpr Names kLandCrateTimer[] = {"LandCrateTimer"};
constexpr Names kDolphin[] = {"Dolphin"};
constexpr Names kWorldSpawnBoost[] = {"WorldSpawnTimeBooster"};
constexpr Names kMagicianSpawner[] = {"MagicianSpawner"};
// Shared by two rows, "magician" as a map and "chests" as a list. Both need a source, since a
// position alone says nothing about whose it is; a name added here would reach both.
constexpr Names kPosition[] = {"Position"};

// Map record.
constexpr Names kMapBuildings[] = {"UniqueId", "ConfigId", "MapBuildingInProgress", "MapBuildingReady",
                                   "MapBuildingBuilt"};
// Kept apart from "chests": the timer is a map found by its own component, while the chests are a
// list that keeps positions only.
constexpr Names kDiamondChestTimer[] = {"DiamondChestTimer"};

// Road-board record.
constexpr Names kRoadBoard[] = {"RoadBoard"};
constexpr Names kRoadBoardTiles[] = {"RoadBoardTile", "RoadBoardSkellySkipped"};
// RoadBoardHero leads because the "hero" row has no source; the other two names describe the same
// entity.
constexpr Names kRoadBoardHero[] = {"RoadBoardHero", "MoveRoadBoardHero", "RoadBoardReachedStart"};

// Sources named once: the group of one component.
constexpr Names sCurrency[] = {"Currency"};
constexpr Names sBooster[] = {"Booster"};
constexpr Names sItem[] = {"Item"};
constexpr Names sTaskSet[] = {"TaskSet"};
constexpr Names sTask[] = {"Task"};
constexpr Names sInGameEvent[] = {"InGameEvent"};
constexpr Names sProducer[] = {"Producer"};
constexpr Names sFund[] = {"Fund"};
constexpr Names sChainOffers[] = {"ChainOffers"};
constexpr Names sItemPreset[] = {"ItemPreset"};
constexpr Names sIslandPass[] = {"IslandPass"};
constexpr Names sShopProduct[] = {"ShopProduct"};
constexpr Names sDailyShopProduct[] = {"DailyShopProduct"};
// Serves two rows; the context in the row decides whether it finds plants of the game or of the
// meta context.
constexpr Names sPlant[] = {"Plant"};
constexpr Names sCustomerOrder[] = {"CustomerOrder"};
constexpr Names sCollectable[] = {"Collectable"};
constexpr Names sCollectibleProduct[] = {"CollectibleProduct"};
constexpr Names sLevelSession[] = {"LevelSession"};
constexpr Names sButterflyEvent[] = {"ButterflyEvent"};
// The only source given to a map row. Without it the first listed name, Position, would be used to
// find the magician.
constexpr Names sMagician[] = {"Magician"};
constexpr Names sMapBuilding[] = {"MapBuilding"};
// Picks the chests, though DiamondChest itself is not in the list kept for them.
constexpr Names sDiamondChest[] = {"DiamondChest"};
constexpr Names sRoadBoardTile[] = {"RoadBoardTile"};

// Short names keep each table row on one line. SaveMeta writes the rows marked P, SaveWorld those
// marked W, SaveMap those marked M and SaveRoadBoard those marked R.
constexpr SavedRecord P = SavedRecord::Player;
constexpr SavedRecord W = SavedRecord::World;
constexpr SavedRecord M = SavedRecord::Map;
constexpr SavedRecord R = SavedRecord::RoadBoard;
constexpr SavedContext Game = SavedContext::Game;
constexpr SavedContext Meta = SavedContext::Meta;
// Config has no short name; the one value row that needs it, the airdrop start date, spells it
// out.
constexpr SavedContext Quest = SavedContext::Quest;
// Every list row states its source, since it gathers a whole group of entities; a map row stands
// for one entity and mostly needs none.
constexpr SavedShape List = SavedShape::List;
constexpr SavedShape Map = SavedShape::Map;

// A map field's entity is the one holding its first listed component,
// unless a source says otherwise. Record fields in declaration order.
constexpr std::array kGroups = {
    SavedGroup{P, "currencies", kCurrencies, Meta, List, sCurrency},
    SavedGroup{P, "boosters", kBoosters, Meta, List, sBooster, uBoosters},
    SavedGroup{P, "items", kItems, Meta, List, sItem},
    SavedGroup{P, "taskSets", kTaskSets, Meta, List, sTaskSet},
    SavedGroup{P, "tasks", kTasks, Quest, List, sTask},
    SavedGroup{P, "inGameEvents", kInGameEvents, Meta, List, sInGameEvent},
    SavedGroup{P, "producers", kProducers, Meta, List, sProducer},
    SavedGroup{P, "funds", kFunds, Meta, List, sFund},
    SavedGroup{P, "chainOffers", kChainOffers, Meta, List, sChainOffers},
    SavedGroup{P, "goldenTV", kGoldenTV, Meta, Map},
    SavedGroup{P, "dailyReward", kDailyReward, Meta, Map},
    SavedGroup{P, "fortuneWheel", kFortuneWheel, Meta, Map},
    SavedGroup{P, "shopData.shopProducts", kShopProducts, Meta, List, sShopProduct},
    SavedGroup{P, "shopData.dailyShop", kDailyShop, Meta, List, sDailyShopProduct},
    SavedGroup{P, "shopData.dailyIapOffer", kDailyIapOffer, Meta, Map},
    SavedGroup{P, "boostedSpawnTime", kBoostedSpawnTime, Meta, Map},
    SavedGroup{P, "growthSpeedBooster", kGrowthSpeedBooster, Meta, Map},
    SavedGroup{P, "dailyLiveEvent", kDailyLiveEvent, Meta, Map},
    SavedGroup{P, "itemPresets", kItemPresets, Meta, List, sItemPreset, uItemPresets},
    SavedGroup{P, "islandPasses", kIslandPasses, Meta, List, sIslandPass},
    SavedGroup{P, "prodBoosterNPC", kProdBoosterNpc, Game, Map},
    SavedGroup{P, "bazaar", kBazaar, Meta, Map},
    SavedGroup{P, "premiumLand", kPremiumLand, Meta, Map},
    SavedGroup{P, "premiumSea", kPremiumSea, Meta, Map},
    SavedGroup{P, "pirateOffer", kPirateOffer, Meta, List, kPirateOffer},
    SavedGroup{P, "segment", kSegment, Meta, Map},
    SavedGroup{P, "dungeonProgression", kDungeonProgression, Meta, Map},
    SavedGroup{P, "mapProgression", kMapProgression, Meta, Map},
    SavedGroup{P, "featureUnlock", kFeatureUnlock, Meta, Map},
    SavedGroup{P, "goldenBushBoost", kGoldenBushBoost, Meta, Map},
    SavedGroup{P, "seaCrateBuilding", kSeaCrateBuilding, Meta, Map},

    SavedGroup{W, "objects", kObjects, Game, List, sPlant},
    SavedGroup{W, "activeOrders", kActiveOrders, Game, List, sCustomerOrder},
    SavedGroup{W, "collectables", kCollectables, Game, List, sCollectable},
    SavedGroup{W, "products", kProducts, Game, List, sCollectibleProduct},
    SavedGroup{W, "sessionMetrics", kSessionMetrics, Game, List, sLevelSession},
    SavedGroup{W, "butterflyEvent", kButterflyEvent, Meta, List, sButterflyEvent},
    SavedGroup{W, "buildingUnlocking", kBuildingUnlocking, Meta, Map},
    SavedGroup{W, "plants", kPlants, Meta, List, sPlant},
    SavedGroup{W, "goldenBush", kGoldenBush, Game, Map},
    SavedGroup{W, "crates", kCrates, Game, List, kCrateSources},
    SavedGroup{W, "heroBot", kHeroBot, Game, Map},
    SavedGroup{W, "doubleOrderGoldBooster", kOrderGoldBooster, Game, Map},
    SavedGroup{W, "droneCooldown", kDroneCooldown, Game, Map},
    SavedGroup{W, "landCrateTimer", kLandCrateTimer, Game, Map},
    SavedGroup{W, "dolphin", kDolphin, Game, Map},
    SavedGroup{W, "worldSpawnBoost", kWorldSpawnBoost, Game, Map},
    SavedGroup{W, "magicianSpawner", kMagicianSpawner, Game, Map},
    SavedGroup{W, "magician", kPosition, Game, Map, sMagician},

    SavedGroup{M, "buildings", kMapBuildings, Game, List, sMapBuilding},
    SavedGroup{M, "chests", kPosition, Game, List, sDiamondChest},
    SavedGroup{M, "chestTimer", kDiamondChestTimer, Game, Map},

    SavedGroup{R, "board", kRoadBoard, Game, Map},
    SavedGroup{R, "tiles", kRoadBoardTiles, Game, List, sRoadBoardTile},
    SavedGroup{R, "hero", kRoadBoardHero, Game, Map},
};

// Components whose values the records keep as plain fields, not as maps.
constexpr std::array kValueFields = {
    SavedValueField{P, "statsData", "Stats"},
    SavedValueField{P, "playerLevel", "PlayerLevel"},
    SavedValueField{P, "lastUnlockedHeroSkillIndex", "HeroUpgrades"},
    SavedValueField{P, "currentLevel", "CurrentLevel"},
    SavedValueField{P, "completedOrder", "CompletedOrder"},
    SavedValueField{P, "shopData.products", "PurchasedProducts"},
    SavedValueField{P, "shopData.expiredProducts", "PurchasedProducts"},
    SavedValueField{P, "isMultiOrderUnlocked", "MultiOrderUnlocked"},
    SavedValueField{P, "isHeroBotBoosterPurchased", "HeroBotBoostPurchased"},
    SavedValueField{P, "airdropEventStartDate", "AirdropConfig", SavedContext::Config},
    SavedValueField{P, "airdropLastState", "AirdropTimer"},
    SavedValueField{P, "airdropCurrentState", "AirdropTimer"},
    SavedValueField{P, "airdropStartTime", "AirdropTimer"},
    SavedValueField{P, "airdropEndTime", "AirdropTimer"},
    SavedValueField{P, "airdropSeed", "AirdropTimer"},
    SavedValueField{P, "airdropRewardCounters", "AirdropTimer"},
    SavedValueField{P, "isDroneBoostPurchased", "DroneBoostPurchased"},
    SavedValueField{W, "warehouse", "Warehouse"},
};

}  // namespace

// The view points into a constant table with static storage, so it stays valid for the whole run
// and needs no copy.
std::span<const SavedGroup> SavedGroups() { return kGroups; }

// A row here does not make SaveService write the field: SaveMeta, SaveWorld and ShopData fill such
// values themselves, so a new one needs its copy there as well.
std::span<const SavedValueField> SavedValueFields() { return kValueFields; }

// Both parts must match exactly. Player with "shopData.dailyShop" finds a row, while "dailyShop"
// alone or World with "tiles" gives null, and so does a plain value field such as "playerLevel".
const SavedGroup* SavedGroupOf(SavedRecord record, std::string_view field) {
  // The first match wins, so a field may appear only once per record; a second row would stay
  // hidden here, yet SaveService would still write it over the first.
  for (const SavedGroup& group : kGroups)
    if (group.record == record && group.field == field) return &group;
  return nullptr;
}

std::span<const std::string_view> SavedComponentsOf(SavedRecord record, std::string_view field) {
  const SavedGroup* group = SavedGroupOf(record, field);
  // No group in the table has an empty list, so an empty result means the field is not a group of
  // that record.
  return group ? group->components : std::span<const std::string_view>{};
}
