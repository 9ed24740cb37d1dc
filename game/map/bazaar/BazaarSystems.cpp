/*
 * Runs the bazaar's life cycle on one shared record in the meta context, which holds the reset
 * date, the offers, the mystery index and the claimed flag. The first system creates the record,
 * the second fills it whenever its date has come, and the third handles purchase requests placed
 * on an entity. Changes go through a replace of the whole record, which is what tells the
 * listening view models to read it again.
 */
#include "game/map/bazaar/BazaarSystems.h"

#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/DictionaryExtensions.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/map/bazaar/BazaarExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/map/bazaar/bazaar.ecs.h"
#include "platform/engine/Engine.h"

using Offer = BazaarMapBuildingComponent_Data;

InitializeBazaarSystem::InitializeBazaarSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock())), contexts_(contexts) {}

// Reached both at start-up, for a feature unlocked earlier, and on later unlock changes. The check
// for an existing record keeps a repeated call from wiping the offers.
void InitializeBazaarSystem::Init() {
  MetaContext& meta = contexts_.meta();
  if (meta.hasBazaarMapBuilding() ||
      !MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(meta, MetaFeatures::BAZAAR.ID()))
    return;
  // The current time as reset date makes the record due straight away, so RefreshBazaarSystem
  // fills the empty offer list.
  meta.CreateEntity()->AddBazaarMapBuilding(ShopExtensions::UtcNow(), std::vector<Offer>(), 0, false);
}

RefreshBazaarSystem::RefreshBazaarSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.meta().GetGroup(MetaMatcher::BazaarMapBuilding()));
}

void RefreshBazaarSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  if (!meta.hasBazaarMapBuilding()) return;
  const DateTime now = ShopExtensions::UtcNow();
  // However many days have passed, there is one roll, because the next date is counted from now
  // and not from the old date.
  if (now < meta.bazaarMapBuilding().resetDate) return;
  std::vector<Offer> offers;
  int32_t mystery = 0;
  if (contexts_.config().hasBazaarConfig()) {
    const BazaarConfigComponent& config = contexts_.config().bazaarConfig();
    for (const auto& [slot, product] : config.products) {
      if (product.rewardPool.empty()) continue;
      const auto& pool = product.rewardPool;
      const auto& reward = DictionaryExtensions::GetWeightedRandom(
          pool, [&pool](int32_t i) { return pool[static_cast<size_t>(i)].weight; });
      if (!reward.rewardFunc) continue;
      FunctionData record;
      // The reward function runs only to learn what it would give. Its outcome is stored as an
      // offer, and the grant itself happens in Purchase.
      record.isSandbox = true;
      reward.rewardFunc->Execute(&record);
      const RewardHelper::RewardData rolled = RewardHelper::GetRewardData(&record);
      // An offer holds a single reward: the first item if there is one, otherwise the first
      // currency. A roll with neither adds no offer.
      if (!rolled.items.empty()) {
        const auto& [id, cell] = rolled.items.front();
        offers.push_back({Offer::Type::Item, id, cell ? cell->rarity : ItemRarity{}, 1, false});
      } else if (!rolled.currencies.empty()) {
        const auto& [id, cell] = *rolled.currencies.begin();
        offers.push_back({Offer::Type::Currency, id, ItemRarity{}, cell ? cell->amount : 0, false});
      }
    }
    // With no mystery functions configured the index stays 0, which the view model's bounds check
    // turns into no reward.
    const auto count = static_cast<int32_t>(config.mysteryRewardFunctions.size());
    if (count > 0) mystery = engine::Engine::Current().random().Range(0, count);
  }
  // This runs even without a configuration, so the date moves on and the roll is not tried again
  // each frame. Purchased and claimed marks start afresh with the new record.
  meta.ReplaceBazaarMapBuilding(now.NextMidnight(), std::move(offers), mystery, false);
}

PurchaseBazaarProductSystem::PurchaseBazaarProductSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PurchaseBazaarProduct())), contexts_(contexts) {}

void PurchaseBazaarProductSystem::Execute(std::span<MetaEntity* const> entities) {
  for (MetaEntity* entity : entities) {
    const int32_t index = entity->purchaseBazaarProduct().index;
    Purchase(index);
    // The request is removed whether or not the purchase went through, so a refused one does not
    // linger on the entity.
    if (entity->hasPurchaseBazaarProduct()) entity->RemovePurchaseBazaarProduct();
  }
}

void PurchaseBazaarProductSystem::Purchase(int32_t index) {
  MetaContext& meta = contexts_.meta();
  if (!meta.hasBazaarMapBuilding() || index < 0) return;
  // Works on a copy, and `offer` refers into it. The copy must stay intact until the replace at
  // the end moves its products out.
  BazaarMapBuildingComponent record = meta.bazaarMapBuilding();
  if (static_cast<size_t>(index) >= record.products.size()) return;
  Offer& offer = record.products[static_cast<size_t>(index)];
  // A second purchase of the same offer would charge again for what the
  // player already holds.
  if (offer.isPurchased) return;
  // Price and balance are checked again because both may have changed while the confirmation was
  // open.
  const double price = BazaarExtensions::GetPrice(index);
  if (price < 0 || !CurrencyExtensions::CanAfford(meta, BazaarExtensions::kCurrency, price)) return;
  CurrencyExtensions::SpendCurrency(meta, BazaarExtensions::kCurrency, price,
                                    CurrencyEventData{"bazaar", std::to_string(index)});
  RewardHelper::RewardData rewards;
  auto cell = std::make_shared<RewardViewModel_RewardData>();
  if (offer.type == Offer::Type::Currency) {
    CurrencyExtensions::AddCurrency(meta, offer.id, offer.amount);
    cell->amount = offer.amount;
    rewards.currencies[offer.id] = cell;
  } else {
    MetaEntity* item = ItemExtensions::CreateItem(meta, offer.id, offer.rarity, false);
    cell->amount = 1;
    cell->rarity = offer.rarity;
    cell->HasRarity = true;
    // The cell points at the item just created, so the popup can show that very item and not just
    // its id.
    cell->itemEntity = entities::EntityHandle<MetaEntity>(item);
    rewards.items.emplace_back(offer.id, cell);
  }
  rewards.allRewards.emplace_back(offer.id, cell);
  offer.isPurchased = true;
  BazaarExtensions::ShowRewards(rewards, std::string());
  // Comes last because listeners count the purchased offers, and the mark set above has to be in
  // the record by then.
  meta.ReplaceBazaarMapBuilding(record.resetDate, std::move(record.products), record.mysteryRewardIndex,
                                record.isMysteryRewardClaimed);
}
