/*
 * Keeps positions on a board, sends out butterflies and looks up board settings.
 * ClampBoardPosition pushes a point off buildings, picks the board it belongs to, decides whether
 * it lies in the sea and only then clamps it, each step working on the result of the one before.
 * GenerateButterfly creates the entity and gives it a move to a nearby point of the board, or to a
 * random one. The collider queries share one static buffer, so they must not be nested or run on
 * several threads at once.
 */
#include "game/island/board/BoardExtensions.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/move/MoveExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/RandomUtils.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Rect.h"
#include "platform/entities/Group.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {

constexpr float kQueryRadius = 0.5f;
// Half of the 0.6 a building's box grows by, on each side.
constexpr float kBuildingMargin = 0.3f;
// How far beyond the land's edges a walker still counts as ashore.
constexpr float kShoreLeftRight = 0.5f;
constexpr float kShoreBottom = 0.25f;
constexpr float kShoreTop = 0.4f;
// A butterfly whose start lies far from the land would never draw a target
// on it; after this many draws it takes any point of the board.
constexpr int kButterflyDraws = 16;
constexpr float kSeaDistance = 4;
constexpr float kPremiumSeaDistance = 6;

struct Layers {
  uint32_t building;
  uint32_t blockingBuilding;
};

// Looked up once: the layer table is fixed for the run.
const Layers& BoardLayers() {
  static const Layers layers{engine::Layers::MaskOf(engine::Layers::NameToLayer("Building")),
                             engine::Layers::MaskOf(engine::Layers::NameToLayer("BlockingBuilding"))};
  return layers;
}

// Reused by every query to avoid allocating. Its contents hold until the next query, and a query
// takes in at most 20 colliders.
std::array<physics::Collider2D*, 20>& ColliderBuffer() {
  static std::array<physics::Collider2D*, 20> buffer{};
  return buffer;
}

// Moves p out of every grown collider box of the layer around it, each along
// the axis that needs the shorter move (x on a tie).
engine::Vec2 PushOffColliders(engine::Vec2 p, uint32_t layerMask) {
  // An empty mask selects no layer, so the query can be skipped.
  if (layerMask == 0) return p;
  auto& buffer = ColliderBuffer();
  const int32_t count = physics::Physics2D::OverlapCircleNonAlloc(p, kQueryRadius, buffer, layerMask);
  for (int32_t i = 0; i < count; ++i) {
    const engine::Rect box = buffer[static_cast<size_t>(i)]->bounds();
    const engine::Vec2 c = box.center();
    // The point goes to the side of the centre it is already on. For a box from 2 to 4, x = 2.5
    // moves to 1.7, while x = 1.5 is already clear and stays.
    const float x =
        p.x < c.x ? std::min(p.x, box.xMin() - kBuildingMargin) : std::max(p.x, box.xMax() + kBuildingMargin);
    const float y =
        p.y < c.y ? std::min(p.y, box.yMin() - kBuildingMargin) : std::max(p.y, box.yMax() + kBuildingMargin);
    // A point that is clear on one axis needs a move of zero there, and zero is the shorter move,
    // so it is left where it is. Inside on both axes, with moves of 0.8 in x and 0.5 in y, it
    // moves in y.
    if (std::abs(x - p.x) > std::abs(y - p.y))
      p.y = y;
    else
      p.x = x;
  }
  return p;
}

// A board without a position counts as centred on the origin.
engine::Vec2 CentreOf(GameEntity& board) { return board.hasPosition() ? board.position().value.xy() : engine::Vec2{}; }

// The outer rectangle of a board: land and sea.
engine::Rect OuterOf(GameEntity& board) {
  const engine::Vec2 c = CentreOf(board);
  const BoardComponent& b = board.board();
  // The board's size is measured from the centre to the edge, not across: size 10 by 8 with a sea
  // of 4 gives a rectangle 28 wide and 24 high.
  const engine::Vec2 half{b.size.x + b.seaDistance, b.size.y + b.seaDistance};
  return engine::Rect::MinMax(c - half, c + half);
}

// Zero inside the rectangle. For a point 3 to the right and 4 below it, the result is 25; the root
// is not needed to compare distances.
float SquaredDistance(const engine::Rect& r, engine::Vec2 p) {
  const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
  const float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
  return dx * dx + dy * dy;
}

// The last board whose outer rectangle holds p, else the nearest one (the
// first on a tie), else the main board.
GameEntity* BoardAt(GameContext& game, engine::Vec2 p) {
  GameEntity* containing = nullptr;
  GameEntity* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (GameEntity* board : game.GetSlotGroup(GameComponentsLookup::Board).GetEntities<GameEntity>()) {
    const engine::Rect outer = OuterOf(*board);
    if (outer.Contains(p)) containing = board;
    const float d = SquaredDistance(outer, p);
    if (d < best) {
      best = d;
      nearest = board;
    }
  }
  // Where boards overlap, each has distance zero and nearest would keep the first, so the
  // containing board is kept apart and asked for first.
  if (containing != nullptr) return containing;
  if (nearest != nullptr) return nearest;
  return game.mainBoardEntity();
}

}  // namespace

