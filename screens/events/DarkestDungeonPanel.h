#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"
#include "ui/rewards/RewardViewModel.h"

class FlyingObjectData;
class ListController;
class RewardValue;
namespace engine {
class GameObject;
}

// The dungeon's HUD: the torch left, the enemy chance of a normal room, the
// room number, the strip of what the run has collected, and the ways to a
// new torch, the room help and out.
class DarkestDungeonPanel final : public UIPanel<UIPanelProperties>, public IAnyDarkestDungeonHeroListener {
  ENGINE_REFLECT(DarkestDungeonPanel)
  static constexpr const char* kTorchFlow = "darkest_dungeon_torch";
  // Rooms where the refill waits for its tutorial.
  static constexpr int32_t kTutorialRooms = 3;
  using Reward = std::pair<std::string, RewardEntry>;

  engine::Ref<ListController> rewardsList;
  engine::Ref<engine::GameObject> rewardsLastObj;

  std::vector<RewardValue*> CollectedRewards() const { return cells_.Values(); }
  const std::vector<Reward>& Collected() const { return collected_; }
  const std::string& TorchPercentage() const { return torchPercentage_; }
  float TorchPercentageNormalized() const { return torchNormalized_; }
  const std::string& EnemyChance() const { return enemyChance_; }
  int32_t Room() const { return room_; }
  bool CanShowRefreshButton() const { return canShowRefresh_; }

  // "{0}%" with the share rounded half to even.
  static std::string Percentage(double share);

  void ReplenishTorch();
  void OpenGetMorePopup();
  void OpenInfoPopup();
  void BackToMain();
  void Update() override;

  void OnAnyDarkestDungeonHero(GameEntity* entity, int32_t roomIndex, float remainingTorch,
                               const std::vector<DarkestDungeonHeroComponent_CollectedReward>& collectedRewardIndices,
                               int32_t enemyProtector, const DarkestDungeonHeroComponent_Data& data) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void UpdateRewards(bool isInit);
  void UpdateTorchPercentage();
  void UpdateRoom();
  void UpdateButtonStatus();
  void ReplaceStrip(const RewardHelper::RewardData& bundle);

  entities::EntityHandle<GameEntity> gameListener_;
  std::vector<Reward> collected_;
  RewardValues cells_;
  std::string torchPercentage_ = "0%", enemyChance_ = "-%";
  float torchNormalized_ = 0;
  int32_t room_ = 0;
  bool canShowRefresh_ = false;
  // The strip waits for the first redirected flight to land.
  std::shared_ptr<FlyingObjectData> awaited_;
  RewardHelper::RewardData pending_;
  bool hasPending_ = false;
};
