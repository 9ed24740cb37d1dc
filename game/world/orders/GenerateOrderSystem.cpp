/*
 * Answers each request by filling the free order places with freshly drafted orders. A draft
 * chooses between a product and a plant order from the world's order data; the product path may
 * hand its still bare entity back to be drafted again. When the player's xp plus that of the open
 * orders comes close enough to the next level, the plant path creates a blocker order instead, and
 * no further orders appear until every order marked with it is gone. Both paths share one
 * candidate buffer, which is refilled before use and emptied by drawing.
 */
#include "game/world/orders/GenerateOrderSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/DictionaryExtensions.h"
#include "framework/utils/Guid.h"
#include "framework/utils/RandomUtils.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/orders/OrderExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/entities/Group.h"

namespace {

constexpr int32_t kMaxOpenOrders = 4;
constexpr const char* kGenerateOrderXp = "xp";
constexpr const char* kFirstProduct = "df_product_raspberry_juice";
constexpr const char* kFallbackProduct = "df_product_bread";

engine::Random& Draws() { return engine::Engine::Current().random(); }

// Both bounds included.
int32_t DrawInclusive(int32_t low, int32_t high) { return Draws().Range(low, high + 1); }

}  // namespace

// The group leaves out orders flagged destroyed, so a completed order frees its place at once,
// even while its entity still exists.
GenerateOrderSystem::GenerateOrderSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::GenerateOrder())),
      game_(contexts.game()),
      meta_(contexts.meta()),
      config_(contexts.config()),
      orders_(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Order()).NoneOf(GameMatcher::Destroyed()))) {}

// Nothing is filtered out, since Execute has to destroy each request even when no place is free.
bool GenerateOrderSystem::Filter(GameEntity&) { return true; }

void GenerateOrderSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* request : entities) {
    // Counted anew for each request: with 2 orders open the first request makes two attempts, and
    // if both succeed a second request in the same batch makes none.
    const auto open = static_cast<int32_t>(orders_.count());
    for (int32_t i = open; i < kMaxOpenOrders; ++i) {
      // Asked on each pass, because a draft in this very loop can create the blocker that stops
      // the following ones.
      if (HasOpenBlocker()) continue;
      GameEntity* order = game_.CreateEntity();
      GenerateOrder(*order, false);
      // Nothing fitted: an entity without components would only linger.
      if (!order->hasOrder()) order->Destroy();
    }
    request->Destroy();
  }
}

// Both values of the lastOrder flag count. The orders that were open when the blocker came are
// marked too, so all of them have to go before new ones are drafted.
bool GenerateOrderSystem::HasOpenBlocker() const {
  for (GameEntity* e : game_.GetSlotGroup(GameComponentsLookup::BlockerOrder).GetEntities<GameEntity>())
    if (!e->isDestroyed()) return true;
  return false;
}

int32_t GenerateOrderSystem::PlayerLevel() const {
  return meta_.hasPlayerLevel() ? meta_.playerLevel().currentLevel : 1;
}

// Starts the count of product attempts at zero; only the redrafts raise it.
void GenerateOrderSystem::GenerateOrder(GameEntity& questEntity, bool forcePlantOrder) {
  Draft(questEntity, forcePlantOrder, 0);
}

// Chooses the kind of order and may be entered again from DraftProductOrder. It can return without
// adding an Order component, which Execute takes as the sign to destroy the entity.
void GenerateOrderSystem::Draft(GameEntity& questEntity, bool forcePlantOrder, int32_t productTries) {
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  // A world without an order script has no customers.
  if (world == nullptr || world->orderFunc == nullptr) return;
  // The buffer is reused between drafts, so results of the previous call have to go first.
  cachedFunctionData_.returnData.clear();
  const OrderLevelData d = WorldExtensions::GetOrderLevelData(*world, &cachedFunctionData_);

  float r = Draws().Value();
  static const entities::KeptMatcher kProductOrders{
      GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::ProductOrder())};
  const auto productOrders = static_cast<int32_t>(game_.GetGroup(kProductOrders).count());
  // True from the level that unlocks production until the first product order is completed.
  const bool firstProductDue = config_.hasProductionConfig() && meta_.hasStats() &&
                               PlayerLevel() >= config_.productionConfig().unlockLevel &&
                               meta_.stats().data.completedProductOrderAmount == 0;
  // The draw is overruled while the first product order is due: 0 passes any positive chance when
  // no product order exists, and 1 fails a chance of up to 1 while one does. The maximum count and
  // forcePlantOrder still apply.
  if (firstProductDue) r = productOrders == 0 ? 0.0f : 1.0f;

  if (r < d.productOrderChance && productOrders < d.productOrderMaxCount && !forcePlantOrder) {
    if (!DraftProductOrder(questEntity, d, productTries)) return;
    // Until one product order has been completed, whatever was drawn is replaced by a single piece
    // of the fixed first product.
    if (meta_.hasStats() && meta_.stats().data.completedProductOrderAmount == 0)
      questEntity.ReplaceOrder(Requirements{{kFirstProduct, 1}});
    return;
  }
  DraftPlantOrder(questEntity, d);
}