namespace BoardExtensions {

// isInSea is written on every path, so the caller need not set it. The result has z = 0.
engine::Vec3 ClampBoardPosition(engine::Vec2 newPosition, bool& isInSea, bool limitBuildings, bool canUseSea,
                                bool canBlockInSea) {
  GameContext& game = Contexts::sharedInstance().game();
  engine::Vec2 p = newPosition;
  if (limitBuildings) p = PushOffColliders(p, BoardLayers().building);

  isInSea = false;
  // Chosen after the push, so a point moved across a border belongs to the board it ends up on.
  GameEntity* board = BoardAt(game, p);
  // Without a board there are no limits to apply: the point is returned as pushed, and isInSea is
  // false.
  if (board == nullptr || !board->hasBoard()) return {p.x, p.y, 0};
  const engine::Vec2 c = CentreOf(*board);
  const engine::Vec2 s = board->board().size;
  // The clamp brings the point onto the land, so isInSea stays false here even if the requested
  // point was out at sea.
  if (!canUseSea) return {std::clamp(p.x, c.x - s.x, c.x + s.x), std::clamp(p.y, c.y - s.y, c.y + s.y), 0};

  // The allowance differs by side. For a board centred on 0 with size 10, the sea begins beyond
  // 10.5 to the left and right, below -10.25 and above 10.4. The answer describes the point before
  // the second push and the final clamp.
  isInSea = p.x < c.x - s.x - kShoreLeftRight || p.x > c.x + s.x + kShoreLeftRight || p.y < c.y - s.y - kShoreBottom ||
            p.y > c.y + s.y + kShoreTop;
  if (canBlockInSea && (game.isPremiumLandIsland() || game.hasPirateOfferShip()))
    p = PushOffColliders(p, BoardLayers().blockingBuilding);
  const float d = board->board().seaDistance;
  // The clamp comes last so that neither push can carry the point beyond the sea's edge.
  return {std::clamp(p.x, c.x - s.x - d, c.x + s.x + d), std::clamp(p.y, c.y - s.y - d, c.y + s.y + d), 0};
}

void GenerateButterfly(engine::Vec3 startPos, bool isWakeUp) {
  GameContext& game = Contexts::sharedInstance().game();
  GameEntity* butterfly = game.CreateEntity();
  butterfly->AddPrefab("Prefabs/Collectables/Butterfly");
  butterfly->AddScale(engine::Vec3{1, 1, 1});
  butterfly->AddPosition(startPos);
  butterfly->isButterfly(true);
  butterfly->isCollectable(true);

  auto& random = engine::Engine::Current().random();
  bool found = false;
  engine::Vec3 target = startPos;
  // On a wake-up no nearby point is drawn, found stays false, and the butterfly heads for a random
  // point of the main board.
  for (int draw = 0; !isWakeUp && draw < kButterflyDraws && !found; ++draw) {
    // Each axis gets its own offset of 0.25 to 0.75 to either side, so the target is never right
    // at the start. From (2, 3), offsets of 0.5 and -0.25 give (2.5, 2.75).
    const float a = random.Range(0.25f, 0.75f) * static_cast<float>(RandomUtils::Sign());
    const float b = random.Range(0.25f, 0.75f) * static_cast<float>(RandomUtils::Sign());
    target = startPos + engine::Vec3{a, b, 0};
    found = BoardGameContextExtensions::IsInBoard(game, target);
  }
  // The last rejected draw is still in target and has to be replaced.
  if (!found) {
    const engine::Vec2 anywhere = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
    target = {anywhere.x, anywhere.y, 0};
  }
  MoveExtensions::AddMove(*butterfly, target, 0.3f, Easing_EaseType::Lerp, false);
}

float GetSeaDistance(const MetaContext& meta) { return meta.hasPremiumSea() ? kPremiumSeaDistance : kSeaDistance; }

BoardLevelData GetBoardLevelData(const BoardConfigComponent& config, int32_t level) {
  // Must come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
  // 1; std::clamp is undefined for that.
  if (config.levels.empty()) return {};
  // Levels count from 1, and levels outside the table take the nearest row: with five rows, level
  // 0 reads index 0 and level 9 reads index 4.
  const size_t row = static_cast<size_t>(std::clamp<int64_t>(level, 1, static_cast<int64_t>(config.levels.size())));
  return config.levels[row - 1];
}

// The amount is the new count itself, not something added to the old one.
void SetOrderCount(int32_t amount) { Contexts::sharedInstance().meta().ReplaceCompletedOrder(amount); }

}  // namespace BoardExtensions
