#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "ui/frames/UIPopup.h"

class HeroSkinController;
class ListController;
class RewardValue;
class RewardViewModel;
class TreasureMineRewardController;
namespace engine {
class Animation;
}
namespace ui {
class ScrollRect;
}

// The treasure mine, played floor by floor: the elevator rides down, the
// floor's chests appear, the player opens one (and may buy a second), a
// skeleton stops the ride until its toll is paid, and the last floor pays
// its fixed rewards. Every taken chest is only previewed until the run
// ends; the payout runs each again with its seed.
class TreasureMinePopup final : public UIPopup<> {
  ENGINE_REFLECT(TreasureMinePopup)
  engine::Ref<engine::GameObject> rewardContainer;
  engine::Ref<engine::GameObject> backgroundContainer;
  // Deepens from the surface's brown to the bottom's dark as the ride goes
  // down; taller than the popup.
  engine::Ref<engine::GameObject> gradientBackground;
  // The way in at the surface, above the first floor's room.
  engine::Ref<engine::GameObject> entranceBackground;
  // The cage the hero rides in, with its clips.
  engine::Ref<engine::Animation> elevator;
  std::string elevatorIdleClip = "ElevatorIdle";
  std::string elevatorMoveClip = "ElevatorMove";
  engine::Ref<HeroSkinController> heroSkin;
  std::string rewardTemplate = "UI/TreasureMine/ChestCell";
  engine::Ref<engine::GameObject> enemyPopup;
  engine::Ref<engine::GameObject> levelContainer;
  engine::Ref<ui::ScrollRect> treasureFloorsScrollView;
  engine::Ref<engine::GameObject> secondRewardContainer;
  engine::Ref<engine::GameObject> finalFloorRewardsContainer;
  engine::Ref<ListController> finalRewards;
  engine::Ref<engine::GameObject> floorsContainer;
  engine::Ref<engine::GameObject> collectedRewardsContainer;
  engine::Ref<engine::GameObject> floorCounterContainer;
  engine::Ref<engine::GameObject> quitButton;
  engine::Ref<engine::GameObject> lastRewardPosition;
  // Where the quit button and the collected strip stand without a banner.
  float quitButtonDefaultPosition = 0;
  float collectedRewardsDefaultPosition = 0;
  // How far a banner along the bottom lifts them.
  static constexpr float kBannerQuitLift = 165;
  static constexpr float kBannerCollectedLift = 145;
  // Stops taps while the elevator moves or a chest opens.
  engine::Ref<engine::GameObject> blocker;
  float popupHeight = 960;

  ~TreasureMinePopup() override;

  std::vector<engine::Object*> Rewards() const;
  std::vector<engine::Object*> FinalRewards() const;
  const std::string& ContinueCost() const { return continueCost_; }
  const std::vector<int32_t>& Levels() const { return levels_; }
  const std::vector<int32_t>& TreasureFloors() const { return treasureFloors_; }
  bool HasEnemyProtector() const { return enemyProtector_ > 0; }
  int32_t EnemyProtector() const { return enemyProtector_; }
  int32_t CurrentFloor() const;
  // The chest cells on the floor, in list order.
  const std::vector<TreasureMineRewardController*>& ActiveRewards() const { return activeRewards_; }
  bool IsBusy() const { return busy_; }

  void MoveToNextLevel();
  void SelectReward(TreasureMineRewardController* cell);
  void Continue();
  void GiveUp();
  void Quit();
  void Complete();

  void UpdateRewardPositions(bool animated);
  void UpdateTreasureFloorsUI(bool animated);
  void UpdateEnemyProtector();
  void ShowDiamondAmount(bool status);
  // The quit button and the collected strip, lifted above a banner when one shows.
  void PlaceAboveBanner(bool bannerShown);

  // Developer operations: a fresh run from a fixed seed, and a jump.
  static void Open();
  static void SetTreasureRoom(int32_t room);

 protected:
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void OnAfterDisappear() override;

 private:
  void UpdateNextFloor();
  void Take(TreasureMineRewardController* cell);
  void ShowEnemyEncounterPopup();
  void RebuildRewards();
  void ShowFloor();
  void ClearCells();
  void SetBlocked(bool blocked);
  void Run(engine::Routine routine);
  TreasureMineRewardController* NewCell();
  float GradientY(int32_t floor) const;
  void PlaceBackgrounds(int32_t floor);
  void PlayElevator(const std::string& clip);
  // Where a taken reward flies: its cell in the collected strip, or the
  // strip's end for a reward not found yet.
  engine::GameObject* FlightTarget(const std::string& rewardId) const;
  engine::Routine NextFloorSequence();
  engine::Routine RevealSequence(TreasureMineRewardController* cell);
  engine::Routine ScaleIn();

  std::vector<TreasureMineRewardController*> activeRewards_;
  std::vector<std::unique_ptr<RewardValue>> rewards_, finalRewards_;
  std::vector<int32_t> levels_, treasureFloors_;
  std::string continueCost_;
  int32_t enemyProtector_ = 0;
  engine::Ref<engine::GameObject> currentRoom_;
  bool busy_ = false;
};
