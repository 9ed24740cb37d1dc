/*
 * Holds the rules for crafting at producers: what a craft needs, how products pass from the queue
 * to the ready list and into the warehouse, and what speed-ups, upgrades and slots cost.
 * StartCraft checks a craft, collects what is ready and then queues the new product; SpeedUp moves
 * the head of the queue to the ready list, and Collect empties that list into the warehouse. The
 * functions keep no state of their own but work on components of the producer and the contexts.
 * Purchases check availability first, then the price, and change nothing when they refuse.
 */
#include "game/island/production/ProductionExtensions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/island/production_booster/production_booster.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/utils/UIHelper.h"

namespace ProductionExtensions {

namespace {

constexpr const char* kDiamond = "diamond";
constexpr const char* kGold = "gold";
constexpr const char* kSkipToken = "producer_skip_token";

// The fallback string is static because the function returns a reference, which has to outlive the
// call.
const std::string& IdOf(const MetaEntity& producer) {
  static const std::string none;
  return producer.hasUniqueId() ? producer.uniqueId().id : none;
}

int32_t LevelOf(const MetaEntity& producer) { return producer.hasLevel() ? producer.level().value : 1; }

// Returns a copy, so callers can change it or hand it back to ReplaceProduce without touching the
// component's own list.
std::vector<ProduceComponent_Data> QueueOf(const MetaEntity& producer) {
  return producer.hasProduce() ? producer.produce().products : std::vector<ProduceComponent_Data>{};
}

int32_t SpeedUpCount(const MetaContext& meta) { return meta.hasStats() ? meta.stats().data.productSpeedUpCount : 0; }

}  // namespace

std::optional<std::string> GetProducerIdFromProduct(const std::string& productId) {
  // If several producers list the product, the first one in the configuration's order wins;
  // entries without an id are passed over.
  for (const ConfigEntity* config : ConfigManager::GetConfig(ConfigMatcher::ProducerConfig())) {
    const std::vector<std::string>& products = config->producerConfig().products;
    if (config->hasUniqueId() && std::find(products.begin(), products.end(), productId) != products.end())
      return config->uniqueId().id;
  }
  return std::nullopt;
}

void ResetProdData() {
  // The producers are gathered in a separate vector first, since destroying them changes the group
  // they come from.
  std::vector<MetaEntity*> producers;
  Contexts::sharedInstance().meta().GetGroup(MetaMatcher::Producer()).GetEntities(producers);
  for (MetaEntity* producer : producers) producer->Destroy();
}

std::vector<MetaEntity*> GetEstablishedProducers(MetaContext& meta) {
  std::vector<MetaEntity*> producers;
  meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Producer(), MetaMatcher::Established())).GetEntities(producers);
  return producers;
}

engine::SpritePtr GetImage(const std::string& id) {
  ConfigEntity* config = nullptr;
  return ConfigManager::TryGetConfig(id, config) ? InfoExtensions::GetInfoSprite(*config) : nullptr;
}

float GetCraftTime(const std::string& productId) {
  const ProductConfigComponent* product = GetProductConfig(productId);
  return product != nullptr ? product->craftTime : 0;
}

bool HasIngredients(const MetaContext& meta, const ProductConfigComponent& product) {
  for (size_t i = 0; i < product.ingredients.size(); ++i) {
    // An ingredient with no matching amount counts as 0 instead of reading past the list.
    // QueueCraft and CancelCraft use the same fallback, so what is checked, spent and given back
    // agrees.
    const int32_t amount = i < product.ingredientAmounts.size() ? product.ingredientAmounts[i] : 0;
    if (!WarehouseExtensions::HasPlantsInWarehouse(meta, product.ingredients[i], amount)) return false;
  }
  return true;
}

bool CanAffordUpgrade(MetaContext& meta, const MetaEntity& producer, const ProducerConfigComponent& config) {
  const int32_t level = LevelOf(producer);
  // Costs are indexed by the current level: at level 1 the step to level 2 costs upgradeCosts[1].
  // With three entries, level 2 is the last that can be upgraded, and level 3 has no offer.
  if (level < 0 || static_cast<size_t>(level) >= config.upgradeCosts.size()) return false;
  if (!config.unlockLevelGates.empty()) {
    // Levels beyond the list use its last gate: with two gates and producer level 3 the index is
    // min(3, 1) = 1. An empty list means no gate at all.
    const size_t gate = std::min(static_cast<size_t>(level), config.unlockLevelGates.size() - 1);
    const int32_t playerLevel = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1;
    if (playerLevel < config.unlockLevelGates[gate]) return false;
  }
  return CurrencyExtensions::CanAfford(meta, kGold, config.upgradeCosts[level]);
}

