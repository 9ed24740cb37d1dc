#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "platform/tween/Tween.h"
#include "ui/frames/UIPanel.h"
#include "ui/rewards/RewardViewModel.h"

class ListController;
class RewardValue;
class TextCharacters;
namespace tween {
class CharacterTweener;
}
namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

// The road board's HUD: the die, the strip of what the run has gathered, the
// end-of-run message and the way home.
class RoadBoardPanel final : public UIPanel<UIPanelProperties>,
                             public IAnyRoadBoardListener,
                             public IAnyMoveRoadBoardHeroListener,
                             public IAnyMoveRoadBoardHeroRemovedListener,
                             public IAnyRoadBoardReachedStartRemovedListener {
  ENGINE_REFLECT(RoadBoardPanel)
  RoadBoardPanel();
  ~RoadBoardPanel() override;
  static constexpr const char* kDiceOffer = "dv_iap_dice_pack";
  static constexpr float kRollSeconds = 0.6f;
  using Reward = std::pair<std::string, RewardEntry>;

  engine::Ref<engine::GameObject> diceRollAnimation;
  std::vector<engine::Ref<engine::GameObject>> diceResults;
  engine::Ref<ListController> rewardsList;
  engine::Ref<engine::GameObject> rewardsLastObj;
  engine::Ref<ui::Text> rewardsGrantedText;
  engine::Ref<engine::GameObject> exitButton;
  engine::Ref<engine::GameObject> diceVfx;

  std::vector<RewardValue*> CollectedRewards() const { return cells_.Values(); }
  const std::vector<Reward>& Collected() const { return collected_; }
  bool IsRolling() const { return rollingDice_; }

  void RollDice();
  void BackToMain();
  void Update() override;

  // The cell index the newest reward of `bundle` lands on: the first cell
  // whose amount changed, else the end of the strip for a new id (the
  // number of cells); -1 when the strip already matches.
  static int32_t GetRewardTarget(const std::vector<Reward>& cells, const RewardHelper::RewardData& bundle);

  void OnAnyRoadBoard(GameEntity* entity, const std::vector<RoadBoardComponent_RewardData>& currentRunRewards,
                      const RoadBoardComponent_SessionData& sessionData) override;
  void OnAnyMoveRoadBoardHero(GameEntity* entity, int32_t tilesToMove, int32_t currentTileIndex,
                              float duration) override;
  void OnAnyMoveRoadBoardHeroRemoved(GameEntity* entity) override;
  void OnAnyRoadBoardReachedStartRemoved(GameEntity* entity) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void UpdateRewards(bool isInit);
  void UpdateMovingStatus();
  void ShowFace(int32_t face);
  void ShowText(const std::string& term, const std::string& left, const std::string& right);
  void HideText();
  void ReplaceStrip(const RewardHelper::RewardData& bundle);
  // Flies a gathered reward from the hero to `target`, or a granted one
  // from its cell to `target` (its counter when null).
  void Fly(const Reward& reward, engine::GameObject* target, bool granted);

  entities::EntityHandle<GameEntity> gameListener_;
  std::vector<Reward> collected_;
  RewardValues cells_;
  bool rollingDice_ = false;
  float rollLeft_ = 0;
  // The strip waits for the first flight of the newest reward.
  std::shared_ptr<FlyingObjectData> awaited_;
  RewardHelper::RewardData pending_;
  bool hasPending_ = false;
  std::unique_ptr<TextCharacters> letters_;
  std::unique_ptr<tween::CharacterTweener> tweener_;
  tween::Sequence message_;
};
