/*
 * Registers the quit and torch popups under their type names; each string must match the name a
 * frame asks for, since the lookup goes by text.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/DarkestDungeonQuitPopupProperties.h"
#include "screens/popups/DarkestDungeonTorchPopupProperties.h"

void RegisterLeastDungeonFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<DarkestDungeonQuitPopupProperties>>("LeastPopup<DarkestDungeonQuitPopupProperties>");
  registry.Register<LeastPopup<DarkestDungeonTorchPopupProperties>>("LeastPopup<DarkestDungeonTorchPopupProperties>");
}
