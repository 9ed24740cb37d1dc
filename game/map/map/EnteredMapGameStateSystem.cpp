#include "game/map/map/EnteredMapGameStateSystem.h"

void EnteredMapGameStateSystem::ShowRewards(MetaContext& /*meta*/) {}
