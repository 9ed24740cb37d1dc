/*
 * Keeps one ship entity in the game world in step with the pirate offer in the meta context. Four
 * collectors note offer changes, finished moves, world entries and board changes; Execute empties
 * each one and then decides from the present state, not from the collected entities. A departing
 * ship stays alive with its destroy flag set until its move component is gone, and only then is it
 * marked destroyed. Berth positions are worked out from the main board, so a board change moves
 * the ship too.
 */
#include "game/shop/pirate_offers/PirateOfferShipSystem.h"

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/move/MoveExtensions.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "game/world/interactables/RectangleCheckHeroNearbyShape.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/entities/Collector.h"

namespace {

constexpr engine::Vec3 kAnchorOffset{0, 1, 0};
constexpr engine::Vec2 kNearbySize{3.92f, 2.42f};
constexpr engine::Vec2 kNearbyOffset{-0.17f, 0.11f};

// Without an offer, or with an offer whose product has no configuration, the answer is false and
// CreateShip uses the ordinary prefab.
bool IsSegmentedOffer(const MetaContext& meta) {
  ConfigEntity* product = nullptr;
  return meta.hasPirateOffer() && ConfigManager::TryGetConfig(meta.pirateOffer().offer, product) &&
         product != nullptr && TagExtensions::HasTag(*product, "segmented_offer");
}

}  // namespace

PirateOfferShipSystem::PirateOfferShipSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; they collect from Initialize on.
  offerChanges_ = contexts_.meta().CreateCollector(MetaMatcher::PirateOffer(), entities::GroupEvent::AddedOrRemoved);
  offerChanges_->Deactivate();
  // A ship enters this group when its move component is removed, which is how the end of a voyage
  // is noticed.
  arrivals_ =
      contexts_.game().CreateCollector(GameMatcher::AllOf(GameMatcher::PirateOfferShip()).NoneOf(GameMatcher::Move()));
  arrivals_->Deactivate();
  worldEntries_ = contexts_.game().CreateCollector(GameMatcher::World());
  worldEntries_->Deactivate();
  boardChanges_ = contexts_.game().CreateCollector(GameMatcher::Board());
  boardChanges_->Deactivate();
  SetIdleWhenEmpty({offerChanges_.get(), arrivals_.get(), worldEntries_.get(), boardChanges_.get()});
}

PirateOfferShipSystem::~PirateOfferShipSystem() = default;

// With a board at (10, 4) of size (8, 6), corner (1, 0) gives x = 10 + 8.5 = 18.5 and y = 4. A
// zero component of the corner keeps the board's own coordinate on that axis.
engine::Vec2 PirateOfferShipSystem::GetPosition(GameContext& game, engine::Vec2Int corner) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasPosition() || !board->hasBoard()) return {};
  const engine::Vec3 p = board->position().value;
  const engine::Vec2 size = board->board().size;
  return {p.x + (size.x + 0.5f) * static_cast<float>(corner.x), p.y + (size.y + 0.5f) * static_cast<float>(corner.y)};
}

// Continuing that example, the berth is 1.4 further right, at (19.9, 4).
engine::Vec2 PirateOfferShipSystem::GetPiratePosition(GameContext& game) {
  const engine::Vec2 berth = GetPosition(game, engine::Vec2Int{1, 0});
  return {berth.x + 1.4f, berth.y};
}

void PirateOfferShipSystem::Initialize() {
  offerChanges_->Activate();
  arrivals_->Activate();
  worldEntries_->Activate();
  boardChanges_->Activate();
}

