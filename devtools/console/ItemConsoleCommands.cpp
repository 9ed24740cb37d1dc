/*
 * Prints the equipped items' effects to the console log, one entry for each line the item code
 * returns for the shared meta context.
 */
#include "devtools/console/ItemConsoleCommands.h"

#include <string>

#include "devtools/console/VelkConsoleLogger.h"
#include "ecs/Contexts.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/MetaContext.h"

namespace ItemConsoleCommands {

void PrintEquippedItemEffects() {
  for (const std::string& line : ItemExtensions::GetEquippedItemEffectLines(Contexts::sharedInstance().meta()))
    VelkConsole::Logger().Log(line);
}

}  // namespace ItemConsoleCommands
