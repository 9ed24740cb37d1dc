/*
 * Runs the balloons as four systems, added in the order unlock, spawn, move, tap. A balloon keeps
 * its path in its balloon component and its current place in its position component, which the
 * move system advances until the end is reached and the balloon is marked destroyed. A tapped
 * balloon reaches the last system through a collector and opens the popup, and the open popup in
 * turn stops the movement.
 */
#include "game/events/balloon/BalloonSystems.h"

#include "ecs/Contexts.h"
#include "game/events/balloon/BalloonPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/balloon/balloon.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/VectorExtensions.h"

BalloonSystems::BalloonSystems(Contexts& contexts) {
  Add(std::make_unique<UnlockBalloonSystem>(contexts));
  Add(std::make_unique<BalloonSpawnerSystem>(contexts));
  Add(std::make_unique<BalloonMoveSystem>(contexts));
  Add(std::make_unique<TapBalloonSystem>(contexts));
}

UnlockBalloonSystem::UnlockBalloonSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::PlayerLevel())), contexts_(contexts) {}

// Once a spawner exists nothing passes, so later level changes are ignored.
bool UnlockBalloonSystem::Filter(MetaEntity&) { return !contexts_.meta().hasBalloonSpawner(); }

BalloonSpawnerSystem::BalloonSpawnerSystem(Contexts& contexts) {
  SetIdleWhenGroupEmpty(contexts.meta().GetGroup(MetaMatcher::BalloonSpawner()));
}

BalloonMoveSystem::BalloonMoveSystem(Contexts& contexts)
    : group_(&contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Balloon()))) {
  SetIdleWhenGroupEmpty(*group_);
}

void BalloonMoveSystem::Execute() {
  // The whole step is skipped, and since each frame uses only its own deltaTime, the balloons do
  // not jump ahead to make up the time when the popup closes.
  if (UIPopupShortcutBase::IsActive(UIViews::Popup::Balloon.ID())) return;
  const float step = engine::GetTime().deltaTime * kSpeed;
  for (GameEntity* balloon : group_->GetEntities(buffer_)) {
    const BalloonComponent& path = balloon->balloon();
    // Normalised so that the speed does not depend on the path's length: at kSpeed 0.5 a frame of
    // 0.02 seconds moves a balloon 0.01 units.
    const engine::Vec3 direction = engine::Normalized(path.endPosition - path.startPosition);
    // A balloon without a position yet takes its first step from the start of its path.
    const engine::Vec3 current = balloon->hasPosition() ? balloon->position().value : path.startPosition;
    const engine::Vec3 next = current + direction * step;
    // Tests the point about to be written, in x and y only; a balloon that would arrive is marked
    // destroyed and keeps its last position.
    if (VectorExtensions::IsReached({path.startPosition.x, path.startPosition.y}, {next.x, next.y},
                                    {path.endPosition.x, path.endPosition.y}))
      balloon->isDestroyed(true);
    else
      balloon->ReplacePosition(next);
  }
}

TapBalloonSystem::TapBalloonSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Balloon(), GameMatcher::Tapped()))) {}

void TapBalloonSystem::Execute(std::span<GameEntity* const> entities) {
  if (entities.empty()) return;
  GameEntity* balloon = entities.front();
  const bool diamonds = balloon->balloon().offerType == BalloonComponent_OfferType::Diamond;
  UIViews::Popup::Balloon.Show([balloon, diamonds](BalloonPopupProperties& popup) {
    // Only a diamond offer names a currency here; other offers pass a default Currency.
    CurrencyPanelLayout::SetCurrencies(popup, diamonds ? Currency::Diamond : Currency{});
    popup.balloonEntity = entities::EntityHandle<GameEntity>(balloon);
  });
}
