#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/PlinkoUndoPopupProperties.h"

void RegisterLeastEventFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<PlinkoUndoPopupProperties>>("LeastPopup<PlinkoUndoPopupProperties>");
}
