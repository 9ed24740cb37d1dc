#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/script/FunctionData.h"
#include "framework/utils/OrderedMap.h"
#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class ConfigContext;
class Contexts;
class GameContext;
class MetaContext;
struct OrderLevelData;
namespace entities {
class Group;
}

// Tops the island's open orders up to four on every request. Each order is
// drafted from the world's order row for the player's level: a product order
// by chance, else a plant order of the least asked unlocked plants. On the
// main island the order that would let the player level up becomes the
// blocker, asking for every stored plant material, and nothing new comes
// until it and the orders open beside it are done.
class GenerateOrderSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  using Requirements = OrderedMap<std::string, int32_t>;

  // Product drafts that find too few products give up after this many tries.
  static constexpr int32_t kProductOrderTries = 8;

  explicit GenerateOrderSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

  // Drafts one order onto the new, empty `questEntity`; `forcePlantOrder`
  // forbids a product order. The entity stays empty when no plant fits.
  void GenerateOrder(GameEntity& questEntity, bool forcePlantOrder);
  // One xp per open order.
  double GetCurrentOrderXp() const;
  // No final blocker is open and this order, with the open ones, reaches the
  // next level.
  bool CanLevelUpWithOrder() const;
  // Blockers exist on the main island only.
  bool CanCreateBlockerOrder() const;

  void FillPossibleBoardObjectsBuffers(int32_t amount);
  Requirements FillRequirements(const OrderLevelData& orderData, int32_t amount, bool isRichTrader);
  void FillPossibleProductObjectsBuffers(int32_t typeCount);
  Requirements FillProductOrderRequirements(const OrderLevelData& orderData, int32_t amount);

  const OrderedMap<std::string, float>& candidates() const { return possibleBoardObjectKeyBuffer_; }

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  void Draft(GameEntity& questEntity, bool forcePlantOrder, int32_t productTries);
  bool DraftProductOrder(GameEntity& questEntity, const OrderLevelData& orderData, int32_t productTries);
  void DraftPlantOrder(GameEntity& questEntity, const OrderLevelData& orderData);
  bool HasOpenBlocker() const;
  int32_t PlayerLevel() const;

  GameContext& game_;
  MetaContext& meta_;
  ConfigContext& config_;
  // The candidates of the order being drafted: id -> weight.
  OrderedMap<std::string, float> possibleBoardObjectKeyBuffer_;
  // The open orders: with an order, not destroyed.
  entities::Group& orders_;
  // Reused for every call of the world's order script.
  FunctionData cachedFunctionData_;
};