// False when it handed the entity to another draft.
bool GenerateOrderSystem::DraftProductOrder(GameEntity& questEntity, const OrderLevelData& d, int32_t productTries) {
  engine::Log::Info("Generate Product Order");
  const int32_t types = DrawInclusive(d.productOrderMinType, d.productOrderMaxType);
  FillPossibleProductObjectsBuffers(types);
  if (static_cast<int32_t>(possibleBoardObjectKeyBuffer_.size()) < types) {
    // Bounded: a row asking more products than exist would retry forever.
    const int32_t tries = productTries + 1;
    // A redraft draws the number of types again, so a later try may fit. Once the tries reach
    // kProductOrderTries the draft is forced to plants, which ends the recursion.
    Draft(questEntity, tries >= kProductOrderTries, tries);
    return false;
  }
  Requirements requirements = FillProductOrderRequirements(d, types);
  // Near a level-up the order has to become a blocker, which only the plant path can create, so
  // the entity is passed there. Components are added only after this point, so the other draft
  // receives it empty.
  if (CanCreateBlockerOrder() && CanLevelUpWithOrder()) {
    Draft(questEntity, true, productTries);
    return false;
  }
  questEntity.AddOrder(std::move(requirements));
  questEntity.AddUniqueId(NewGuid());
  questEntity.isProductOrder(true);
  questEntity.isCustomerOrder(true);
  return true;
}

// Drafts an ordinary plant order first and then, if the level is within reach, swaps its
// requirements for a demand on all stored materials.
void GenerateOrderSystem::DraftPlantOrder(GameEntity& questEntity, const OrderLevelData& d) {
  const int32_t types = DrawInclusive(d.orderMinType, d.orderMaxType);
  FillPossibleBoardObjectsBuffers(types);
  // Without an unlocked plant the entity stays without an Order component and Execute destroys it.
  if (possibleBoardObjectKeyBuffer_.empty()) return;
  static const entities::KeptMatcher kRichTraders{GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::RichTrader())};
  const auto richTraders = game_.GetGroup(kRichTraders).count();
  // At most one rich trader at a time, and only from level 4. The chance is not drawn at all while
  // another rich trader exists.
  bool richTrader = richTraders == 0 && RandomUtils::Float() < d.richTraderChance && PlayerLevel() > 3;
  Requirements requirements = FillRequirements(d, types, richTrader);
  if (CanCreateBlockerOrder() && CanLevelUpWithOrder()) {
    engine::Log::Info("Blocker order");
    // FillRequirements removed the plants it drew, so the buffer is filled again; here it only
    // tells whether there is any plant to ask for.
    FillPossibleBoardObjectsBuffers(d.orderMaxType);
    if (!possibleBoardObjectKeyBuffer_.empty()) {
      // Asks for more than is stored now: with a factor of 1.5, a minimum of 5, level 3 and 40
      // stored, the extra is 22.5, cut to 22, and the order asks 62.
      const float extra = d.blockerMp * static_cast<float>(d.orderMinReq * PlayerLevel());
      const int64_t stored = OrderExtensions::GetStoredPlantAmount(meta_);
      requirements = Requirements{
          {OrderExtensions::kAllMaterials, CheckedCast<int32_t>(static_cast<double>(stored) + std::trunc(extra))}};
      std::vector<GameEntity*> open;
      // Marks the orders already open as part of the blocker, but not as its last one. The new
      // entity gets its Order component only further down, so it is not in this group yet and can
      // be given true.
      for (GameEntity* order : orders_.GetEntities(open))
        if (!order->hasBlockerOrder()) order->AddBlockerOrder(false);
      questEntity.AddBlockerOrder(true);
      // A blocker order is never a rich trader's, even if one was drawn above.
      richTrader = false;
    }
  }
  questEntity.AddOrder(std::move(requirements));
  questEntity.AddUniqueId(NewGuid());
  questEntity.isPlantOrder(true);
  questEntity.isRichTrader(richTrader);
  questEntity.isCustomerOrder(true);
}

