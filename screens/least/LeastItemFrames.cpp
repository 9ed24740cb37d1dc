#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "game/combat/items/MergeAllAnimationPopupProperties.h"
#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/ItemMergePopupProperties.h"

void RegisterLeastItemFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<ItemMergeAnimationPopupProperties>>("LeastPopup<ItemMergeAnimationPopupProperties>");
  registry.Register<LeastPopup<ItemMergePopupProperties>>("LeastPopup<ItemMergePopupProperties>");
  registry.Register<LeastPopup<MergeAllAnimationPopupProperties>>("LeastPopup<MergeAllAnimationPopupProperties>");
  registry.Register<LeastPopup<MergeAllResultPopupProperties>>("LeastPopup<MergeAllResultPopupProperties>");
}
