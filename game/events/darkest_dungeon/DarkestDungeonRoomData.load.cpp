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
