#pragma once

#include <string>
#include <utility>

#include "generated/game/map/islands/islands.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class GameEntity;

// What the selected-island popup shows of a map island (its name, costs,
// rest, time limit, rewards) and its two buttons: enter the island, or
// complete it at once from the map.
class IslandViewModel final : public ViewModelBase,
                              public IIslandListener,
                              public IIslandCooldownListener,
                              public IIslandCooldownRemovedListener {
  ENGINE_REFLECT(IslandViewModel)
  static constexpr const char* kMainWorld = "dv_world_main";
  static constexpr const char* kIslandsFlow = "islands";
  // A cost: the currency (empty for none) and the amount.
  using Cost = std::pair<std::string, double>;

  // With the island's game entity; anything else leaves it empty.
  void Initialize(const BindingValue& arg) override;
  void Initialize(GameEntity* island);
  void Destroy() override;

  void EnterWorld();
  void CompleteWorld();
  static Cost GetEntryCost(const std::string& worldId);
  static Cost GetCompleteCost(const std::string& worldId);

  void OnIsland(GameEntity* entity, const std::string& worldId) override;
  void OnIslandCooldown(GameEntity* entity, double remainingTime) override;
  void OnIslandCooldownRemoved(GameEntity* entity) override;

  bool IsMain() const { return isMain_; }
  bool HasCooldown() const { return hasCooldown_; }
  const std::string& CooldownRemainingTime() const { return cooldownRemainingTime_; }
  float CooldownRemainingTimeNormalized() const { return cooldownNormalized_; }
  const std::string& Name() const { return name_; }
  const std::string& EnterCost() const { return enterCost_; }
  bool CanAffordEnterCost() const { return canAffordEnterCost_; }
  bool CanCompleteImmediately() const { return canCompleteImmediately_; }
  const std::string& CompleteCost() const { return completeCost_; }
  bool CanAffordCompleteCost() const { return canAffordCompleteCost_; }
  const std::string& TimeLimit() const { return timeLimit_; }
  bool HasTimeLimit() const { return hasTimeLimit_; }
  bool HasRewards() const { return hasRewards_; }

 private:
  void UpdateIsland();
  void UpdateCooldown();
  std::string WorldId() const;
  // Pays `cost` for the island, or opens the energy popup; false when not paid.
  bool Pay(const Cost& cost);
  void StartCooldown(GameEntity& island) const;

  entities::EntityHandle<GameEntity> island_;
  bool isMain_ = false;
  bool hasCooldown_ = false;
  std::string cooldownRemainingTime_;
  float cooldownNormalized_ = 0;
  std::string name_;
  std::string enterCost_;
  bool canAffordEnterCost_ = true;
  bool canCompleteImmediately_ = false;
  std::string completeCost_;
  bool canAffordCompleteCost_ = false;
  std::string timeLimit_;
  bool hasTimeLimit_ = false;
  bool hasRewards_ = false;
};
