#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/island/building_unlocks/IslandLevelUpPopupProperties.h"
#include "platform/engine/Routine.h"
#include "ui/frames/UIPopup.h"

class TextCharacters;
namespace tween {
class CharacterTweener;
}
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui

// Compiled once, in IslandLevelPopups.cpp.
extern template class UIFrame<IslandLevelUpPopupProperties>;
extern template class UIPopup<IslandLevelUpPopupProperties>;

// The banner of a won island level: its letters spring in one after another,
// and it closes by itself.
class IslandLevelCompletedPopup final : public UIPopup<> {
  ENGINE_REFLECT(IslandLevelCompletedPopup)
  static constexpr const char* kTerm = "UI/island/island_completed";
  static constexpr float kLetterDuration = 0.7f;
  static constexpr float kLetterDelay = 0.05f;
  static constexpr float kShownSeconds = 3;
  engine::Ref<ui::CanvasGroup> canvasGroup;
  engine::Ref<ui::Text> text;

  IslandLevelCompletedPopup();
  ~IslandLevelCompletedPopup() override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterEnabled() override;
  void OnBeforeDisappear() override;

 private:
  using UIPopup<>::Show;
  engine::Routine Show();
  engine::RoutineHandle showing_;
  std::unique_ptr<TextCharacters> letters_;
  std::unique_ptr<tween::CharacterTweener> tweener_;
};

// What an island level brought: a new plant, more room on the board and,
// below the last player level, more land, which grows once the popup closes.
class IslandLevelUpPopup final : public UIPopup<IslandLevelUpPopupProperties> {
  ENGINE_REFLECT(IslandLevelUpPopup)

  const std::string& PlantId() const { return plantId_; }
  bool HasPlant() const { return hasPlant_; }
  bool HasCapacityIncreased() const { return hasCapacityIncreased_; }
  bool HasLandExtended() const { return hasLandExtended_; }
  int32_t OldCapacity() const { return oldCapacity_; }
  int32_t NewCapacity() const { return newCapacity_; }

  // Grows the main board from the previous level's size to this one's.
  void ExtendLand();

 protected:
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void OnAfterDisappear() override;

 private:
  std::string plantId_;
  bool hasPlant_ = false;
  bool hasCapacityIncreased_ = false;
  bool hasLandExtended_ = false;
  int32_t oldCapacity_ = 0;
  int32_t newCapacity_ = 0;
};

// Asks before the island is left for the map.
class IslandLeavePopup final : public UIPopup<> {
  ENGINE_REFLECT(IslandLeavePopup)
  void Leave();
};
