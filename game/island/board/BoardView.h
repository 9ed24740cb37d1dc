#pragma once

#include <optional>
#include <vector>

#include "game/core/views/GameElementViewController.h"
#include "generated/game/island/board/board.ecs.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"

// The land's picture: the board sprite and the background around it follow
// the board's size, and grow along `curve` when the board is upgraded.
class BoardView final : public GameElementViewController, public IBoardListener {
  ENGINE_REFLECT(BoardView)
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::SpriteRenderer> backgroundSpriteRenderer;
  engine::Vec2 offset{1, 1};
  engine::Vec2 backgroundOffset{1.6f, 1.3f};

  void Show() override;
  void Hide() override;
  void OnBoard(GameEntity* entity, engine::Vec2 size, float seaDistance) override;
  // Sets both sizes at once, stopping a running growth.
  void SetSize(engine::Vec2 size);

  // The world size each renderer shows now.
  static engine::Vec2 SizeOf(const engine::SpriteRenderer* renderer);
  // Advances a running growth by the frame's time.
  void Update() override;
  bool IsGrowing() const { return tween_.has_value(); }
  const engine::Curve& Curve() const { return curve_; }
  void SetCurve(engine::Curve curve) { curve_ = std::move(curve); }

 private:
  struct Tween {
    engine::Vec2 start, board, background;
    float duration = 0, time = 0;
  };
  static void Resize(engine::SpriteRenderer* renderer, engine::Vec2 size);
  std::vector<float> CurvePairs() const;
  void SetCurvePairs(const std::vector<float>& pairs);
  void StartTween(engine::Vec2 size);
  void StopListening();

  engine::Curve curve_;
  std::optional<Tween> tween_;
  entities::EntityHandle<GameEntity> listened_;
};
