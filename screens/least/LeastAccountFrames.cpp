#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "ui/popups/RecoverResultPopupProperties.h"

void RegisterLeastAccountFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<RecoverResultPopupProperties>>("LeastPopup<RecoverResultPopupProperties>");
}
