/*
 * Registers the plain popup itself and leaves the account popups to their own function.
 */
#include "screens/least/LeastFrameTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastPopup.h"

void RegisterLeastFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<UIPopupProperties>>("LeastPopup<UIPopupProperties>");
  RegisterLeastAccountFrames(registry);
}
