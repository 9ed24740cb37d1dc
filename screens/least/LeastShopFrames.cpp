#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/ChainOffersPopupProperties.h"
#include "screens/popups/FlashOfferPopupProperties.h"
#include "screens/popups/OfferPopupProperties.h"
#include "screens/popups/ShopPopupProperties.h"

void RegisterLeastShopFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<ChainOffersPopupProperties>>("LeastPopup<ChainOffersPopupProperties>");
  registry.Register<LeastPopup<FlashOfferPopupProperties>>("LeastPopup<FlashOfferPopupProperties>");
  registry.Register<LeastPopup<OfferPopupProperties>>("LeastPopup<OfferPopupProperties>");
  registry.Register<LeastPopup<ShopPopupProperties>>("LeastPopup<ShopPopupProperties>");
}
