#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/views/IEventListener.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/entities/EntityHandle.h"

class MetaEntity;
namespace engine {
class Random;
}

// The sea around the board: a border with floats at its corners once sea
// crates are unlocked in a world one can swim in, and sharks circling points
// beyond it.
class SeaViewController final : public engine::Behaviour,
                                public engine::Reflectable,
                                public engine::IUnseen,
                                public IEventListener,
                                public IBoardListener,
                                public IAnyMetaFeatureUnlockListener {
  ENGINE_REFLECT(SeaViewController)
  engine::Ref<engine::SpriteRenderer> seaBorderRenderer;
  std::vector<engine::Ref<engine::GameObject>> seaFloats;  // at most 4, one per corner
  engine::Vec2 seaOffset{1, 1};
  std::vector<engine::Ref<engine::GameObject>> sharks;
  float orbitSpeed = 0.5f;
  float orbitRadiusX = 1;
  float orbitRadiusY = 0.5f;

  static constexpr std::array<engine::Vec2, 4> CORNERS{engine::Vec2{1, 1}, engine::Vec2{1, -1}, engine::Vec2{-1, 1},
                                                       engine::Vec2{-1, -1}};

  // `entity` is the board.
  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnBoard(GameEntity* entity, engine::Vec2 size, float seaDistance) override;
  void OnAnyMetaFeatureUnlock(MetaEntity* entity, const std::vector<std::string>& unlockedFeatures) override;
  // Moves the sharks along their orbits.
  void Update() override;

  bool IsBorderShown() const;
  // A point 1 to 3 units beyond the sea's rectangle (the land's grown by 1
  // without the border), drawn from `random`.
  engine::Vec2 OutOfBorderPoint(engine::Random& random) const;
  struct Shark {
    engine::Ref<engine::GameObject> object;
    engine::Vec2 centre;
    float angle = 0;
  };
  const std::vector<Shark>& Sharks() const { return sharks_; }

 private:
  void UpdateStatus();
  void UpdateSize();
  void Recentre();

  std::vector<Shark> sharks_;
  entities::EntityHandle<GameEntity> board_;
  entities::EntityHandle<MetaEntity> metaListener_;
};