double GenerateOrderSystem::GetCurrentOrderXp() const {
  double xp = 0;
  for (GameEntity* order : orders_.GetEntities<GameEntity>()) {
    // The blocker's last order is rewarded by its own rule, so its flag is passed along with the
    // requirements.
    const bool last = order->hasBlockerOrder() && order->blockerOrder().lastOrder;
    xp += OrderExtensions::GetOrderXpReward(order->order().requirements, last);
  }
  return xp;
}

// Whether the xp held, the xp of the open orders and one more for the order in hand reach the next
// level. With 10 required, 6 held and 3 from open orders, 6 + 3 + 1 is just enough. An existing
// last order answers no, which keeps a second blocker from being created.
bool GenerateOrderSystem::CanLevelUpWithOrder() const {
  for (GameEntity* e : game_.GetSlotGroup(GameComponentsLookup::BlockerOrder).GetEntities<GameEntity>())
    if (e->blockerOrder().lastOrder) return false;
  const double xp = CurrencyExtensions::GetCurrency(meta_, kGenerateOrderXp);
  return xp + GetCurrentOrderXp() + 1 >= PlayerLevelExtensions::GetRequiredXpToLevelUp(PlayerLevel());
}

// Limited to the main world, the only one where CompleteOrderSystem pays xp.
bool GenerateOrderSystem::CanCreateBlockerOrder() const {
  return game_.hasWorld() && game_.world().id == LevelConstants::kMainWorld;
}

// Fills the buffer with unlocked plants and their weights, favouring those that few open orders
// ask for. It stops as soon as it holds enough candidates for `amount` types, so the most asked
// plants come in only when needed.
void GenerateOrderSystem::FillPossibleBoardObjectsBuffers(int32_t amount) {
  possibleBoardObjectKeyBuffer_.clear();
  OrderedMap<std::string, int32_t> usage;
  int32_t most = 0;
  static const entities::KeptMatcher kCustomers{
      GameMatcher::AllOf(GameMatcher::CustomerOrder(), GameMatcher::Order()).NoneOf(GameMatcher::Destroyed())};
  const auto& customers = game_.GetGroup(kCustomers);
  // Counts how many open customer orders name an id, not the amounts they ask. Product orders are
  // customer orders too, so `most` can come from a product.
  for (GameEntity* order : customers.GetEntities<GameEntity>())
    for (const auto& entry : order->order().requirements) most = std::max(most, ++usage[entry.first]);
  std::vector<std::string> unlocked;
  static const entities::KeptMatcher kUnlockedPlants{
      MetaMatcher::AllOf(MetaMatcher::Plant(), MetaMatcher::UniqueId()).NoneOf(MetaMatcher::Locked())};
  const auto& plants = meta_.GetGroup(kUnlockedPlants);
  for (MetaEntity* plant : plants.GetEntities<MetaEntity>()) unlocked.push_back(plant->uniqueId().id);
  // Capped at the number of unlocked plants, as more candidates can never be found.
  const auto target = static_cast<size_t>(std::min<int64_t>(amount, static_cast<int64_t>(unlocked.size())));
  const auto used = [&usage](const std::string& id) {
    auto it = usage.find(id);
    return it != usage.end() ? it->second : 0;
  };
  // Unasked plants first, then the less asked ones, then every other.
  for (const std::string& id : unlocked)
    if (used(id) == 0) possibleBoardObjectKeyBuffer_[id] = static_cast<float>(most + 1);
  if (possibleBoardObjectKeyBuffer_.size() >= target) return;
  // If the most asked plant is in 2 orders, an unasked one weighs 3, one asked once weighs 2, and
  // one asked twice weighs 1 if the last step adds it. For 2 types with one plant of each kind,
  // the first two suffice and the third stays out.
  for (const std::string& id : unlocked)
    if (used(id) < most && !possibleBoardObjectKeyBuffer_.contains(id))
      possibleBoardObjectKeyBuffer_[id] = static_cast<float>(most - used(id) + 1);
  if (possibleBoardObjectKeyBuffer_.size() >= target) return;
  for (const std::string& id : unlocked)
    if (!possibleBoardObjectKeyBuffer_.contains(id))
      possibleBoardObjectKeyBuffer_[id] = static_cast<float>(most + 1 - used(id));
}

