/*
 * Moves the dolphin along a lane around the main board and lets it gather diamonds over time. Move
 * takes the lane point nearest the hero as its target, asks a 3 x 3 flow map which way leads there
 * round the board, and turns the stored heading toward it. Gather advances the timer and count in
 * the Dolphin component. Execute then lets the hero interact with the dolphin only while it holds
 * diamonds.
 */
#include "game/island/premium_sea/DolphinSystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/utils/VectorExtensions.h"

namespace {

constexpr engine::Vec2Int kBoardCell{1, 1};
// Marks a position on the board. Real flow components are -1, 0 or 1, so they can't be mistaken
// for it.
constexpr float kOnBoard = -100;

struct BoardBox {
  engine::Vec2 centre;
  engine::Vec2 size;
};

// The size is used as half extents, measured from the centre. Without a usable main board the box
// is empty and lies at the origin.
BoardBox MainBoardBox(GameContext& game) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasPosition() || !board->hasBoard()) return {};
  return {board->position().value.xy(), board->board().size};
}

}  // namespace

DolphinSystem::DolphinSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::Dolphin()));
}

void DolphinSystem::InitDolphin(GameEntity& dolphin) {
  dolphin.ReplacePosition(engine::Vec3{});
  // The checks let this run on an entity that already has some of these parts without adding them
  // twice.
  if (!dolphin.hasPrefab()) dolphin.AddPrefab(kPrefab);
  if (!dolphin.hasUniqueId()) ConfigManager::AddUniqueId(dolphin);
  if (!ContextUIExtensions::HasContextUI(dolphin, kContextUI)) ContextUIExtensions::AddContextUI(dolphin, kContextUI);
}

engine::Rect DolphinSystem::GetRect(GameContext& game) {
  const BoardBox box = MainBoardBox(game);
  // A board centred on (0, 0) with size (5, 4) gives a lane from x -7 to 8 and y -6.5 to 6.5: 2
  // units off the left edge, 3 off the right and 2.5 off the top and bottom.
  return {box.centre.x - box.size.x - 2, box.centre.y - box.size.y - 2.5f, 2 * box.size.x + 5, 2 * box.size.y + 5};
}

engine::Vec2 DolphinSystem::GetClosestPointOnRectangleEdge(const engine::Rect& rect, engine::Vec2 point) {
  // Clamping puts an outside point on the edge at once. An inside point is then pushed to the
  // closest side: in a rectangle from x -7 to 8 and y -6.5 to 6.5, (1, 5) is 1.5 from the top and
  // becomes (1, 6.5).
  const float x = std::clamp(point.x, rect.xMin(), rect.xMax());
  const float y = std::clamp(point.y, rect.yMin(), rect.yMax());
  const float left = x - rect.xMin();
  const float right = rect.xMax() - x;
  const float bottom = y - rect.yMin();
  const float top = rect.yMax() - y;
  const float nearest = std::min({left, right, bottom, top});
  if (nearest == left) return {rect.xMin(), y};
  if (nearest == right) return {rect.xMax(), y};
  if (nearest == top) return {x, rect.yMax()};
  return {x, rect.yMin()};
}

engine::Vec2Int DolphinSystem::GetCell(GameContext& game, engine::Vec2 point) {
  const BoardBox box = MainBoardBox(game);
  const auto axis = [](float v, float centre, float half) {
    // A point exactly on the board's edge counts as board: with centre 0 and half 5, -5 gives 1
    // and -5.1 gives 0.
    if (v < centre - half) return 0;
    if (v > centre + half) return 2;
    return 1;
  };
  return {axis(point.x, box.centre.x, box.size.x), axis(point.y, box.centre.y, box.size.y)};
}

// A breadth-first search outward from the target, so a cell is first reached by a shortest way and
// its flow is the step reversed. For target (2, 1), the opposite cell (0, 1) can be reached both
// ways round; the order of Directions settles it as (0, -1), through row 0.
void DolphinSystem::GenerateFlowMap(engine::Vec2Int target) {
  // Clears the flows of the previous target; the target's own cell must read as zero for Move to
  // head straight for it.
  for (auto& column : flowMap_) column.fill(engine::Vec2{});
  std::array<std::array<bool, 3>, 3> visited{};
  std::deque<engine::Vec2Int> queue;
  visited[static_cast<size_t>(target.x)][static_cast<size_t>(target.y)] = true;
  queue.push_back(target);
  while (!queue.empty()) {
    const engine::Vec2Int cell = queue.front();
    queue.pop_front();
    for (const engine::Vec2Int step : Directions) {
      const engine::Vec2Int next{cell.x + step.x, cell.y + step.y};
      // Leaving out the middle cell is what forces the path round the board.
      if (next.x < 0 || next.x > 2 || next.y < 0 || next.y > 2 || next == kBoardCell) continue;
      auto& seen = visited[static_cast<size_t>(next.x)][static_cast<size_t>(next.y)];
      if (seen) continue;
      seen = true;
      flowMap_[static_cast<size_t>(next.x)][static_cast<size_t>(next.y)] =
          engine::Vec2{static_cast<float>(-step.x), static_cast<float>(-step.y)};
      queue.push_back(next);
    }
  }
}

