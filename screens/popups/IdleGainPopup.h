#pragma once

#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "screens/popups/IdleGainPopupProperties.h"
#include "ui/frames/UIPopup.h"

namespace ui {
class Text;
}

// What the pets gathered while the player was away, already in the
// warehouse: the equipped pets, the total, and an advert that doubles it.
// Closing flies the goods to the HUD.
class IdleGainPopup final : public UIPopup<IdleGainPopupProperties> {
  ENGINE_REFLECT(IdleGainPopup)
  engine::Ref<ui::Text> amountText;
  // Shows "pet" or "pets" through the format its text holds ("{0}").
  engine::Ref<ui::Text> petText;
  engine::Ref<engine::GameObject> textContainer;
  // Hidden once the advert was watched: a second one would pay again.
  engine::Ref<engine::GameObject> advertButton;
  std::vector<engine::Ref<engine::GameObject>> petSlots;

  // What the advert button runs once its advert was watched.
  void RewardedVideo();

  const std::string& Amount() const { return amount_; }
  const std::string& PetText() const { return petText_; }
  bool RewardedWatched() const { return rewardedWatched_; }
  size_t ShownPets() const { return petGo_.size(); }
  // The scale of each pet picture with `pets` equipped.
  static float PetScale(size_t pets);

  // Flies each material from a viewport point to the HUD, one after another.
  static engine::Routine CollectAnimation(std::vector<RewardViewModel::Reward> materials, engine::Vec3 start);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void ShowAmount(double amount);
  void ShowPetText();
  void ClearPets();

  std::vector<engine::Ref<engine::GameObject>> PetSlotColumn() const { return petSlots; }
  void SetPetSlotColumn(std::vector<engine::Ref<engine::GameObject>> column) { petSlots = std::move(column); }

  std::vector<engine::Ref<engine::GameObject>> petGo_;
  double currentAmount_ = 0;
  std::string amount_;
  std::string petText_ = "pet";
  bool rewardedWatched_ = false;
  std::string petFormat_;
};
