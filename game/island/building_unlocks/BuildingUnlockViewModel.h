#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "platform/engine/Sprites.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class FlyingObjectModule;
class MetaEntity;
struct FlyingObjectEventArgs;

// The island-level widget: the level, the points toward the next one (less
// the wood still flying to the widget, so the count rises as each piece
// lands), the current and next camp building, the next level's first reward
// and the features this level brought; and the control that asks to
// complete a manual step.
class BuildingUnlockViewModel final : public ViewModelBase, public IBuildingUnlockProgressionListener {
  ENGINE_REFLECT(BuildingUnlockViewModel)
 public:
  using FeatureList = std::vector<std::pair<std::string, std::string>>;
  static constexpr const char* kWoodAsset = "Prefabs/UI/FlyingObjects/Wood";
  static constexpr const char* kWoodTarget = "Wood";

  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  void UpdateProgression();
  void CompleteUnlock();
  // Also tells the tutorial that the camp control was tapped.
  void OpenPopup();
  // The farm map of the island's levels.
  void OpenPlotsPopup();

  void OnBuildingUnlockProgression(MetaEntity* entity, int32_t currentIndex, double progression) override;
  void FlyingObjectCreated(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);
  void FlyingObjectReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& e);

  int32_t CurrentLevel() const { return currentLevel_; }
  int32_t MaxLevel() const { return maxLevel_; }
  bool AllUnlocksCompleted() const { return allUnlocksCompleted_; }
  double CurrentAmount() const { return currentAmount_; }
  double RequiredAmount() const { return requiredAmount_; }
  bool CanComplete() const { return canComplete_; }
  const engine::SpritePtr& BuildingSprite() const { return buildingSprite_; }
  int32_t BuildingLevel() const { return buildingLevel_; }
  const engine::SpritePtr& NextBuildingSprite() const { return nextBuildingSprite_; }
  int32_t NextBuildingLevel() const { return nextBuildingLevel_; }
  int32_t CurrentMaterialMaxLevel() const { return currentMaterialMaxLevel_; }
  int32_t PreviousMaterialMaxLevel() const { return previousMaterialMaxLevel_; }
  const RewardViewModel::Reward& RewardData() const { return rewardData_.Get(); }
  RewardValue* RewardDataValue() const { return rewardData_.Value(); }
  bool HasFeatureUnlocks() const { return hasFeatureUnlocks_; }
  const FeatureList& FeatureUnlocks() const { return featureUnlocks_; }
  // The same pairs for a list binder: one (name, sprite path) list each.
  std::vector<std::vector<std::string>> FeatureUnlockValues() const;

 private:
  int CountWoodInFlight() const;
  void OnWood(const FlyingObjectEventArgs& e);

  FlyingObjectModule* flying_ = nullptr;
  MetaEntity* listened_ = nullptr;
  int32_t currentLevel_ = 0;
  int32_t maxLevel_ = 0;
  bool allUnlocksCompleted_ = false;
  double currentAmount_ = 0;
  double requiredAmount_ = 1;
  bool canComplete_ = false;
  engine::SpritePtr buildingSprite_;
  int32_t buildingLevel_ = 0;
  engine::SpritePtr nextBuildingSprite_;
  int32_t nextBuildingLevel_ = 0;
  int32_t currentMaterialMaxLevel_ = 0;
  int32_t previousMaterialMaxLevel_ = 0;
  BoundReward rewardData_;
  bool hasFeatureUnlocks_ = false;
  FeatureList featureUnlocks_;
};
