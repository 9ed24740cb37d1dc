#pragma once

#include <array>

#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;
class GameEntity;

// The dolphin of premium sea: it gathers diamonds up to a limit and swims a
// lane around the main board toward the lane's point nearest the hero,
// going round the land, never across it.
class DolphinSystem final : public entities::IExecuteSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/Dolphin";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/DolphinContextUI";
  static constexpr float kSpeed = 4;
  static constexpr float kTurnRate = 2;
  static constexpr float kNearbyRadius = 1;

  // Cells (column, row) of a 3 x 3 grid around the board; (1, 1) is the board.
  using FlowMap = std::array<std::array<engine::Vec2, 3>, 3>;
  static constexpr engine::Vec2Int Directions[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

  explicit DolphinSystem(Contexts& contexts);

  void Execute() override;

  // Completes an entity that has its Dolphin: at the origin, with its view,
  // id and widget.
  static void InitDolphin(GameEntity& dolphin);

  // The lane: a rectangle round the main board, in the sea.
  static engine::Rect GetRect(GameContext& game);
  // The point of the rectangle's edge nearest `point`; ties go to left,
  // right, top, then bottom.
  static engine::Vec2 GetClosestPointOnRectangleEdge(const engine::Rect& rect, engine::Vec2 point);
  // The cell of the grid around the main board that holds `point`.
  static engine::Vec2Int GetCell(GameContext& game, engine::Vec2 point);
  // The heading toward `target`'s cell from `position`'s cell through the
  // cells round the board; (-100, -100) when `position` is on the board.
  engine::Vec2 GetDirection(GameContext& game, engine::Vec2 target, engine::Vec2 position);
  // Every cell's step back toward `target`; the target and the board keep (0, 0).
  void GenerateFlowMap(engine::Vec2Int target);

  const FlowMap& flowMap() const { return flowMap_; }

 private:
  void Move(GameContext& game, GameEntity& dolphin, const GameEntity& hero, float delta);
  void Gather(GameEntity& dolphin, float delta);

  Contexts& contexts_;
  FlowMap flowMap_{};
};
