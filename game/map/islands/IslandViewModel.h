#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/GameEntity.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class TutorialService;

// What the selected-island popup shows of a map island (its world's name,
// prices, time limit, forbidden gear, rest) and its two buttons.
class IslandViewModel final : public ViewModelBase,
                              public IIslandListener,
                              public IIslandCooldownListener,
                              public IIslandCooldownRemovedListener {
  ENGINE_REFLECT(IslandViewModel)
  // A price: its currency (none when free) and amount.
  using Cost = std::pair<std::optional<std::string>, double>;

  static constexpr const char* kIslandsFlow = "islands";
  static constexpr const char* kFreeEnterTerm = "UI/selected_island/enter";
  static constexpr const char* kEnterSource = "island_enter";

  bool IsMain() const { return isMain_; }
  bool HasCooldown() const { return hasCooldown_; }
  const std::string& CooldownRemainingTime() const { return cooldownRemainingTime_; }
  float CooldownRemainingTimeNormalized() const { return cooldownRemainingTimeNormalized_; }
  const std::string& Name() const { return name_; }
  const std::string& EnterCost() const { return enterCost_; }
  bool CanAffordEnterCost() const { return canAffordEnterCost_; }
  bool CanCompleteImmediately() const { return canCompleteImmediately_; }
  const std::string& CompleteCost() const { return completeCost_; }
  bool CanAffordCompleteCost() const { return canAffordCompleteCost_; }
  const std::vector<engine::SpritePtr>& Limitations() const { return limitations_; }
  bool HasLimitations() const { return hasLimitations_; }
  const std::string& TimeLimit() const { return timeLimit_; }
  bool HasTimeLimit() const { return hasTimeLimit_; }
  bool HasRewards() const { return hasRewards_; }
  GameEntity* Island() const { return island_.Get(); }

  // From a binder: the island's unique id; anything else leaves it empty.
  void Initialize(const BindingValue& arg) override;
  void Initialize(GameEntity* island);
  void Destroy() override;

  // The popup's buttons.
  void EnterWorld();
  void CompleteWorld();

  // Energy to enter, and to complete from the map; free before the islands'
  // tutorial and for a world that asks nothing. `tutorial` null: the game's.
  static Cost GetEntryCost(const std::string& worldId, const TutorialService* tutorial = nullptr);
  static Cost GetCompleteCost(const std::string& worldId, const TutorialService* tutorial = nullptr);
  static bool IsIslandsFlowCompleted(const TutorialService* tutorial = nullptr);

  // The tutorial it asks about the islands' flow; by default the game's.
  void UseTutorial(const TutorialService* tutorial) { tutorial_ = tutorial; }

  void OnIsland(GameEntity* entity, const std::string& worldId) override;
  void OnIslandCooldown(GameEntity* entity, double remainingTime) override;
  void OnIslandCooldownRemoved(GameEntity* entity) override;

 private:
  void UpdateIsland();
  void UpdateCooldown();
  const std::string& WorldId() const;
  // Gives the island its rest once the islands' tutorial is behind.
  void StartCooldown(GameEntity& island) const;

  entities::EntityHandle<GameEntity> island_;
  const TutorialService* tutorial_ = nullptr;
  bool isMain_ = false;
  bool hasCooldown_ = false;
  std::string cooldownRemainingTime_;
  float cooldownRemainingTimeNormalized_ = 0;
  std::string name_;
  std::string enterCost_;
  bool canAffordEnterCost_ = false;
  bool canCompleteImmediately_ = false;
  std::string completeCost_;
  bool canAffordCompleteCost_ = false;
  std::vector<engine::SpritePtr> limitations_;
  bool hasLimitations_ = false;
  std::string timeLimit_;
  bool hasTimeLimit_ = false;
  bool hasRewards_ = false;
};
