#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "framework/utils/OrderedMap.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"

// The save records. Component maps and lists stay JSON values, so the
// migrations can edit them before any entity is built; plain fields are
// typed. Each record is stored as one JSON object, a member per field in
// declaration order.

struct GameSaveData {
  std::string appVersion;  // the build that wrote it; migrations compare it
  DateTime date;           // universal time of the save
};

struct BoardSaveData : GameSaveData {
  Json objects;
  Json activeOrders;
  Json collectables;
  Json products;
  Json sessionMetrics;
  OrderedMap<std::string, int32_t> warehouse;
  Json butterflyEvent;
  Json buildingUnlocking;
  Json plants;
  Json massSale;       // older records only
  Json massSaleDeals;  // older records only
  Json goldenBush;
  Json buildings;  // older records only
  Json crates;
  Json heroBot;
  Json doubleOrderGoldBooster;
  Json droneCooldown;
  Json landCrateTimer;
  Json boosters;  // never written
  Json dolphin;
  Json worldSpawnBoost;
  Json magicianSpawner;
  Json magician;
};

struct MapSaveData : GameSaveData {
  Json buildings;
  Json chests;
  Json chestTimer;
};

struct MetaSaveData : GameSaveData {
  Json currencies;
  Json boosters;
  Json items;
  Json taskSets;
  Json tasks;
  Json inGameEvents;
  Json producers;
  Json funds;
  Json chainOffers;
  Json goldenTV;
  Json dailyReward;
  Json fortuneWheel;
  std::optional<StatsData> statsData;
  int32_t playerLevel = 0;
  int32_t lastUnlockedHeroSkillIndex = -1;
  int32_t currentLevel = 0;
  int32_t completedOrder = 0;
  Json shopData;
  bool hasBoostedSpawnTime = false;  // obsolete
  Json boostedSpawnTime;
  Json growthSpeedBooster;
  bool isMultiOrderUnlocked = false;
  bool isHeroBotBoosterPurchased = false;
  DateTime airdropEventStartDate;
  AirdropState airdropLastState{};
  AirdropState airdropCurrentState{};
  std::optional<DateTime> airdropStartTime;
  std::optional<DateTime> airdropEndTime;
  int32_t airdropSeed = 0;
  std::optional<OrderedMap<int32_t, AirdropRewardCounter>> airdropRewardCounters;
  Json dailyLiveEvent;
  OrderedMap<std::string, int32_t> warehouse;  // older records; migrations move these into the world record
  Json butterflyEvent;
  Json buildingUnlocking;
  Json plants;
  Json itemPresets;
  Json islandPasses;
  Json prodBoosterNPC;
  Json bazaar;
  Json premiumLand;
  Json premiumSea;
  Json pirateOffer;
  bool isDroneBoostPurchased = false;
  Json balloon;  // never written
  Json segment;
  Json dungeonProgression;
  Json mapProgression;
  Json featureUnlock;
  Json goldenBushBoost;
  Json seaCrateBuilding;
};

struct RenovationSaveData : GameSaveData {
  bool isCompleted = false;
  std::vector<std::string> unlockables;
  std::vector<std::string> unlockeds;
};

struct RoadBoardSaveData : GameSaveData {
  Json board;
  Json tiles;
  Json hero;
};

// A record as its stored JSON object, and back. Reading throws
// JsonReadError naming the field that does not fit; missing fields keep
// their defaults.
Json ToJson(const BoardSaveData& record);
Json ToJson(const MapSaveData& record);
Json ToJson(const MetaSaveData& record);
Json ToJson(const RenovationSaveData& record);
Json ToJson(const RoadBoardSaveData& record);
void FromJson(const Json& json, BoardSaveData& record);
void FromJson(const Json& json, MapSaveData& record);
void FromJson(const Json& json, MetaSaveData& record);
void FromJson(const Json& json, RenovationSaveData& record);
void FromJson(const Json& json, RoadBoardSaveData& record);

// A member of a stored record that did not read, and why.
struct UnreadField {
  std::string field;
  std::string reason;
};
// As FromJson, but field by field: a member that does not read keeps its
// default and is noted in `unread`; only a value that is no object throws.
void FromJsonByField(const Json& json, BoardSaveData& record, std::vector<UnreadField>& unread);
void FromJsonByField(const Json& json, MetaSaveData& record, std::vector<UnreadField>& unread);

// The component-map field of that name; null when the record has none.
Json* JsonField(BoardSaveData& record, std::string_view name);
Json* JsonField(MapSaveData& record, std::string_view name);
Json* JsonField(MetaSaveData& record, std::string_view name);
Json* JsonField(RoadBoardSaveData& record, std::string_view name);
