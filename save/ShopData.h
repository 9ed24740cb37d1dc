#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/Json.h"
#include "framework/utils/OrderedMap.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "save/GameSaveData.h"

// The shop's part of the player's record ("shopData" of "meta_data"): its
// live product, daily-shop and daily-offer entities as component maps, the
// purchase records and the store handler's note of granted receipts.
struct ShopData {
  using Products = OrderedMap<std::string, PurchasedProductsComponent_ProductData>;
  using Dates = OrderedMap<std::string, std::vector<DateTime>>;

  Json shopProducts;
  Json dailyShop;
  Json dailyIapOffer;
  std::optional<Products> products;
  std::optional<Dates> expiredProducts;
  // The store handler's note of receipts whose goods this record holds and
  // that the store had not forgotten yet (the meta context's
  // GrantedReceipts); absent when there are none.
  std::optional<std::vector<std::string>> grantedReceipts;
  // Purchase dates in the two older layouts; never written, merged into
  // `products` on load.
  std::optional<Dates> purchasedProducts;
  std::optional<Dates> historical;

  // The record of the shared meta context.
  static ShopData Create();
  // Rebuilds the entities and the purchase record in the shared meta
  // context. Products whose configuration is gone are dropped, and so is the
  // refresh state of one that no longer refreshes. Throws JsonReadError when
  // an entity map does not read.
  void Load() const;
  // As Load, but a component that does not read is left out of its entity
  // alone (the product's start-up step then gives it anew) and noted in
  // `unread`; negative counters come back as 0, each with a warning.
  void Load(std::vector<UnreadField>& unread) const;
};

Json ToJson(const ShopData& data);
// Null reads as an empty record. Throws JsonReadError naming the field that
// does not fit.
void FromJson(const Json& json, ShopData& data);
// As FromJson, but piece by piece: a purchase record's member, an expiry
// date or a whole field that does not read keeps its default and is noted in
// `unread` (named under "shopData"); the other products keep theirs. Only a
// value that is no object (nor null) throws.
void FromJsonByField(const Json& json, ShopData& data, std::vector<UnreadField>& unread);
