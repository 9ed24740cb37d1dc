/*
 * Ends chain offers by date and can restart them all. Each run compares the offers with one
 * reading of the shop's clock and destroys those that have ended; the static helper rewrites only
 * the start dates. The group taken in the constructor also tells the system when it may idle.
 */
#include "game/shop/chain_offers/ChainOfferStatusSystem.h"

#include <vector>

#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "platform/entities/Group.h"

ChainOfferStatusSystem::ChainOfferStatusSystem(Contexts& contexts)
    : offers_(contexts.meta().GetGroup(MetaMatcher::ChainOffers())) {
  SetIdleWhenGroupEmpty(offers_);
}

void ChainOfferStatusSystem::Execute() {
  if (offers_.count() == 0) return;
  const DateTime now = ShopExtensions::UtcNow();
  // Collected first, since destroying an offer changes the group being walked. An end date equal
  // to now counts as ended.
  std::vector<MetaEntity*> ended;
  for (MetaEntity* offer : offers_.GetEntities<MetaEntity>())
    if (offer->chainOffers().endDate <= now) ended.push_back(offer);
  for (MetaEntity* offer : ended) offer->Destroy();
}

void ChainOfferStatusSystem::ShowCurrentChainOffer() {
  const DateTime now = ShopExtensions::UtcNow();
  std::vector<MetaEntity*> offers;
  for (MetaEntity* offer : Contexts::sharedInstance().meta().GetGroup(MetaMatcher::ChainOffers()).GetEntities(offers)) {
    ChainOffersComponent values = offer->chainOffers();
    values.startDate = now;
    offer->ReplaceChainOffers(values.type, values.lastPurchasedIndex, values.startDate, values.endDate,
                              values.visualIndex, values.columnIndex);
  }
}
