#pragma once

#include <algorithm>
#include <string>

#include "ecs/Contexts.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"

// Shop products as the game tests on the island want them.
namespace offer_test {

// Unseen special offers pop up on their own while the island rests; marked
// seen, they stay out of the way.
inline void SeeEverySpecialOffer() {
  auto& seen = Contexts::sharedInstance().meta().stats().data.seenSpecialOffersPopups;
  for (const ConfigEntity* product : ShopExtensions::GetActiveProducts("special_offer"))
    if (std::find(seen.begin(), seen.end(), product->uniqueId().id) == seen.end())
      seen.push_back(product->uniqueId().id);
}

// A product for sale, as its level trigger would make it.
inline void Live(const std::string& id) {
  MetaEntity* product = ShopExtensions::GetProductEntity(id);
  if (product == nullptr) {
    product = Contexts::sharedInstance().meta().CreateEntity();
    product->AddUniqueId(id);
  }
  product->isShopProduct(true);
}

}  // namespace offer_test