// Gives null both for an unknown id and for a configuration of another kind. The pointer leads
// into the config entity's component, so it must not be kept beyond that component's life.
const ProducerConfigComponent* GetProducerConfig(const std::string& producerId) {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(producerId, config) || !config->hasProducerConfig()) return nullptr;
  return &config->producerConfig();
}

const ProductConfigComponent* GetProductConfig(const std::string& productId) {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(productId, config) || !config->hasProductConfig()) return nullptr;
  return &config->productConfig();
}

bool IsSlotUsable(const MetaEntity& producer, const ProducerConfigComponent& config, size_t index) {
  if (!producer.hasPurchasedSlots() || index >= config.slotUnlockProducerLevels.size()) return false;
  const std::vector<bool>& bought = producer.purchasedSlots().list;
  // Buying a slot is not enough: it opens only once the producer reaches the slot's level.
  return index < bought.size() && bought[index] && LevelOf(producer) >= config.slotUnlockProducerLevels[index];
}

int32_t GetUsableSlotCount(const MetaEntity& producer, const ProducerConfigComponent& config) {
  int32_t usable = 0;
  // Each usable slot adds 1. With unlock levels 1, 1 and 3, all bought, a producer at level 2 has
  // 1 + 1 + 0 = 2 slots.
  for (size_t i = 0; i < config.slotUnlockProducerLevels.size(); ++i) usable += IsSlotUsable(producer, config, i);
  return usable;
}

float GetBoostMultiplier(const GameContext& game, const ConfigContext& config) {
  // The neutral factor 1 applies when there is no booster, its time has run out or it has no
  // configuration.
  if (!game.hasProductionBoosterNPC() || game.productionBoosterNPC().remainingTime <= 0 ||
      !config.hasProductionBoosterNPCConfig())
    return 1;
  return config.productionBoosterNPCConfig().boostMultiplier;
}

double GetProductSpeedUpCost(const ProductConfigComponent& product, double remaining, int32_t speedUpCount) {
  // A count of 0 means no speed-up has been made yet, so the first one is free. The check on
  // craftTime also keeps the division below from dividing by zero. With a cost of 10 and a craft
  // time of 60, 15 remaining gives 2.5 and rounds to 2, 21 gives 3.5 and rounds to 4, and 3 gives
  // 0.5 and rounds to 0, which is free again.
  if (speedUpCount == 0 || product.craftTime <= 0) return 0;
  // The default rounding mode sends halves to the even neighbour.
  return std::nearbyint(product.speedUpCost * remaining / product.craftTime);
}

// Prices the head of the queue only. The remaining time comes from the caller, so the price
// matches the time the caller works with.
std::pair<std::string, double> GetSpeedUpCost(MetaContext& meta, const MetaEntity& producer, double remaining) {
  if (!producer.hasProduce() || producer.produce().products.empty()) return {kDiamond, 0};
  const ProductConfigComponent* product = GetProductConfig(producer.produce().products.front().productId);
  const double price = product != nullptr ? GetProductSpeedUpCost(*product, remaining, SpeedUpCount(meta)) : 0;
  // One token replaces any price other than zero, however high. A speed-up that is free anyway
  // stays at 0 diamonds and uses up no token.
  if (price != 0 && ContextsExtensions::GetEntityWithUniqueId(meta, kSkipToken) != nullptr &&
      CurrencyExtensions::GetCurrency(meta, kSkipToken) > 0)
    return {kSkipToken, 1};
  return {kDiamond, price};
}

CraftResult CheckCraft(const MetaContext& meta, const MetaEntity& producer, const std::string& productId) {
  const ProductConfigComponent* product = GetProductConfig(productId);
  const ProducerConfigComponent* config = GetProducerConfig(IdOf(producer));
  if (product == nullptr || config == nullptr) return CraftResult::UnknownProduct;
  // The order of the checks decides which reason is reported: a craft lacking ingredients while
  // the slots are full gives NotEnoughIngredients.
  if (!HasIngredients(meta, *product)) return CraftResult::NotEnoughIngredients;
  // Only queued products take up slots here; ready ones are not counted, and StartCraft collects
  // them before it queues. With two usable slots a third craft is refused, as 2 >= 2.
  const size_t queued = producer.hasProduce() ? producer.produce().products.size() : 0;
  if (static_cast<int32_t>(queued) >= GetUsableSlotCount(producer, *config)) return CraftResult::SlotsAreFull;
  return CraftResult::Started;
}

