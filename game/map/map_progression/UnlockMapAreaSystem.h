#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class ActionQueueService;
class Contexts;
class SaveService;

// Unlocks the next map area when its points are gathered: the points are
// paid, the clouds fade, then the camp popup and the level's rewards show.
// Every request goes, granted or not.
class UnlockMapAreaSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr float kPopupDelay = 0.2f;

  // The save and action-queue services come from the game's services.
  explicit UnlockMapAreaSystem(Contexts& contexts);
  // Either may be null: nothing is saved or queued then.
  UnlockMapAreaSystem(Contexts& contexts, SaveService* save, ActionQueueService* actionQueue);

  // Developer console only: adds points toward the next area.
  static void AddMapProgression(double amount);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  void Unlock(int32_t index);

  Contexts& contexts_;
  SaveService* save_ = nullptr;
  ActionQueueService* actionQueue_ = nullptr;
};
