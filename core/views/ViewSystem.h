#pragma once

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
class IViewService;

// Gives a view to each entity whose template path was set and that has none.
class ViewSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  ViewSystem(Contexts& contexts, IViewService* viewService);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  IViewService* viewService_;
};