bool QueueCraft(MetaContext& meta, MetaEntity& producer, const std::string& productId) {
  if (CheckCraft(meta, producer, productId) != CraftResult::Started) return false;
  // The check above has already established that the configuration exists, so the pointer can be
  // dereferenced.
  const ProductConfigComponent& product = *GetProductConfig(productId);
  for (size_t i = 0; i < product.ingredients.size(); ++i)
    WarehouseExtensions::SpendFromWarehouse(meta, product.ingredients[i],
                                            i < product.ingredientAmounts.size() ? product.ingredientAmounts[i] : 0);
  // An existing queue grows in place, without a Replace call; StartCraft makes that call
  // afterwards.
  if (producer.hasProduce())
    producer.produce().products.push_back({productId, 0});
  else
    producer.AddProduce({{productId, 0}});
  return true;
}

CraftResult StartCraft(MetaContext& meta, MetaEntity& producer, const std::string& productId) {
  // Checking before Collect means that a refused craft leaves the ready products where they are.
  const CraftResult check = CheckCraft(meta, producer, productId);
  if (check != CraftResult::Started) return check;
  Collect(meta, producer);
  QueueCraft(meta, producer, productId);
  // Puts the list back as a copy of itself, so that the growth made in place by QueueCraft is
  // announced as a change of the component.
  producer.ReplaceProduce(QueueOf(producer));
  TutorialEvents::CraftStarted.SendEvent();
  return CraftResult::Started;
}

bool CancelCraft(MetaContext& meta, MetaEntity& producer, int32_t index, const std::string& productId) {
  if (!producer.hasProduce()) return false;
  std::vector<ProduceComponent_Data> queue = producer.produce().products;
  // The id must match as well as the index, because the queue may have moved on since the caller
  // read it. If A, B, C has become B, C, a request to cancel B at index 1 finds C there and is
  // refused.
  if (index < 0 || static_cast<size_t>(index) >= queue.size() || queue[index].productId != productId) return false;
  queue.erase(queue.begin() + index);
  // The ingredients come back in full, however far the craft had got.
  if (const ProductConfigComponent* product = GetProductConfig(productId))
    for (size_t i = 0; i < product->ingredients.size(); ++i)
      WarehouseExtensions::AddToWarehouse(meta, product->ingredients[i],
                                          i < product->ingredientAmounts.size() ? product->ingredientAmounts[i] : 0);
  producer.ReplaceProduce(std::move(queue));
  return true;
}

void Collect(MetaContext& meta, MetaEntity& producer) {
  // Sent on each call, even when nothing is ready, and so also for each craft that StartCraft
  // accepts.
  TutorialEvents::ProductCollected.SendEvent();
  if (!producer.hasReadyProducts()) return;
  // The loop runs over a copy, so changes to the component during the warehouse updates cannot
  // disturb it. Each entry is one unit; a product listed twice adds 2.
  const std::vector<ReadyProductsComponent_Data> ready = producer.readyProducts().products;
  for (const ReadyProductsComponent_Data& entry : ready) WarehouseExtensions::AddToWarehouse(meta, entry.productId, 1);
  producer.ReplaceReadyProducts({});
}

