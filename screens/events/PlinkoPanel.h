#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/engine/Math.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine
namespace ui {
class ScrollRect;
}

// The plinko board's HUD: the scores, the balls left, the strip of stages that
// scrolls to the one reached, the undo and its price, and a character whose
// eyes follow the ball and who cheers or sulks at each scored ball.
class PlinkoPanel final : public UIPanel<UIPanelProperties>,
                          public IAnyPlinkoScoreListener,
                          public IAnyPlinkoMiniGameListener,
                          public IAnyPlinkoUndoableScoreListener,
                          public IAnyPlinkoUndoableScoreRemovedListener {
  ENGINE_REFLECT(PlinkoPanel)
  // A total that moves by this much or less leaves the strip where it is.
  static constexpr double kScrollThreshold = 0.001;
  static constexpr float kScrollDelay = 0.3f;
  static constexpr float kScrollSeconds = 0.2f;

  engine::Ref<ui::ScrollRect> rewardsScrollView;
  engine::Ref<engine::Animation> characterAnim;
  std::string characterIdleClip = "PlinkoIdle";
  std::string characterWinClip = "PlinkoWin";
  std::string characterLoseClip = "PlinkoLose";
  engine::Ref<engine::GameObject> characterEyes;
  engine::Vec2 characterEyesRange{6, 4};

  const std::string& TotalScore() const { return totalScore_; }
  const std::string& CurrentScore() const { return currentScore_; }
  const std::vector<int32_t>& RewardStages() const { return rewardStages_; }
  int32_t RemainingBalls() const { return remainingBalls_; }
  bool IsUndoAvailable() const { return isUndoAvailable_; }
  const std::string& UndoCost() const { return undoCost_; }
  // The total at the strip's last scroll.
  double OldTotal() const { return oldTotal_; }

  // Opens the undo popup, which asks to pay.
  void Undo();
  void Update() override;

  // The highest stage whose requirement `total` meets; 0 when none is.
  static int32_t ReachedStage(double total);

  void OnAnyPlinkoScore(GameEntity* entity, double total, double current) override;
  void OnAnyPlinkoMiniGame(GameEntity* entity, int32_t remainingBalls,
                           const PlinkoMiniGameComponent_Data& sessionData) override;
  void OnAnyPlinkoUndoableScore(GameEntity* entity, double score,
                                const OrderedMap<int32_t, int32_t>& sinkMultipliers) override;
  void OnAnyPlinkoUndoableScoreRemoved(GameEntity* entity) override;

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void UpdateRewardsPosition(bool animated);
  void UpdateBalls();
  void UpdateUndoStatus();
  void UpdateAnimStatus(bool scored);
  void UpdateEyes();

  entities::EntityHandle<GameEntity> gameListener_;
  std::string totalScore_ = "0", currentScore_ = "0", undoCost_;
  std::vector<int32_t> rewardStages_;
  int32_t remainingBalls_ = 0;
  bool isUndoAvailable_ = false;
  double oldTotal_ = 0;
};
