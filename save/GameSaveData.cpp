/*
 * Converts the save records to and from JSON, using one list of fields per record. Each Visit
 * function passes the stored name and the member of every listed field to a callback, and the
 * generic helpers supply callbacks that write, read, read with fallbacks, or look a field up by
 * name. The public overloads at the end just pair a record type with its visitor. A field added to
 * a struct must also be added to its visitor, or it is neither saved nor loaded.
 */
#include "save/GameSaveData.h"

#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ecs/support/JsonCodec.h"

namespace {

// One list of a record's fields serves both directions.
template <class R, class V>
void VisitBase(R& r, V&& v) {
  // The strings are the names in stored data. Changing one leaves the value in existing records
  // unread, while renaming only the C++ member does not affect them.
  v("appVersion", r.appVersion);
  v("date", r.date);
}

// R is deduced as const when writing and as non-const when reading, which lets one body do both.
// The callback is called many times, so it is passed on to VisitBase as an lvalue and never
// forwarded.
template <class R, class V>
void VisitBoardSaveData(R& r, V&& v) {
  VisitBase(r, v);
  v("objects", r.objects);
  v("activeOrders", r.activeOrders);
  v("collectables", r.collectables);
  v("products", r.products);
  v("sessionMetrics", r.sessionMetrics);
  v("warehouse", r.warehouse);
  v("butterflyEvent", r.butterflyEvent);
  v("buildingUnlocking", r.buildingUnlocking);
  v("plants", r.plants);
  v("massSale", r.massSale);
  v("massSaleDeals", r.massSaleDeals);
  v("goldenBush", r.goldenBush);
  v("buildings", r.buildings);
  v("crates", r.crates);
  v("heroBot", r.heroBot);
  v("doubleOrderGoldBooster", r.doubleOrderGoldBooster);
  v("droneCooldown", r.droneCooldown);
  v("landCrateTimer", r.landCrateTimer);
  v("boosters", r.boosters);
  v("dolphin", r.dolphin);
  v("worldSpawnBoost", r.worldSpawnBoost);
  v("magicianSpawner", r.magicianSpawner);
  v("magician", r.magician);
}

template <class R, class V>
void VisitMapSaveData(R& r, V&& v) {
  VisitBase(r, v);
  v("buildings", r.buildings);
  v("chests", r.chests);
  v("chestTimer", r.chestTimer);
}

// The members differ in type: JSON values, integers, flags, dates, optionals and maps. The
// callbacks therefore take `auto&` and are compiled once for each member type.
template <class R, class V>
void VisitMetaSaveData(R& r, V&& v) {
  VisitBase(r, v);
  v("currencies", r.currencies);
  v("boosters", r.boosters);
  v("items", r.items);
  v("taskSets", r.taskSets);
  v("tasks", r.tasks);
  v("inGameEvents", r.inGameEvents);
  v("producers", r.producers);
  v("funds", r.funds);
  v("chainOffers", r.chainOffers);
  v("goldenTV", r.goldenTV);
  v("dailyReward", r.dailyReward);
  v("fortuneWheel", r.fortuneWheel);
  v("statsData", r.statsData);
  v("playerLevel", r.playerLevel);
  v("lastUnlockedHeroSkillIndex", r.lastUnlockedHeroSkillIndex);
  v("currentLevel", r.currentLevel);
  v("completedOrder", r.completedOrder);
  v("shopData", r.shopData);
  v("hasBoostedSpawnTime", r.hasBoostedSpawnTime);
  v("boostedSpawnTime", r.boostedSpawnTime);
  v("growthSpeedBooster", r.growthSpeedBooster);
  v("isMultiOrderUnlocked", r.isMultiOrderUnlocked);
  v("isHeroBotBoosterPurchased", r.isHeroBotBoosterPurchased);
  v("airdropEventStartDate", r.airdropEventStartDate);
  v("airdropLastState", r.airdropLastState);
  v("airdropCurrentState", r.airdropCurrentState);
  v("airdropStartTime", r.airdropStartTime);
  v("airdropEndTime", r.airdropEndTime);
  v("airdropSeed", r.airdropSeed);
  v("airdropRewardCounters", r.airdropRewardCounters);
  v("dailyLiveEvent", r.dailyLiveEvent);
  v("warehouse", r.warehouse);
  v("butterflyEvent", r.butterflyEvent);
  v("buildingUnlocking", r.buildingUnlocking);
  v("plants", r.plants);
  v("itemPresets", r.itemPresets);
  v("islandPasses", r.islandPasses);
  v("prodBoosterNPC", r.prodBoosterNPC);
  v("bazaar", r.bazaar);
  v("premiumLand", r.premiumLand);
  v("premiumSea", r.premiumSea);
  v("pirateOffer", r.pirateOffer);
  v("isDroneBoostPurchased", r.isDroneBoostPurchased);
  v("balloon", r.balloon);
  v("segment", r.segment);
  v("dungeonProgression", r.dungeonProgression);
  v("mapProgression", r.mapProgression);
  v("featureUnlock", r.featureUnlock);
  v("goldenBushBoost", r.goldenBushBoost);
  v("seaCrateBuilding", r.seaCrateBuilding);
}

// None of these members is a Json value, so a lookup by name could find nothing; this record has
// no JsonField overload.
template <class R, class V>
void VisitRenovationSaveData(R& r, V&& v) {
  VisitBase(r, v);
  v("isCompleted", r.isCompleted);
  v("unlockables", r.unlockables);
  v("unlockeds", r.unlockeds);
}

template <class R, class V>
void VisitRoadBoardSaveData(R& r, V&& v) {
  VisitBase(r, v);
  v("board", r.board);
  v("tiles", r.tiles);
  v("hero", r.hero);
}

// Every visited field gets a member, even when it still holds its default, so the output shows the
// complete record.
template <class R, class Visit>
Json Write(const R& record, Visit visit) {
  Json out = Json::object();
  visit(record, [&](const char* name, const auto& field) { out[name] = JsonWrite(field); });
  return out;
}

// Fills the record in place, in visiting order. When a field throws, those before it already hold
// loaded values and those after it are untouched. JSON members that the visitor does not name are
// ignored.
template <class R, class Visit>
void Read(const Json& json, R& record, Visit visit) {
  JsonRequireObject(json, "save record");
  visit(record, [&](const char* name, auto& field) { JsonReadMember(json, name, field); });
}

template <class R, class Visit>
void ReadByField(const Json& json, R& record, Visit visit, std::vector<UnreadField>& unread) {
  // Stands outside the try below, so a value that is no object throws instead of being noted as an
  // unread field.
  JsonRequireObject(json, "save record");
  visit(record, [&](const char* name, auto& field) {
    try {
      JsonReadMember(json, name, field);
    } catch (const std::exception& e) {
      // Noted first, then reset: the failed read may have changed the field part of the way.
      unread.push_back({name, e.what()});
      // The default, from a fresh record: only this slow path pays for one.
      R fresh{};
      // Walks a default record to find the same field. The type test happens at compile time,
      // because the lambda is instantiated for every pair of field types and many cannot be
      // assigned to each other. The name test then picks among fields of equal type: a failed
      // lastUnlockedHeroSkillIndex returns to -1, not to the 0 of playerLevel. Comparing through
      // string_view compares the text, not the pointers.
      visit(fresh, [&](const char* freshName, auto& freshField) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(freshField)>, std::remove_cvref_t<decltype(field)>>)
          if (std::string_view(freshName) == name) field = std::move(freshField);
      });
    }
  });
}

