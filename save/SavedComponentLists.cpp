#include "save/SavedComponentLists.h"

#include <array>

namespace {

using Names = std::string_view;

// Player record groups.
constexpr Names kCurrencies[] = {"Currency",         "CurrencyRecharge", "UniqueId",          "ExtraEnergyRecharge",
                                 "InfiniteCurrency", "EnergyAdChance",   "ExtraRechargeLimit"};
constexpr Names kItems[] = {"UniqueId", "ConfigId", "Item", "EquippedItem", "NewItem", "ItemUpgradableNotification"};
constexpr Names kItemPresets[] = {"ItemPreset", "EquippedItemPreset"};
constexpr Names kTaskSets[] = {"UniqueId", "TaskSet", "TaskProgression"};
constexpr Names kDungeonProgression[] = {"DungeonProgression", "DungeonTicket"};
constexpr Names kBazaar[] = {"BazaarMapBuilding"};
constexpr Names kMapProgression[] = {"MapProgression"};
constexpr Names kMetaFeatureUnlock[] = {"MetaFeatureUnlock"};
constexpr Names kBoosters[] = {"Booster", "SeedRain", "DoubleSeed", "GiantBooster"};
constexpr Names kGoldenBushBoost[] = {"GoldenBushes"};
constexpr Names kBoostedSpawnTime[] = {"BoostedSpawnTime"};
constexpr Names kGrowthSpeedBooster[] = {"GrowthSpeedBooster"};
constexpr Names kPremiumLand[] = {"PremiumLand"};
constexpr Names kPremiumSea[] = {"PremiumSea"};
constexpr Names kSeaCrateBuilding[] = {"SeaCrateBuilding", "SeaCrateBuildingBoost"};
constexpr Names kProducers[] = {"Producer", "PurchasedSlots", "Produce", "ReadyProducts",
                                "Level",    "Established",    "UniqueId"};
constexpr Names kInGameEvents[] = {"UniqueId",           "InGameEvent",          "TimedInGameEvent",
                                   "InGameEventMetrics", "LiveInGameEvent",      "RotatingInGameEvent",
                                   "CollectEvent",       "CollectEventRecharge", "InGameEventStatus",
                                   "MiniGameEvent",      "RewardProgression",    "DungeonEventProgression",
                                   "TreasureMineEvent",  "PlinkoEvent",          "DarkestDungeonEvent"};
constexpr Names kDailyLiveEvent[] = {"DailyLiveInGameEvent"};
constexpr Names kShopProducts[] = {"ShopProduct",           "UniqueId",        "TimedShopProduct",
                                   "RefreshingShopProduct", "RewardedCounter", "RewardedRefreshTime",
                                   "FreePurchaseCounter",   "RotatingOffer"};
constexpr Names kDailyShop[] = {"DailyShopProduct", "DailyShopProductPurchased"};
constexpr Names kDailyIapOffer[] = {"DailyIAPOffers"};
constexpr Names kChainOffers[] = {"ChainOffers", "UniqueId"};
constexpr Names kPirateOffer[] = {"PirateOffer", "PirateOfferGenerator"};
constexpr Names kSegment[] = {"SegmentedUser"};
constexpr Names kIslandPasses[] = {"IslandPass", "UniqueId", "AdFree"};
constexpr Names kFunds[] = {"Fund", "Level", "UniqueId", "OrderFund", "SeasonPass"};
constexpr Names kDailyReward[] = {"DailyReward"};
constexpr Names kFortuneWheel[] = {"FortuneWheel"};
constexpr Names kGoldenTV[] = {"GoldenTV", "GoldenTVTimer"};

// World record groups.
constexpr Names kPlants[] = {"Plant", "UniqueId", "Level", "Locked"};
constexpr Names kBuildingUnlocking[] = {"BuildingUnlockProgression"};
constexpr Names kButterflyEvent[] = {"ButterflyEvent", "Piece", "UniqueId", "ButterflyEventStats", "Level"};

constexpr SavedRecord P = SavedRecord::Player;
constexpr SavedRecord W = SavedRecord::World;

// The save format fixes most field names; those of the currency, item,
// item-preset, task-set, dungeon, bazaar, map-progression and feature-unlock
// groups and of the airdrop fields are our own.
constexpr std::array kGroups = {
    SavedGroup{P, "currencies", kCurrencies},
    SavedGroup{P, "items", kItems},
    SavedGroup{P, "itemPresets", kItemPresets},
    SavedGroup{P, "taskSets", kTaskSets},
    SavedGroup{P, "dungeonProgression", kDungeonProgression},
    SavedGroup{P, "bazaar", kBazaar},
    SavedGroup{P, "mapProgression", kMapProgression},
    SavedGroup{P, "metaFeatureUnlock", kMetaFeatureUnlock},
    SavedGroup{P, "boosters", kBoosters},
    SavedGroup{P, "goldenBushBoost", kGoldenBushBoost},
    SavedGroup{P, "boostedSpawnTime", kBoostedSpawnTime},
    SavedGroup{P, "growthSpeedBooster", kGrowthSpeedBooster},
    SavedGroup{P, "premiumLand", kPremiumLand},
    SavedGroup{P, "premiumSea", kPremiumSea},
    SavedGroup{P, "seaCrateBuilding", kSeaCrateBuilding},
    SavedGroup{P, "producers", kProducers},
    SavedGroup{P, "inGameEvents", kInGameEvents},
    SavedGroup{P, "dailyLiveEvent", kDailyLiveEvent},
    SavedGroup{P, "shopData.shopProducts", kShopProducts},
    SavedGroup{P, "shopData.dailyShop", kDailyShop},
    SavedGroup{P, "shopData.dailyIapOffer", kDailyIapOffer},
    SavedGroup{P, "chainOffers", kChainOffers},
    SavedGroup{P, "pirateOffer", kPirateOffer},
    SavedGroup{P, "segment", kSegment},
    SavedGroup{P, "islandPasses", kIslandPasses},
    SavedGroup{P, "funds", kFunds},
    SavedGroup{P, "dailyReward", kDailyReward},
    SavedGroup{P, "fortuneWheel", kFortuneWheel},
    SavedGroup{P, "goldenTV", kGoldenTV},
    SavedGroup{W, "plants", kPlants},
    SavedGroup{W, "buildingUnlocking", kBuildingUnlocking},
    SavedGroup{W, "butterflyEvent", kButterflyEvent},
};

// Components whose values the records keep as plain fields, not as maps.
constexpr std::array kValueFields = {
    SavedValueField{P, "playerLevel", "PlayerLevel"},
    SavedValueField{P, "statsData", "Stats"},
    SavedValueField{P, "completedOrder", "CompletedOrder"},
    SavedValueField{P, "currentLevel", "CurrentLevel"},
    SavedValueField{P, "lastUnlockedHeroSkillIndex", "HeroUpgrades"},
    SavedValueField{P, "isDroneBoostPurchased", "DroneBoostPurchased"},
    SavedValueField{P, "isHeroBotBoosterPurchased", "HeroBotBoostPurchased"},
    SavedValueField{P, "isMultiOrderUnlocked", "MultiOrderUnlocked"},
    SavedValueField{P, "airdrop", "AirdropTimer"},  // states, times, seed and counters side by side
    SavedValueField{P, "shopData.products", "PurchasedProducts"},
    SavedValueField{P, "shopData.expiredProducts", "PurchasedProducts"},
    SavedValueField{W, "warehouse", "Warehouse"},
};

}  // namespace

std::span<const SavedGroup> SavedGroups() { return kGroups; }

std::span<const SavedValueField> SavedValueFields() { return kValueFields; }

std::span<const std::string_view> SavedComponentsOf(SavedRecord record, std::string_view field) {
  for (const SavedGroup& group : kGroups)
    if (group.record == record && group.field == field) return group.components;
  return {};
}
