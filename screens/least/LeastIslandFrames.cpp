/*
 * Registers the least dialogue popup with the type registry under its own class name.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastDialoguePopup.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"

void RegisterLeastIslandFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastDialoguePopup>("LeastDialoguePopup");
}
