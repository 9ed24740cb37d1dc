#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "generated/GameEntity.h"
#include "platform/engine/Math.h"
#include "platform/entities/ReactiveSystem.h"

class ConfigEntity;
class Contexts;
class GameContext;

// While the hero walks it harvests the ripe plants just ahead of it and
// pulls in the piles around it. The static operations serve the hero, pets
// and item effects alike; they work on the shared contexts.
class HeroHarvestSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr float SPREAD_DURATION = 0.15f;
  static constexpr int32_t MAX_COLLECTIBLE_AMOUNT = 10;
  static constexpr int32_t MAX_COLLECTIBLE_AMOUNT_PERF_MODE = 5;
  static constexpr const char* kProductPrefab = "Prefabs/CollectibleProduct";
  static constexpr float kSpawnDelay = 0.5f;
  static constexpr const char* kCurrencyPrefab = "Prefabs/CollectibleBlueprint";

  explicit HeroHarvestSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

  // Every ripe plant and currency plant within `radius` of the point turns
  // into piles.
  static void Harvest(engine::Vec3 worldPosition, float radius, bool collectImmediately);
  // Every free pile within `radius` starts flying to the hero; collect-event
  // pieces only with `collectEvent`.
  static void CollectCollectible(engine::Vec3 worldPosition, float radius, bool collectEvent);
  // At most 10 piles (5 in performance mode) that share the amount evenly,
  // springing out around the position.
  static void DropMaterial(GameContext& context, engine::Vec3 position, const std::string& id, float amount,
                           bool collectImmediately);
  // min(pieceLimit, amount) pieces, the last taking what the even split
  // leaves; a limit below 1 makes one piece per unit.
  static void DropCurrency(const std::string& id, int32_t amount, int32_t pieceLimit, engine::Vec3 position,
                           bool collectImmediately);
  // `amount` rolls of the blueprint chance, once the player owns a basic item
  // and the world drops blueprints.
  static void DropBlueprint(double amount, const ConfigEntity& plantConfig, engine::Vec3 position,
                            bool collectImmediately);
  // The extra units a successful extra-drop roll adds for `amount` plants; 0
  // when it fails. Its label rises from `from`, else from the hero.
  static int32_t HandleExtraChance(const ConfigEntity& plantConfig, int32_t amount);
  static int32_t HandleExtraChance(const ConfigEntity& plantConfig, int32_t amount, engine::Vec3 from);
  // One pile at `position` that springs out to a free point of the board
  // nearby and then flies to `collector`, when given.
  static GameEntity* CreatePile(GameContext& game, engine::Vec3 position, const std::string& id, double amount,
                                const char* prefab, GameEntity* collector);
  // "blueprint_tool" until the item tutorial is done, then a blueprint
  // unlocked at the player's level; empty when there is none.
  static std::string GetRandomBlueprint();

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
};
