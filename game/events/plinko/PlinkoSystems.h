#pragma once

#include <span>

#include "ecs/Feature.h"
#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class ActionQueueService;
class Contexts;

// The plinko event's game state and board, in the order they run.
class PlinkoSystems final : public Feature {
 public:
  explicit PlinkoSystems(Contexts& contexts);
  // Asks for the plinko state, through the main world's transition.
  static void Switch(Contexts& contexts);
};

#define ISLES_PLINKO_REACTIVE_SYSTEM(Name)                         \
  class Name final : public entities::ReactiveSystem<GameEntity> { \
   public:                                                         \
    explicit Name(Contexts& contexts);                             \
    using ReactiveSystem::Execute;                                 \
                                                                   \
   protected:                                                      \
    bool Filter(GameEntity& entity) override;                      \
    void Execute(std::span<GameEntity* const> entities) override;  \
                                                                   \
   private:                                                        \
    Contexts& contexts_;                                           \
  };

// Builds the session and the board when the plinko state enters.
ISLES_PLINKO_REACTIVE_SYSTEM(EnteringPlinkoGameStateSystem)
// Reports the start once entered.
ISLES_PLINKO_REACTIVE_SYSTEM(EnteredPlinkoGameStateSystem)
// Takes the session and the board down once left.
ISLES_PLINKO_REACTIVE_SYSTEM(ExitedPlinkoGameStateSystem)
// Launches a ball from a tapped spawner, one ball on the board at a time.
ISLES_PLINKO_REACTIVE_SYSTEM(SpawnPlinkoBallSystem)
// Scores a caught ball and queues its landing on the queue "plinko".
class BallEnteredSinkSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  // The queues come from the game's services.
  explicit BallEnteredSinkSystem(Contexts& contexts);
  // `queues` may be null: a landing then counts at once, with no pause.
  BallEnteredSinkSystem(Contexts& contexts, ActionQueueService* queues);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  ActionQueueService* queues_ = nullptr;
  bool fromServices_ = true;
};
// After each counted ball: every stage reached, or no balls left.
ISLES_PLINKO_REACTIVE_SYSTEM(PlinkoCompletedSystem)
// Pays the stages reached and goes back to the main world.
ISLES_PLINKO_REACTIVE_SYSTEM(ClaimPlinkoRewardsSystem)
// Deals the multipliers out afresh when sinks appear or a ball counted.
ISLES_PLINKO_REACTIVE_SYSTEM(ShufflePlinkoSinksSystem)

#undef ISLES_PLINKO_REACTIVE_SYSTEM
