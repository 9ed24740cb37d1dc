#include "game/island/IslandTypes.h"

#include "game/island/plants/BoardTileBaseView.h"
#include "platform/engine/TypeRegistry.h"

void RegisterIslandTypes(engine::TypeRegistry& registry) { registry.Register<BoardTileBaseView>("BoardTileBaseView"); }
