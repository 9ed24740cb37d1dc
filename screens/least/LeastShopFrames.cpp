#include "game/shop/chain_offers/ChainOffersPopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "ui/popups/OfferPopupProperties.h"

void RegisterLeastShopFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<ChainOffersPopupProperties>>("LeastPopup<ChainOffersPopupProperties>");
  registry.Register<LeastPopup<OfferPopupProperties>>("LeastPopup<OfferPopupProperties>");
}
