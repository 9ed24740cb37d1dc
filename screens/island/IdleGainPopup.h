#pragma once

#include <string>
#include <vector>

#include "game/island/offline/IdleGainPopupProperties.h"
#include "screens/popups/GainPopup.h"

namespace ui {
class Text;
}

// Compiled once, in IdleGainPopup.cpp.
extern template class UIFrame<IdleGainPopupProperties>;
extern template class UIPopup<IdleGainPopupProperties>;
extern template class GainPopup<IdleGainPopupProperties>;

// What the pets gathered while the player was away, already in the
// warehouse: the equipped pets, the total, and an advert that doubles it.
// Closing flies the goods to the HUD.
class IdleGainPopup final : public GainPopup<IdleGainPopupProperties> {
  ENGINE_REFLECT(IdleGainPopup)
  // Shows "pet" or "pets" through the format its text holds ("{0}").
  engine::Ref<ui::Text> petText;
  std::vector<engine::Ref<engine::GameObject>> petSlots;

  void RewardedVideo() override;

  const std::string& PetText() const { return petText_; }
  size_t ShownPets() const { return petGo_.size(); }
  // The scale of each pet picture with `pets` equipped.
  static float PetScale(size_t pets);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void ShowPets();
  void ShowPetText();
  void ClearPets();

  std::vector<engine::Ref<engine::GameObject>> PetSlotColumn() const { return petSlots; }
  void SetPetSlotColumn(std::vector<engine::Ref<engine::GameObject>> column) { petSlots = std::move(column); }

  std::vector<engine::Ref<engine::GameObject>> petGo_;
  std::string petText_ = "pet";
  std::string petFormat_;
};
