/*
 * Renders entities as JSON in an order that follows their ids or content, so dumps of equal states
 * can be compared as text. MetaDump covers the meta entities and RunDump the units with dungeon
 * skills; WriteMetaDump appends the second to the first in one array and writes it to a file.
 */
#include "save/StateDump.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/utils/Json.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "platform/entities/Group.h"
#include "save/ComponentMaps.h"

Json MetaDump(const MetaContext& context) {
  struct Row {
    const MetaEntity* entity;
    Json map;
    std::string text;  // the map's text, for entities without a unique id
  };
  std::vector<Row> rows;
  rows.reserve(context.count());
  for (const MetaEntity* entity : context.GetEntities<MetaEntity>()) {
    Json map = ToComponentMap(*entity);
    // Rendered once here rather than in each comparison of the sort, and before the map is moved
    // into its row.
    std::string text = entity->hasUniqueId() ? std::string() : map.dump();
    rows.push_back({entity, std::move(map), std::move(text)});
  }
  // Unique ids are unique in the meta context; the others order by content,
  // so a state built in another order dumps the same.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.entity->hasUniqueId() != b.entity->hasUniqueId()) return a.entity->hasUniqueId();
    if (a.entity->hasUniqueId()) return a.entity->uniqueId().id < b.entity->uniqueId().id;
    if (a.text != b.text) return a.text < b.text;
    // Reached only when both texts are equal, so this order does not show in the dump.
    return a.entity->creationIndex() < b.entity->creationIndex();
  });
  Json dump = Json::array();
  for (Row& row : rows) dump.push_back(std::move(row.map));
  return dump;
}

Json RunDump(GameContext& game) {
  std::vector<GameEntity*> units;
  game.GetGroup(GameMatcher::DungeonUnitSkills()).GetEntities(units);
  auto id = [](const GameEntity* unit) { return unit->hasUniqueId() ? unit->uniqueId().id : std::string(); };
  std::sort(units.begin(), units.end(), [&](const GameEntity* a, const GameEntity* b) {
    // A unit without an id counts as an empty string and so comes first, unlike in MetaDump. Ids
    // compare as text: "unit10" comes before "unit9".
    return id(a) != id(b) ? id(a) < id(b) : a->creationIndex() < b->creationIndex();
  });
  static constexpr std::string_view kOnly[] = {"UniqueId", "DungeonUnitSkills"};
  Json dump = Json::array();
  for (const GameEntity* unit : units) dump.push_back(ToComponentMap(*unit, kOnly));
  return dump;
}

bool WriteMetaDump(const MetaContext& context, const std::filesystem::path& path, GameContext* game) {
  Json dump = MetaDump(context);
  if (game != nullptr)
    for (Json& unit : RunDump(*game)) dump.push_back(std::move(unit));
  const std::string text = dump.dump(2) + "\n";
  // Binary mode keeps line ends the same on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text;
  // Closing flushes the buffer, so a write that fails only then still shows in the result.
  out.close();
  return static_cast<bool>(out);
}
