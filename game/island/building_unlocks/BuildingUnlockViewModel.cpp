/*
 * Gathers what the island-level widget shows into cached fields and announces them to the
 * bindings. UpdateProgression is the single place that computes them; it runs at Initialize,
 * whenever the progression changes, and when wood starts or ends a flight. User actions go the
 * other way: they only set a flag on the progression entity, and the new level comes back through
 * the listener. Initialize and Destroy must pair up, because the progression entity and the
 * flying-object module both hold references to this object.
 */
#include "game/island/building_unlocks/BuildingUnlockViewModel.h"

#include <algorithm>

#include "core/rewards/RewardHelper.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

// An empty path means no picture, not a broken one.
engine::SpritePtr SpriteOf(const std::string& path) { return path.empty() ? nullptr : SpriteLoader::GetSprite(path); }

// A building no reached level has touched counts as level 0.
int32_t CountOf(const std::map<std::string, int32_t>& buildings, const std::string& id) {
  const auto found = buildings.find(id);
  return found != buildings.end() ? found->second : 0;
}

}  // namespace

const engine::FieldTable<BuildingUnlockViewModel>& BuildingUnlockViewModel::Fields() {
  using T = BuildingUnlockViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<int32_t>("CurrentLevel", &T::CurrentLevel)
          .Property<int32_t>("MaxLevel", &T::MaxLevel)
          .Property("RewardData", &T::RewardDataValue)
          .Property<bool>("AllUnlocksCompleted", &T::AllUnlocksCompleted)
          .Property<double>("CurrentAmount", &T::CurrentAmount)
          .Property<double>("RequiredAmount", &T::RequiredAmount)
          .Property<bool>("CanComplete", &T::CanComplete)
          .Property<const engine::SpritePtr&>("BuildingSprite", &T::BuildingSprite)
          .Property<int32_t>("BuildingLevel", &T::BuildingLevel)
          .Property<const engine::SpritePtr&>("NextBuildingSprite", &T::NextBuildingSprite)
          .Property<int32_t>("NextBuildingLevel", &T::NextBuildingLevel)
          .Property<int32_t>("CurrentMaterialMaxLevel", &T::CurrentMaterialMaxLevel)
          .Property<int32_t>("PreviousMaterialMaxLevel", &T::PreviousMaterialMaxLevel)
          .Property<bool>("HasFeatureUnlocks", &T::HasFeatureUnlocks)
          .Property("FeatureUnlocks", &T::FeatureUnlockValues)
          .Method("CompleteUnlock", &T::CompleteUnlock)
          .Method("OpenPopup", &T::OpenPopup)
          .Method("OpenPlotsPopup", &T::OpenPlotsPopup);
  return table;
}

void BuildingUnlockViewModel::Initialize(const BindingValue&) {
  MetaContext& meta = Meta();
  // Without a progression there is nothing to listen to, and the fields keep their defaults.
  if (meta.hasBuildingUnlockProgression()) {
    // The entity is remembered so that Destroy can tell whether the current progression is still
    // the one listened to.
    listened_ = meta.buildingUnlockProgressionEntity();
    listened_->AddBuildingUnlockProgressionListener(this);
  }
  UpdateProgression();
  // The UI manager may not exist yet; the widget then works without wood in flight.
  flying_ = UIManager::GetInstance() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  if (flying_ != nullptr) {
    flying_->OnFlyingObjectCreated += {this, &BuildingUnlockViewModel::FlyingObjectCreated};
    flying_->OnFlyingObjectReached += {this, &BuildingUnlockViewModel::FlyingObjectReached};
  }
}

void BuildingUnlockViewModel::Destroy() {
  MetaContext& meta = Meta();
  // The level may have been left, and its progression destroyed, before the widget.
  if (listened_ != nullptr && meta.hasBuildingUnlockProgression() &&
      meta.buildingUnlockProgressionEntity() == listened_ && listened_->hasBuildingUnlockProgressionListener())
    listened_->RemoveBuildingUnlockProgressionListener(this);
  listened_ = nullptr;
  // Without this the module would go on calling an object that is gone.
  if (flying_ != nullptr) {
    flying_->OnFlyingObjectCreated -= {this, &BuildingUnlockViewModel::FlyingObjectCreated};
    flying_->OnFlyingObjectReached -= {this, &BuildingUnlockViewModel::FlyingObjectReached};
    flying_ = nullptr;
  }
}

int BuildingUnlockViewModel::CountWoodInFlight() const {
  if (flying_ == nullptr) return 0;
  const auto* flights = flying_->GetFlyingObjectsWithId(kWoodAsset);
  if (flights == nullptr) return 0;
  // Empty entries and pieces that have already landed are left out.
  return static_cast<int>(
      std::count_if(flights->begin(), flights->end(), [](const auto& flight) { return flight && !flight->isReached; }));
}

