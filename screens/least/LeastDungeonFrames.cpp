#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/DarkestDungeonQuitPopupProperties.h"
#include "screens/popups/DarkestDungeonTorchPopupProperties.h"
#include "screens/popups/TreasureMineQuitPopupProperties.h"
#include "screens/popups/TreasureMineRewardsPopupProperties.h"
#include "screens/popups/TreasureMineTokenPopupProperties.h"

void RegisterLeastDungeonFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<DarkestDungeonQuitPopupProperties>>("LeastPopup<DarkestDungeonQuitPopupProperties>");
  registry.Register<LeastPopup<DarkestDungeonTorchPopupProperties>>("LeastPopup<DarkestDungeonTorchPopupProperties>");
  registry.Register<LeastPopup<TreasureMineQuitPopupProperties>>("LeastPopup<TreasureMineQuitPopupProperties>");
  registry.Register<LeastPopup<TreasureMineRewardsPopupProperties>>("LeastPopup<TreasureMineRewardsPopupProperties>");
  registry.Register<LeastPopup<TreasureMineTokenPopupProperties>>("LeastPopup<TreasureMineTokenPopupProperties>");
}
