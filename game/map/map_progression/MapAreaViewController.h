#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/views/ViewController.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class SpriteRenderer;
}

// An area of the map under its clouds; the clouds fade out when the area is
// unlocked.
class MapAreaViewController : public ViewController, public IMapAreaUnlockedListener {
  ENGINE_REFLECT(MapAreaViewController)
  static constexpr float kFadeDuration = 0.5f;
  static constexpr float kMaxFadeDelay = 0.2f;

  std::vector<engine::Ref<engine::SpriteRenderer>> clouds;
  int32_t index = 0;
  int32_t Index() const { return index; }

  void Link(GameEntity* entity, GameContext& context) override;
  void Show() override;
  void OnMapAreaUnlocked(GameEntity* entity) override;
  // The map is left: stops listening.
  void Hide();
  // Fades every cloud out, each after a short random delay, then calls back.
  void RemoveClouds(std::function<void()> onComplete);

 private:
  void SetCloudAlpha(float alpha);
  entities::EntityHandle<GameEntity> entity_;
};
