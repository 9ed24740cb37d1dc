#pragma once

#include <optional>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/Curve.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/entities/EntityHandle.h"

class MetaEntity;
namespace engine {
class Animation;
}

// The land's picture: the board sprite, its golden frame and the background
// around it follow the board's size and grow along `curve` when the board is
// upgraded; decorations keep to the background's edge and the board sprite
// changes with the map's progress.
class BoardView final : public GameElementViewController,
                        public engine::IUnseen,
                        public IBoardListener,
                        public IAnyPremiumLandListener,
                        public IAnyMapProgressionListener {
  ENGINE_REFLECT(BoardView)
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::SpriteRenderer> backgroundSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> goldenFrame;
  engine::Vec2 offset{1, 1};
  engine::Vec2 goldenOffset{1, 1};
  engine::Vec2 backgroundOffset{1.6f, 1.3f};
  std::vector<engine::Ref<engine::GameObject>> decorations;
  engine::Ref<engine::Animation> upgradeAnimation;
  std::vector<engine::SpritePtr> backgroundsPerLevel;

  // The clip the level-up popups play with a land extension.
  static constexpr const char* kExpandClip = "BoardExpandBounce";

  void Show() override;
  void Hide() override;
  // A view handed back without Hide stops listening too.
  void DeregisterListeners(GameEntity* entity) override;
  void OnBoard(GameEntity* entity, engine::Vec2 size, float seaDistance) override;
  // Grows to `size` as a board change does, and bounces the land.
  void PlayAnimationManually(GameEntity* entity, engine::Vec2 size);
  // Sets the sizes at once, stopping a running growth.
  void SetSize(engine::Vec2 size);
  void OnAnyPremiumLand(MetaEntity* entity, DateTime date,
                        const OrderedMap<std::string, PremiumLandComponent_SpawnData>& spawnData) override;
  void OnAnyMapProgression(MetaEntity* entity, int32_t currentIndex, double progression) override;

  // The world size a renderer shows now, and the scale that makes it show
  // `size`.
  static engine::Vec2 SizeOf(const engine::SpriteRenderer* renderer);
  static void Resize(engine::SpriteRenderer* renderer, engine::Vec2 size);
  // Advances a running growth by the frame's time.
  void Update() override;
  bool IsGrowing() const { return tween_.has_value(); }
  const engine::Curve& Curve() const { return curve_; }
  void SetCurve(engine::Curve curve) { curve_ = std::move(curve); }

 private:
  struct Tween {
    engine::Vec2 start, board, golden, background;
    float duration = 0, time = 0;
  };
  std::vector<float> CurvePairs() const;
  void SetCurvePairs(const std::vector<float>& pairs);
  void StartTween(engine::Vec2 size);
  void SetSizes(engine::Vec2 board, engine::Vec2 golden, engine::Vec2 background);
  void UpdateDecorations();
  void UpdateBoardSprite();
  void UpdateGoldenFrame();
  void StopListening();

  engine::Curve curve_;
  std::optional<Tween> tween_;
  entities::EntityHandle<GameEntity> listened_;
  entities::EntityHandle<MetaEntity> metaListener_;
  std::vector<engine::Vec3> decorationOffsets_;
  bool offsetsRecorded_ = false;
};
