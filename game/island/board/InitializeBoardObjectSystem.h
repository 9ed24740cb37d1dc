#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Gives new board objects what their views need: plants their tile template,
// scale and the tap and drag flags of their kind; gold its template.
class InitializeBoardObjectSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit InitializeBoardObjectSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};