PurchaseResult SpeedUp(MetaContext& meta, MetaEntity& producer, double remaining, std::string* currency) {
  if (!producer.hasProduce() || producer.produce().products.empty()) return PurchaseResult::Unavailable;
  const auto [id, amount] = GetSpeedUpCost(meta, producer, remaining);
  // Set before the affordability check, so on NotAffordable the caller knows which currency was
  // lacking. With an empty queue it is left untouched.
  if (currency != nullptr) *currency = id;
  if (!CurrencyExtensions::CanAfford(meta, id, amount)) return PurchaseResult::NotAffordable;
  std::vector<ProduceComponent_Data> queue = producer.produce().products;
  // Copied out before the erase, because the ready list and the analytics event still need it
  // afterwards.
  const std::string productId = queue.front().productId;
  // A free speed-up spends nothing and skips the currency call altogether.
  if (amount > 0) CurrencyExtensions::SpendCurrency(meta, id, amount, CurrencyEventData{"speed_up_product", productId});
  queue.erase(queue.begin());
  std::vector<ReadyProductsComponent_Data> ready =
      producer.hasReadyProducts() ? producer.readyProducts().products : std::vector<ReadyProductsComponent_Data>{};
  ready.push_back({productId});
  producer.ReplaceProduce(std::move(queue));
  producer.ReplaceReadyProducts(std::move(ready));
  TutorialEvents::CraftEnded.SendEvent();
  SendProductionEvent(producer, "speed_up_product", productId);
  // Counted after the price was taken, so the free first speed-up makes the following ones cost.
  // Without stats the count reads as 0 and speed-ups remain free.
  if (meta.hasStats()) {
    StatsData stats = meta.stats().data;
    ++stats.productSpeedUpCount;
    meta.ReplaceStats(std::move(stats));
  }
  return PurchaseResult::Done;
}

PurchaseResult Upgrade(MetaContext& meta, MetaEntity& producer) {
  const ProducerConfigComponent* config = GetProducerConfig(IdOf(producer));
  const int32_t level = LevelOf(producer);
  if (config == nullptr || level < 0 || static_cast<size_t>(level) >= config->upgradeCosts.size())
    return PurchaseResult::Unavailable;
  // The price is read at the old level, as in CanAffordUpgrade: going from level 2 to 3 costs
  // upgradeCosts[2].
  const double price = config->upgradeCosts[level];
  if (!CurrencyExtensions::CanAfford(meta, kGold, price)) return PurchaseResult::NotAffordable;
  CurrencyExtensions::SpendCurrency(meta, kGold, price, CurrencyEventData{"upgrade_producer", IdOf(producer)});
  producer.ReplaceLevel(level + 1);
  // Comes after the level change, so the event reports the new level.
  SendProductionEvent(producer, "upgrade", "");
  TutorialEvents::ProducerUpgraded.SendEvent();
  return PurchaseResult::Done;
}

// Empty both when all slots are bought and when the producer has no slot list.
std::optional<int32_t> FirstUnpurchasedSlot(const MetaEntity& producer) {
  if (!producer.hasPurchasedSlots()) return std::nullopt;
  const std::vector<bool>& bought = producer.purchasedSlots().list;
  for (size_t i = 0; i < bought.size(); ++i)
    if (!bought[i]) return static_cast<int32_t>(i);
  return std::nullopt;
}

PurchaseResult PurchaseSlot(MetaContext& meta, MetaEntity& producer, int32_t index) {
  const ProducerConfigComponent* config = GetProducerConfig(IdOf(producer));
  // Slots are bought strictly in order: after true, true, false, false only index 2 is accepted.
  // An empty result equals no index, and a match is never negative and lies within the bought
  // list, which makes the cast and the write below valid. The producer's level is not asked for
  // here; IsSlotUsable keeps a slot bought early closed until the level is reached.
  if (config == nullptr || FirstUnpurchasedSlot(producer) != index ||
      static_cast<size_t>(index) >= config->slotPurchaseCosts.size())
    return PurchaseResult::Unavailable;
  const double price = config->slotPurchaseCosts[index];
  if (!CurrencyExtensions::CanAfford(meta, kDiamond, price)) return PurchaseResult::NotAffordable;
  std::vector<bool> bought = producer.purchasedSlots().list;
  bought[index] = true;
  producer.ReplacePurchasedSlots(std::move(bought));
  const std::string slot = std::to_string(index);
  CurrencyExtensions::SpendCurrency(meta, kDiamond, price, CurrencyEventData{"purchase_slot_" + slot, IdOf(producer)});
  SendProductionEvent(producer, "slot_purchase", "slot_" + slot);
  return PurchaseResult::Done;
}

std::string Translated(const std::string& term) { return UIHelper::Translate(term); }

void SendProductionEvent(const MetaEntity& producer, const std::string& type, const std::string& productId) {
  // Without running services the event is dropped silently, so the game actions that call this do
  // not depend on analytics.
  if (!GameServices::IsInitialized()) return;
  if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
    analytics->SendProductionEvent(IdOf(producer), LevelOf(producer), type, productId);
}

}  // namespace ProductionExtensions
