#include "game/island/building_unlocks/TotemsPopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastDialoguePopup.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "ui/popups/LevelUpPopupProperties.h"

void RegisterLeastIslandFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastDialoguePopup>("LeastDialoguePopup");
  registry.Register<LeastPopup<LevelUpPopupProperties>>("LeastPopup<LevelUpPopupProperties>");
  registry.Register<LeastPopup<TotemsPopupProperties>>("LeastPopup<TotemsPopupProperties>");
}
