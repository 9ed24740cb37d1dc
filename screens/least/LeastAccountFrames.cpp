/*
 * Ties the account popups' type names to their property classes, so the registry can find each
 * frame under the exact string given here.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "ui/popups/RecoverResultPopupProperties.h"
#include "ui/popups/SelectSavePopupProperties.h"

void RegisterLeastAccountFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<RecoverResultPopupProperties>>("LeastPopup<RecoverResultPopupProperties>");
  registry.Register<LeastPopup<SelectSavePopupProperties>>("LeastPopup<SelectSavePopupProperties>");
}
