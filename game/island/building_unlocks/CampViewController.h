#pragma once

#include <cstdint>
#include <vector>

#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

class GameEntity;
class MetaEntity;
namespace engine {
class GameObject;
}
namespace physics {
class Collider2D;
}

// The camp on the board's view: it shows the look of the player's place on
// the world map and can be touched once the map has been started.
class CampViewController final : public engine::Behaviour,
                                 public engine::Reflectable,
                                 public IAnyMapProgressionListener {
  ENGINE_REFLECT(CampViewController)
 public:
  engine::Ref<physics::Collider2D> collider;
  // One object per look, by map index.
  std::vector<engine::Ref<engine::GameObject>> levels;
  int32_t currentLevel = -1;

  // Every camp controller among the children of the board's view.
  static void InitializeAll(GameEntity& board);
  static void StopAll(GameEntity& board);

  void Initialize();
  void Destroy();
  void UpdateStatus();
  void OnAnyMapProgression(MetaEntity* entity, int32_t currentIndex, double progression) override;

 protected:
  void OnDestroy() override;

 private:
  static std::vector<CampViewController*> Find(GameEntity& board);
  MetaEntity* listener_ = nullptr;
};
