#pragma once

#include "core/views/GameElementViewController.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

// The finger of the farm world: a trail behind the swipe and a tool drawn at
// the finger while it harvests over the board.
class FingerTrailView final : public GameElementViewController, public IFingerListener, public engine::IUnseen {
  ENGINE_REFLECT(FingerTrailView)
  // A new touch lands farther away than any one frame of a swipe.
  static constexpr float kJumpDistance = 3;
  // The tool still shows this far beyond the land's edge.
  static constexpr float kBoardMargin = 1;

  engine::Ref<engine::SpriteRenderer> toolSprite;
  engine::Ref<engine::TrailRenderer> trailRenderer;

  void Show() override;
  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
  void OnFinger(GameEntity* entity, bool dragging) override;

  // Whether the tool shows for a finger at `position`: only while dragging
  // over the main board, widened by the margin.
  static bool IsToolVisible(bool dragging, engine::Vec3 position);

 private:
  void UpdateToolSprite(bool dragging);
};