void BuildingUnlockViewModel::UpdateProgression() {
  const int wood = CountWoodInFlight();
  MetaContext& meta = Meta();
  const BuildingUnlockConfigComponent* config = BuildingUnlockExtensions::GetCurrentBuildingConfig();
  // An early return leaves the last values in place and notifies nobody.
  if (config == nullptr || config->unlocks.empty() || !meta.hasBuildingUnlockProgression()) return;
  const auto& rows = config->unlocks;
  const BuildingUnlockProgressionComponent& progress = meta.buildingUnlockProgression();
  const int32_t i = progress.currentIndex;
  const auto count = static_cast<int32_t>(rows.size());
  // Rows are read in range: a saved level past a shortened table reads the last.
  const auto row = [&](int32_t k) -> const BuildingUnlockConfigComponent_Data& {
    return rows[static_cast<size_t>(std::clamp(k, 0, count - 1))];
  };

  // The index is the level reached: row i - 1 brought it and row i leads to the next. With 5 rows,
  // index 5 means all are done.
  allUnlocksCompleted_ = i >= count;
  currentMaterialMaxLevel_ = row(i - 1).maxPlantLevel;
  // Up to level 1 there is no earlier row, so both limits are equal and no rise shows.
  previousMaterialMaxLevel_ = i > 1 ? row(i - 2).maxPlantLevel : currentMaterialMaxLevel_;
  // Each piece in flight hides one point: 12 points with 3 pieces flying show 9. The floor keeps 2
  // points with 3 flying at 0.
  currentAmount_ = std::max(0.0, progress.progression - wood);
  buildingSprite_ = SpriteOf(row(i - 1).sprite);
  featureUnlocks_.clear();
  // The configuration pairs are (sprite, name) and are stored here as (name, sprite). Clearing the
  // list first keeps a refresh from adding the same features again.
  for (const auto& [sprite, name] : row(i - 1).featureUnlocks) featureUnlocks_.emplace_back(name, sprite);
  hasFeatureUnlocks_ = !featureUnlocks_.empty();
  OnPropertyChanged("FeatureUnlocks");
  OnPropertyChanged("HasFeatureUnlocks");
  const auto buildings = BuildingUnlockExtensions::GetCurrentBuildings(meta);
  // The count already includes row i - 1, so this is the building's level after the latest
  // upgrade.
  buildingLevel_ = CountOf(buildings, row(i - 1).buildingId);

  // Cleared first, so that the reward of an earlier level does not stay when the next one has
  // none.
  rewardData_.Set({});
  if (allUnlocksCompleted_) {
    // With no next row, the requirement is a fixed 1 and completion is off whatever the points
    // are.
    requiredAmount_ = 1;
    canComplete_ = false;
  } else {
    const BuildingUnlockConfigComponent_Data& next = row(i);
    requiredAmount_ = next.requirement;
    // Compared with the shown amount, so the control waits for the wood: a requirement of 10 with
    // 12 points and 3 pieces flying is not met until one lands.
    canComplete_ = next.requirement <= currentAmount_;
    nextBuildingSprite_ = SpriteOf(next.sprite);
    // The level the building would have after the next unlock: 2 upgrades so far give 3, and a
    // first upgrade gives 1. A row without a building gives 0.
    nextBuildingLevel_ = next.buildingId.empty() ? 0 : CountOf(buildings, next.buildingId) + 1;
    // A preview: the sandbox flag keeps the functions from granting anything.
    FunctionData record;
    record.isSandbox = true;
    for (const auto& reward : next.rewardFunctions)
      if (reward) reward->Execute(&record);
    const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
    // Only the first reward is shown, even when the row grants several.
    if (!rewards.allRewards.empty()) rewardData_.Set(rewards.allRewards.front());
  }
  currentLevel_ = i;
  maxLevel_ = count;

  // Sent after all the fields are set, so a binding that reads several properties during one
  // notification does not mix old and new values.
  for (const char* name :
       {"CurrentLevel", "MaxLevel", "RewardData", "BuildingSprite", "BuildingLevel", "NextBuildingSprite",
        "NextBuildingLevel", "CurrentMaterialMaxLevel", "PreviousMaterialMaxLevel", "AllUnlocksCompleted",
        "CurrentAmount", "RequiredAmount", "CanComplete"})
    OnPropertyChanged(name);
}

// Builds a new list at each call, in the order of the stored pairs.
std::vector<std::vector<std::string>> BuildingUnlockViewModel::FeatureUnlockValues() const {
  std::vector<std::vector<std::string>> values;
  values.reserve(featureUnlocks_.size());
  for (const auto& [name, sprite] : featureUnlocks_) values.push_back({name, sprite});
  return values;
}

// Only requests the unlock by setting a flag; neither points nor level change here. The answer in
// canComplete_ dates from the last refresh, and the progression may have gone since, hence the
// second test.
void BuildingUnlockViewModel::CompleteUnlock() {
  if (canComplete_ && Meta().hasBuildingUnlockProgression())
    Meta().buildingUnlockProgressionEntity()->isCompleteBuildingUnlock(true);
}

// The tutorial event is sent even when the unlock cannot be completed yet.
void BuildingUnlockViewModel::OpenPopup() {
  CompleteUnlock();
  TutorialEvents::TappedCampUpgrade.SendEvent();
}

void BuildingUnlockViewModel::OpenPlotsPopup() { UIViews::Popup::Plots.Show(); }

// The arguments are ignored, since the refresh reads the whole state from the context.
void BuildingUnlockViewModel::OnBuildingUnlockProgression(MetaEntity*, int32_t, double) { UpdateProgression(); }

// Objects flying to other targets do not affect the shown points, so they cause no refresh.
void BuildingUnlockViewModel::OnWood(const FlyingObjectEventArgs& e) {
  if (e.data && e.data->targetId == kWoodTarget) UpdateProgression();
}

// Both ends of a flight refresh the widget, since a piece starts being held back at one and stops
// at the other.
void BuildingUnlockViewModel::FlyingObjectCreated(FlyingObjectModule*, const FlyingObjectEventArgs& e) { OnWood(e); }
void BuildingUnlockViewModel::FlyingObjectReached(FlyingObjectModule*, const FlyingObjectEventArgs& e) { OnWood(e); }