// Returns a pointer into the record itself, so edits through it change the record, and it is valid
// only as long as the record lives. A typed field gives null just as an unknown name does.
template <class R, class Visit>
Json* FindJsonField(R& record, std::string_view wanted, Visit visit) {
  Json* found = nullptr;
  visit(record, [&](const char* name, auto& field) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, Json>)
      if (wanted == name) found = &field;
  });
  return found;
}

}  // namespace

Json ToJson(const BoardSaveData& record) {
  // A function template cannot be passed as an argument, so a generic lambda wraps the visitor.
  // Taking the record as `const auto&` keeps writing from changing it.
  return Write(record, [](const auto& r, auto&& v) { VisitBoardSaveData(r, v); });
}

void FromJson(const Json& json, BoardSaveData& record) {
  Read(json, record, [](auto& r, auto&& v) { VisitBoardSaveData(r, v); });
}

// The caller's list is appended to, not cleared, so one list can gather the unread fields of
// several records.
void FromJsonByField(const Json& json, BoardSaveData& record, std::vector<UnreadField>& unread) {
  ReadByField(
      json, record, [](auto& r, auto&& v) { VisitBoardSaveData(r, v); }, unread);
}

Json ToJson(const MapSaveData& record) {
  return Write(record, [](const auto& r, auto&& v) { VisitMapSaveData(r, v); });
}

void FromJson(const Json& json, MapSaveData& record) {
  Read(json, record, [](auto& r, auto&& v) { VisitMapSaveData(r, v); });
}

Json ToJson(const MetaSaveData& record) {
  return Write(record, [](const auto& r, auto&& v) { VisitMetaSaveData(r, v); });
}

void FromJson(const Json& json, MetaSaveData& record) {
  Read(json, record, [](auto& r, auto&& v) { VisitMetaSaveData(r, v); });
}

void FromJsonByField(const Json& json, MetaSaveData& record, std::vector<UnreadField>& unread) {
  ReadByField(
      json, record, [](auto& r, auto&& v) { VisitMetaSaveData(r, v); }, unread);
}

Json ToJson(const RenovationSaveData& record) {
  return Write(record, [](const auto& r, auto&& v) { VisitRenovationSaveData(r, v); });
}

void FromJson(const Json& json, RenovationSaveData& record) {
  Read(json, record, [](auto& r, auto&& v) { VisitRenovationSaveData(r, v); });
}

Json ToJson(const RoadBoardSaveData& record) {
  return Write(record, [](const auto& r, auto&& v) { VisitRoadBoardSaveData(r, v); });
}

void FromJson(const Json& json, RoadBoardSaveData& record) {
  Read(json, record, [](auto& r, auto&& v) { VisitRoadBoardSaveData(r, v); });
}
// For example "objects" is found, but "warehouse" gives null because it is a typed map here.
Json* JsonField(BoardSaveData& record, std::string_view name) {
  return FindJsonField(record, name, [](auto& r, auto&& v) { VisitBoardSaveData(r, v); });
}

Json* JsonField(MapSaveData& record, std::string_view name) {
  return FindJsonField(record, name, [](auto& r, auto&& v) { VisitMapSaveData(r, v); });
}

// "currencies" is found, while "playerLevel" and "statsData" are typed and give null.
Json* JsonField(MetaSaveData& record, std::string_view name) {
  return FindJsonField(record, name, [](auto& r, auto&& v) { VisitMetaSaveData(r, v); });
}

// Finds "board", "tiles" and "hero"; the inherited "appVersion" and "date" give null.
Json* JsonField(RoadBoardSaveData& record, std::string_view name) {
  return FindJsonField(record, name, [](auto& r, auto&& v) { VisitRoadBoardSaveData(r, v); });
}
