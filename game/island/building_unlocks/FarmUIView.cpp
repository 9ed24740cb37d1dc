/*
 * Draws one step of the farm map by comparing its own level with the player's current index.
 * Initialize sets the bound values and sprites, then has UpdateContent pose the animators, at once
 * or a frame later. Animate and AnimateNext serve the two steps on either side of a completion:
 * the one just finished and the one after it. Each reads the index again and ends at once when the
 * view is not the step concerned.
 */
#include "game/island/building_unlocks/FarmUIView.h"

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

// A look the template has no clip for stays as it is, without an error per step.
void PlayIfHeld(const engine::Ref<engine::Animation>& animator, const std::string& clip) {
  if (animator && animator->GetClip(clip) != nullptr) animator->Play(clip);
}

void SetShown(const engine::Ref<engine::Animation>& animator, bool shown) {
  if (animator) animator->gameObject()->SetActive(shown);
}

}  // namespace

const engine::FieldTable<FarmUIView>& FarmUIView::Fields() {
  using T = FarmUIView;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("pinAnimator", &T::pinAnimator)
          .Field("plantAnimator", &T::plantAnimator)
          .Field("truckAnimator", &T::truckAnimator)
          .Field("decorationsAnimator", &T::decorationsAnimator)
          .Field("farmBuildingsAnimator", &T::farmBuildingsAnimator)
          .Field("islandsAnimator", &T::islandsAnimator)
          .Field("chest", &T::chest)
          .Property<int32_t>("Level", &T::Level)
          .Property<const engine::SpritePtr&>("PlantImage", &T::PlantImage)
          .Property<const engine::SpritePtr&>("Island1Image", &T::Island1Image)
          .Property<const engine::SpritePtr&>("Island2Image", &T::Island2Image)
          .Property<const engine::SpritePtr&>("DecorationImage", &T::DecorationImage)
          .Property<bool>("IsPinEnabled", &T::IsPinEnabled)
          .Property<bool>("IsTruckEnabled", &T::IsTruckEnabled);
  return table;
}

void FarmUIView::ReadCurrentLevel() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // A player without progression counts as being at level 0, which puts prevLevel at -1.
  currentLevel = meta.hasBuildingUnlockProgression() ? meta.buildingUnlockProgression().currentIndex : 0;
  prevLevel = currentLevel - 1;
}

void FarmUIView::Initialize(int32_t level) {
  level_ = level;
  OnPropertyChanged("Level");
  ReadCurrentLevel();
  // Cleared first, so that a level without a row or a plant config does not show the plant of an
  // earlier Initialize.
  plantImage_ = nullptr;
  if (const auto* row = BuildingUnlockExtensions::GetCurrentBuildingData(Contexts::sharedInstance().meta(), level)) {
    if (const ConfigEntity* plant = ConfigManager::GetConfig(row->uiPlant))
      plantImage_ = InfoExtensions::GetInfoSprite(*plant);
    // The sprite names use the row's own index: a row with index 3 asks for "FarmMap#Island1_3".
    const std::string n = std::to_string(row->index);
    island1Image_ = SpriteLoader::GetSprite("FarmMap#Island1_" + n);
    island2Image_ = SpriteLoader::GetSprite("FarmMap#Island2_" + n);
    decorationImage_ = SpriteLoader::GetSprite("FarmMap#Decoration1_" + n);
  }
  // With the current level at 3, steps from 3 upwards have the pin enabled, and only step 3 has
  // the truck.
  isPinEnabled_ = level_ >= currentLevel;
  isTruckEnabled_ = level_ == currentLevel;
  OnPropertyChanged("IsPinEnabled");
  OnPropertyChanged("IsTruckEnabled");
  PlayIfHeld(truckAnimator, "TruckIdle");
  // A view laid out while its page is still hidden cannot wait a frame: it
  // takes its state now.
  if (gameObject()->activeInHierarchy())
    StartRoutine(DelayedContentUpdate());
  else
    UpdateContent();
}

// The animators take their first state a frame after the view is laid out.
engine::Routine FarmUIView::DelayedContentUpdate() {
  co_await engine::NextFrame{};
  UpdateContent();
}

void FarmUIView::UpdateContent() {
  // Both this test and the one for `locked` are strict, so the current step is neither. At current
  // level 3, step 2 is completed, step 4 is locked, and step 3 has a closed pin on unlocked land.
  const bool completed = level_ < currentLevel;
  SetShown(plantAnimator, completed);
  if (chest) chest->SetActive(false);
  // A completed step shows its grown crops at once, with no growing.
  PlayIfHeld(pinAnimator, completed ? "MapPinsCompleted" : "MapPinsClosed");
  const bool locked = currentLevel < level_;
  PlayIfHeld(decorationsAnimator, locked ? "DecorationsLocked" : "DecorationsUnlocked");
  PlayIfHeld(farmBuildingsAnimator, locked ? "FarmBuildingsLocked" : "FarmBuildingsUnlocked");
  PlayIfHeld(islandsAnimator, locked ? "IslandsLocked" : "IslandsUnlocked");
}

engine::Routine FarmUIView::Animate() {
  // The index may have moved since Initialize. A view of level 2 goes on only if it is now 3.
  ReadCurrentLevel();
  if (currentLevel != level_ + 1) co_return;
  co_await engine::WaitForSeconds{0.1f};
  // The flag is otherwise worked out only in Initialize, so it is switched off by hand here and
  // announced.
  isPinEnabled_ = false;
  OnPropertyChanged("IsPinEnabled");
  // UpdateContent left the crops hidden while the step was not completed, so their object is
  // activated before its clip plays.
  SetShown(plantAnimator, true);
  PlayIfHeld(plantAnimator, "MapCropsGrow");
  co_await engine::WaitForSeconds{1.0f};
  PlayIfHeld(pinAnimator, "MapPins");
  PlayIfHeld(truckAnimator, "TruckMove");
}

engine::Routine FarmUIView::AnimateNext() {
  ReadCurrentLevel();
  if (currentLevel != level_) co_return;
  // Animate waits 1.1 seconds in all before the truck moves. If both routines start together, the
  // reveal therefore begins 1.4 seconds after the truck sets off.
  co_await engine::WaitForSeconds{2.5f};
  PlayIfHeld(islandsAnimator, "IslandsReveal");
  PlayIfHeld(decorationsAnimator, "DecorationsReveal");
  co_await engine::WaitForSeconds{0.3f};
  PlayIfHeld(farmBuildingsAnimator, "FarmBuildingsReveal");
  co_await engine::WaitForSeconds{0.7f};
  if (chest) chest->SetActive(false);
}
