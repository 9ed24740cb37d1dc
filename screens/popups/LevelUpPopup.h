#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/LevelUpPopupProperties.h"

class ActionQueue;
class LevelBottomPanel;
class ListController;
class RewardValue;

// Compiled once, in LevelUpPopup.cpp.
extern template class UIFrame<LevelUpPopupProperties>;
extern template class UIPopup<LevelUpPopupProperties>;

// A new player level on the main island: the plant it unlocks, the board's
// new room and the level's rewards. Closing it flies the rewards home and
// queues, on the "chapter" queue, everything the level brought.
class LevelUpPopup final : public UIPopup<LevelUpPopupProperties> {
  ENGINE_REFLECT(LevelUpPopup)
  static constexpr const char* kQueue = "chapter";
  static constexpr float kPlantAnimationSeconds = 0.35f;
  static constexpr int32_t kOfferLevel = 6;
  static constexpr int32_t kSurveyLevel = 28;
  static constexpr int32_t kNotificationLevel = 4;

  // Unset on the template, the HUD's own panel is looked up.
  engine::Ref<LevelBottomPanel> levelBottomPanel;
  engine::Ref<ListController> rewardList;

  const std::string& PlantId() const { return plantId_; }
  bool HasPlant() const { return hasPlant_; }
  // The new plant as the player knows it: its translated name and picture.
  const std::string& PlantName() const { return plantName_; }
  const engine::SpritePtr& PlantImage() const { return plantImage_; }
  int32_t OldCapacity() const { return oldCapacity_; }
  int32_t NewCapacity() const { return newCapacity_; }
  bool HasCapacityIncreased() const { return hasCapacityIncreased_; }
  bool HasLandExtended() const { return hasLandExtended_; }
  bool HasReward() const { return !rewards_.empty(); }
  std::vector<engine::Object*> Rewards() const;

  // The close button: queues the follow-ups, then hides the popup.
  void ClosePopup();
  bool Back() override {
    ClosePopup();
    return true;
  }
  // The land growth, run from the queue.
  void ExtendLand();

 protected:
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void OnAfterDisappear() override;

 private:
  void QueueBoosters(ActionQueue& queue, int32_t level) const;
  void QueuePremiumTours(ActionQueue& queue, int32_t level) const;
  void QueueOffer(ActionQueue& queue, int32_t level) const;
  void QueueSurvey(int32_t level) const;
  LevelBottomPanel* BottomPanel() const;

  std::string plantId_;
  std::string plantName_;
  engine::SpritePtr plantImage_;
  bool hasPlant_ = false;
  int32_t oldCapacity_ = 0;
  int32_t newCapacity_ = 0;
  bool hasCapacityIncreased_ = false;
  bool hasLandExtended_ = false;
  std::vector<std::unique_ptr<RewardValue>> rewards_;
};
