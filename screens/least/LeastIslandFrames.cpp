#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/DialoguePopupProperties.h"

void RegisterLeastIslandFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<DialoguePopupProperties>>("LeastPopup<DialoguePopupProperties>");
}
