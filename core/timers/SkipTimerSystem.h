#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Finishes a timer at once when the player pays its skip price: the timer
// then expires in the same frame. An unaffordable skip, or one of a timer
// without a price, does nothing.
class SkipTimerSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit SkipTimerSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  MetaContext& meta_;
};