engine::Vec2 DolphinSystem::GetDirection(GameContext& game, engine::Vec2 target, engine::Vec2 position) {
  GenerateFlowMap(GetCell(game, target));
  const engine::Vec2Int cell = GetCell(game, position);
  if (cell == kBoardCell) return {kOnBoard, kOnBoard};
  return flowMap_[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
}

void DolphinSystem::Execute() {
  GameContext& game = contexts_.game();
  GameEntity* dolphin = game.dolphinEntity();
  if (dolphin == nullptr) return;
  const float delta = engine::GetTime().deltaTime;
  if (const GameEntity* hero = game.heroEntity(); hero != nullptr && hero->hasPosition()) {
    if (!dolphin->hasPosition()) dolphin->AddPosition(engine::Vec3{});
    Move(game, *dolphin, *hero, delta);
  }
  // Gathering doesn't depend on the hero, so it goes on when there is none to follow.
  Gather(*dolphin, delta);
  if (dolphin->dolphin().collectedDiamonds > 0) {
    if (!dolphin->hasCheckHeroNearby())
      dolphin->AddCheckHeroNearby(std::make_shared<CircleCheckHeroNearbyShape>(kNearbyRadius, engine::Vec2{}));
  } else {
    if (dolphin->hasCheckHeroNearby()) dolphin->RemoveCheckHeroNearby();
    // The nearby mark is removed together with the check, so an empty dolphin doesn't keep a mark
    // from before.
    if (dolphin->hasHeroNearby()) dolphin->RemoveHeroNearby();
  }
}

void DolphinSystem::Move(GameContext& game, GameEntity& dolphin, const GameEntity& hero, float delta) {
  const engine::Vec2 target = GetClosestPointOnRectangleEdge(GetRect(game), hero.position().value.xy());
  const engine::Vec3 position = dolphin.position().value;
  const engine::Vec2 flow = GetDirection(game, target, position.xy());
  // A dolphin on the board has no way through the cells, so it is put straight on its target. This
  // happens after InitDolphin whenever the board covers the origin.
  if (flow.x < kOnBoard + 1) {
    dolphin.ReplacePosition(engine::Vec3{target.x, target.y, 0});
    return;
  }
  const engine::Vec3 toTarget{target.x - position.x, target.y - position.y, 0};
  engine::Vec3 heading;
  // No flow means the dolphin is already in the target's cell, so it heads directly for the point
  // without a gradual turn.
  if (flow.x * flow.x + flow.y * flow.y < 1e-10f) {
    heading = engine::Normalized(toTarget);
    // The component must exist before the heading is written to it below.
    if (!dolphin.hasDolphinDirection()) dolphin.AddDolphinDirection(heading);
  } else {
    const engine::Vec3 along{flow.x, flow.y, 0};
    if (!dolphin.hasDolphinDirection()) dolphin.AddDolphinDirection(along);
    // The turn covers a share of the remaining angle: a frame of 0.02 seconds gives 2 * 0.02 =
    // 0.04 of it.
    heading = engine::Normalized(engine::Slerp(dolphin.dolphinDirection().direction, along, kTurnRate * delta));
  }
  heading.z = 0;
  dolphin.dolphinDirection().direction = heading;
  bool isInSea = false;
  const engine::Vec2 step = (position + heading * (delta * kSpeed)).xy();
  engine::Vec3 next = BoardExtensions::ClampBoardPosition(step, isInSea, false, true, false);
  // A step that reaches the target ends exactly on it, so the dolphin doesn't swing back and forth
  // around the point.
  if (VectorExtensions::IsReached(position.xy(), next.xy(), target)) next = engine::Vec3{target.x, target.y, 0};
  dolphin.ReplacePosition(next);
}

void DolphinSystem::Gather(GameEntity& dolphin, float delta) {
  if (!contexts_.config().hasPremiumSeaConfig()) return;
  const PremiumSeaConfigComponent& config = contexts_.config().premiumSeaConfig();
  const auto limit = static_cast<double>(config.dolphinDiamondLimit);
  double diamonds = dolphin.dolphin().collectedDiamonds;
  // A full dolphin holds its timer at 0, so after its diamonds are taken the next one needs a
  // whole period.
  if (diamonds >= limit) {
    dolphin.dolphin().timer = 0;
    return;
  }
  double timer = dolphin.dolphin().timer + delta;
  // The running time is written in place; ReplaceDolphin is called just when the count changes.
  dolphin.dolphin().timer = timer;
  // A period of 0 or less would gather without end; it gathers nothing.
  const auto period = static_cast<double>(config.dolphinTimeToCollectDiamonds);
  // A long frame can yield several diamonds: with a period of 10, a timer of 25 gives two and
  // leaves 5. Reaching the limit ends the loop and discards the remaining time.
  while (period > 0 && timer >= period) {
    timer -= period;
    diamonds += 1;
    if (diamonds >= limit) timer = 0;
    dolphin.ReplaceDolphin(diamonds, timer);
    if (diamonds >= limit) return;
  }
}
