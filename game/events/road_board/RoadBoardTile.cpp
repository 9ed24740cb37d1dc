/*
 * Puts a tile marker's fields and two authoring methods behind a table of names. The methods do
 * not depend on each other: one changes just its own marker, the other every marker on the board.
 */
#include "game/events/road_board/RoadBoardTile.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"

const engine::FieldTable<RoadBoardTile>& RoadBoardTile::Fields() {
  using T = RoadBoardTile;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("index", &T::index)
                                                 .Field("overrideNextIndex", &T::overrideNextIndex)
                                                 .Field("rewardPool", &T::rewardPool)
                                                 .Field("isSkelly", &T::isSkelly)
                                                 .Field("isStart", &T::isStart)
                                                 .Method("UpdateIndices", &T::UpdateIndices)
                                                 .Method("OrganizePositions", &T::OrganizePositions);
  return table;
}

void RoadBoardTile::UpdateIndices() {
  const std::string& name = gameObject()->name();
  int32_t parsed = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), parsed);
  // The whole name has to be a number that fits: "12" gives 12, while "12a", "Tile 12" or an empty
  // name leaves the index as it was.
  if (error == std::errc() && end == name.data() + name.size()) index = parsed;
}

void RoadBoardTile::OrganizePositions() {
  for (RoadBoardTile* tile : gameObject()->root()->GetComponentsInChildren<RoadBoardTile>(true)) {
    engine::GameObject* object = tile->gameObject();
    const engine::Vec3 p = object->localPosition();
    // Positions are local to each marker's own parent, so (2.5, 3.5) becomes (2, 4) there.
    object->SetLocalPosition(engine::Vec3{std::nearbyint(p.x), std::nearbyint(p.y), 0});
  }
}
