/*
 * Registers two instantiations of the least popup template with the type registry, each keyed by
 * its full template name so that the two stay distinct.
 */
#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"

void RegisterLeastItemFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<ItemMergeAnimationPopupProperties>>("LeastPopup<ItemMergeAnimationPopupProperties>");
  registry.Register<LeastPopup<MergeAllResultPopupProperties>>("LeastPopup<MergeAllResultPopupProperties>");
}
