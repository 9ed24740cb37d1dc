/*
 * Registers the least popup for shop offers with the type registry under its full template name.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "ui/popups/OfferPopupProperties.h"

void RegisterLeastShopFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<OfferPopupProperties>>("LeastPopup<OfferPopupProperties>");
}
