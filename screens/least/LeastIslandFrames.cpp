#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/DialoguePopupProperties.h"
#include "ui/popups/LevelUpPopupProperties.h"

void RegisterLeastIslandFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<DialoguePopupProperties>>("LeastPopup<DialoguePopupProperties>");
  registry.Register<LeastPopup<LevelUpPopupProperties>>("LeastPopup<LevelUpPopupProperties>");
  registry.Register<LeastPopup<TotemsPopupProperties>>("LeastPopup<TotemsPopupProperties>");
}