GenerateOrderSystem::Requirements GenerateOrderSystem::FillRequirements(const OrderLevelData& d, int32_t amount,
                                                                        bool isRichTrader) {
  const float factor = isRichTrader && config_.hasRichTraderConfig() ? config_.richTraderConfig().veggieFactor : 1.0f;
  Requirements requirements;
  // Ends early when the candidates run out, so the order may have fewer types than `amount`.
  for (int32_t i = 0; i < amount && !possibleBoardObjectKeyBuffer_.empty(); ++i) {
    const std::string id = DictionaryExtensions::GetWeightedRandom(possibleBoardObjectKeyBuffer_);
    // Removed once drawn, so that no plant is chosen twice and each type adds its own entry.
    possibleBoardObjectKeyBuffer_.erase(id);
    // Unlike the number of types, the upper bound is left out here: bounds of 5 and 9 draw 5 to 8.
    // A factor of 1.5 then turns a 7 into 10, as the fraction is cut.
    const int32_t drawn = Draws().Range(d.orderMinReq, d.orderMaxReq);
    requirements[id] = CheckedCast<int32_t>(std::trunc(factor * static_cast<float>(drawn)));
  }
  return requirements;
}

// Collects the products of the player's producers that the level allows and no open product order
// asks for. All get weight 1, so none is favoured.
void GenerateOrderSystem::FillPossibleProductObjectsBuffers(int32_t) {
  possibleBoardObjectKeyBuffer_.clear();
  OrderedSet<std::string> asked;
  static const entities::KeptMatcher kOpen{
      GameMatcher::AllOf(GameMatcher::Order(), GameMatcher::ProductOrder()).NoneOf(GameMatcher::Destroyed())};
  const auto& open = game_.GetGroup(kOpen);
  for (GameEntity* order : open.GetEntities<GameEntity>())
    for (const auto& entry : order->order().requirements) asked.insert(entry.first);
  const int32_t level = PlayerLevel();
  static const entities::KeptMatcher kProducers{MetaMatcher::AllOf(MetaMatcher::Producer(), MetaMatcher::UniqueId())};
  const auto& producers = meta_.GetGroup(kProducers);
  for (MetaEntity* producer : producers.GetEntities<MetaEntity>()) {
    // A producer's unique id is also the id of its configuration.
    const ConfigEntity* producerConfig = ConfigManager::GetConfig(producer->uniqueId().id);
    if (producerConfig == nullptr || !producerConfig->hasProducerConfig()) continue;
    for (const std::string& product : producerConfig->producerConfig().products) {
      const ConfigEntity* productConfig = ConfigManager::GetConfig(product);
      if (productConfig == nullptr || !productConfig->hasProductConfig()) continue;
      if (level >= productConfig->productConfig().orderUnlockLevelThreshold && !asked.contains(product))
        possibleBoardObjectKeyBuffer_[product] = 1;
    }
  }
  // The fallback applies even if an open order already asks for it. It makes a single candidate,
  // enough for an order of one type, while a draw of two types still leads to a redraft.
  if (possibleBoardObjectKeyBuffer_.empty()) possibleBoardObjectKeyBuffer_[kFallbackProduct] = 1;
}

// Takes at most one product per producer, so two candidates from the same producer yield one
// requirement even when `amount` is 2.
GenerateOrderSystem::Requirements GenerateOrderSystem::FillProductOrderRequirements(const OrderLevelData& d,
                                                                                    int32_t amount) {
  Requirements requirements;
  std::vector<std::optional<std::string>> producers;
  while (static_cast<int32_t>(requirements.size()) < amount && !possibleBoardObjectKeyBuffer_.empty()) {
    const std::string id = DictionaryExtensions::GetWeightedRandom(possibleBoardObjectKeyBuffer_);
    std::optional<std::string> producer = ProductionExtensions::GetProducerIdFromProduct(id);
    // Products for which no producer is found share the same empty value, so at most one of them
    // is taken.
    if (std::find(producers.begin(), producers.end(), producer) == producers.end()) {
      requirements[id] = Draws().Range(d.productOrderMinReq, d.productOrderMaxReq);
      producers.push_back(std::move(producer));
    }
    // Removed whether taken or not, so the buffer shrinks with each pass and the loop ends.
    possibleBoardObjectKeyBuffer_.erase(id);
  }
  return requirements;
}
