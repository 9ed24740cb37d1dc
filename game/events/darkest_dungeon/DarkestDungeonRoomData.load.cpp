#include <stdexcept>

#include "ecs/support/ConfigText.h"
#include "framework/script/VelkScript.h"
#include "game/events/darkest_dungeon/DarkestDungeonRoomVSF.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"

void LoadDarkestDungeonRoomData(DarkestDungeonConfigComponent_RoomData& value) {
  if (value.roomFunc.empty()) return;
  auto function = VelkScript::ParseFunction(value.roomFunc);
  value.roomFunction = std::dynamic_pointer_cast<DarkestDungeonRoomVSF>(function);
  if (!value.roomFunction)
    throw std::invalid_argument("Room " + value.name + ": \"" + value.roomFunc + "\" is not a room script");
}

// A run prices its n-th skeleton and checkpoint from these lists, so an empty
// one would leave a purchase without a price.
void LoadDarkestDungeonConfig(DarkestDungeonConfigComponent& component) {
  if (component.skellyCosts.empty()) throw std::invalid_argument("skellyCosts must list at least one price");
  if (component.checkpointCosts.empty()) throw std::invalid_argument("checkpointCosts must list at least one price");
}