void PirateOfferShipSystem::Execute() {
  if (offerChanges_ == nullptr) return;
  MetaContext& meta = contexts_.meta();
  GameContext& game = contexts_.game();
  // The offer and the ship are compared as they are now, so several changes in one frame lead to
  // at most one action. An offer replaced while a ship is present leaves that ship in place.
  if (offerChanges_->count() > 0) {
    offerChanges_->ClearCollectedEntities();
    if (meta.hasPirateOffer() && !game.hasPirateOfferShip())
      CreateShip(true);
    else if (!meta.hasPirateOffer() && game.hasPirateOfferShip())
      DestroyShip();
  }
  if (arrivals_->count() > 0) {
    arrivals_->ClearCollectedEntities();
    // Ships that have just sailed in arrive here as well; the destroy flag tells them from those
    // that have sailed out.
    if (game.hasPirateOfferShip() && game.pirateOfferShip().destroy) game.pirateOfferShipEntity()->isDestroyed(true);
  }
  if (worldEntries_->count() > 0) {
    worldEntries_->ClearCollectedEntities();
    // Covers an offer that already existed when the world was entered, so the ship appears at its
    // berth without sailing. The check for a ship matters because the offer step above may have
    // made one in this same frame.
    if (meta.hasPirateOffer() && game.hasWorld() && game.world().id == LevelConstants::kMainWorld &&
        !game.hasPirateOfferShip())
      CreateShip(false);
  }
  if (boardChanges_->count() > 0) {
    boardChanges_->ClearCollectedEntities();
    if (GameEntity* ship = game.pirateOfferShipEntity()) {
      const engine::Vec2 berth = GetPiratePosition(game);
      // A ship at rest jumps to the new berth and one sailing in gets a new target. One sailing
      // out keeps its course, or it would be drawn back to the berth.
      if (!ship->hasMove())
        ship->ReplacePosition(engine::Vec3{berth.x, berth.y, 0});
      else if (!ship->pirateOfferShip().destroy)
        ship->move().targetPosition = engine::Vec3{berth.x, berth.y, 0};
    }
  }
}

void PirateOfferShipSystem::TearDown() {
  // The loop goes over addresses because unique pointers cannot be copied into an initializer
  // list.
  for (auto* collector : {&offerChanges_, &arrivals_, &worldEntries_, &boardChanges_})
    if (*collector != nullptr) (*collector)->Deactivate();
}

void PirateOfferShipSystem::CreateShip(bool animate) {
  GameContext& game = contexts_.game();
  const engine::Vec2 berth = GetPiratePosition(game);
  GameEntity* ship = game.CreateEntity();
  ship->AddPrefab(IsSegmentedOffer(contexts_.meta()) ? kSegmentedPrefab : kPrefab);
  // For a berth at x = 19.9, an animated ship starts at 29.9 and sails left; otherwise it starts
  // at the berth itself.
  ship->AddPosition(engine::Vec3{animate ? berth.x + kSailDistance : berth.x, berth.y, 0});
  // The value is the destroy flag, which DestroyShip later sets.
  ship->AddPirateOfferShip(false);
  ConfigManager::AddUniqueId(*ship);
  ship->AddContextUIAnchor(kAnchorOffset);
  ContextUIExtensions::AddContextUI(*ship, kContextUI);
  if (animate)
    MoveExtensions::AddMove(*ship, engine::Vec3{berth.x, berth.y, 0}, kSailSeconds, Easing_EaseType::Lerp, false);
  ship->AddCheckHeroNearby(std::make_shared<RectangleCheckHeroNearbyShape>(kNearbySize, kNearbyOffset));
}

// A ship must exist, as its entity is used without a null check; Execute makes sure of that before
// the call.
void PirateOfferShipSystem::DestroyShip() {
  GameContext& game = contexts_.game();
  GameEntity* ship = game.pirateOfferShipEntity();
  if (ship->hasCheckHeroNearby()) ship->RemoveCheckHeroNearby();
  const engine::Vec2 edge = GetPosition(game, engine::Vec2Int{1, 0});
  // The target is measured from the board's edge, not from the berth: an edge at 18.5 gives 29,
  // which is 9.1 right of the berth at 19.9.
  MoveExtensions::AddMove(*ship, engine::Vec3{edge.x + 10.5f, edge.y, 0}, kSailSeconds, Easing_EaseType::Lerp, false);
  ship->pirateOfferShip().destroy = true;
}
