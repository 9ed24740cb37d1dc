#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/FlyingObjectActions.h"
#include "core/rewards/RewardHelper.h"
#include "generated/GameEntity.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/flying/FlyingObjectModule.h"

class FunctionData;
class GameEntity;

// What a reward granted, by currency id.
struct RewardResult {
  std::map<std::string, double> currencies;
};

// Shows the reward popup over prepared, paused flights and completes once
// every flight has reached its target; at once when there is no reward.
class RewardsWithPopupAction final : public FlyingObjectsAction {
 public:
  RewardsWithPopupAction(const FunctionData* functionData, std::string chestVisual);
  RewardsWithPopupAction(RewardHelper::RewardData rewardData, std::string chestVisual);
  void Create() override;
  void Start() override;
  std::string ToString() const override { return "RewardsWithPopupAction"; }

  const RewardHelper::RewardData& RewardData() const { return rewardData; }

 private:
  void OnFlyingObjectEvent(const FlyingObjectEventArgs& args) override;
  bool AllRewardFlightsReached() const;

  RewardHelper::RewardData rewardData;
  std::string chestVisual;
};

// Unlocks chapter-scene elements with their animation, then sparkles them;
// completes when the last sparkle has finished, at once when no element is
// present.
class AnimateChapterSceneElementAction final : public AbstractAction,
                                               public IChapterSceneElementAnimationCompleteListener,
                                               public IChapterSceneElementSparkleCompleteListener {
 public:
  AnimateChapterSceneElementAction(std::string sceneUid, std::vector<std::string> elementUids);
  ~AnimateChapterSceneElementAction() override { RemoveListeners(); }

  void Start() override;
  void End() override { RemoveListeners(); }
  std::string ToString() const override { return "AnimateChapterSceneElementAction " + sceneUid; }

  void OnChapterSceneElementAnimationComplete(GameEntity* entity) override;
  void OnChapterSceneElementSparkleComplete(GameEntity* entity) override;

 private:
  void RemoveListeners();

  std::string sceneUid;
  std::vector<entities::EntityHandle<GameEntity>> elements;
  int count = 0;
};
