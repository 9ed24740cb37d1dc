#pragma once

#include <string>

#include "platform/engine/Sprites.h"
#include "ui/frames/UIPopup.h"

// The magician's offer: two materials the open orders still lack, one of
// them free or both for diamonds. Any choice sends the magician away.
class MagicianPopup final : public UIPopup<> {
  ENGINE_REFLECT(MagicianPopup)
  static constexpr const char* kCurrency = "diamond";
  static constexpr const char* kSource = "magician_popup";
  // Offered when nothing else can be.
  static constexpr const char* kFallbackPlant = "pa_raspberry";

  static void ShowMagician();

  // Chooses the two materials: the orders' missing ones first, topped up
  // from the unlocked plants, each three times the level's largest order.
  void UpdatePlants();
  void SelectFirstPlant();
  void SelectSecondPlant();
  // Both for diamonds: the shop when they are short, else the confirmation
  // (unless the player turned it off), then the purchase.
  void PurchaseBoth();
  // Pays and hands over both materials; checked again, as a confirmation
  // may come long after the tap. False when nothing was bought.
  bool Buy();
  // The configured price; 0 without the magician's configuration.
  static double Price();

  const std::string& FirstPlantId() const { return firstPlantId_; }
  const std::string& SecondPlantId() const { return secondPlantId_; }
  double FirstPlantAmount() const { return firstPlantAmount_; }
  double SecondPlantAmount() const { return secondPlantAmount_; }
  const std::string& PurchaseCost() const { return purchaseCost_; }
  // What the template shows of each choice.
  const std::string& FirstPlantName() const { return firstPlantName_; }
  const std::string& SecondPlantName() const { return secondPlantName_; }
  const engine::SpritePtr& FirstPlantImage() const { return firstPlantImage_; }
  const engine::SpritePtr& SecondPlantImage() const { return secondPlantImage_; }

 protected:
  void OnPropertiesSet() override;
  void OnBeforeAppear() override;
  void OnFocus() override;
  void OnFocusLost() override;

 private:
  // The orders panel in front of the popup (priority 1) or back (0).
  void SetOrdersPanelPriority(bool front, bool showAgain);
  // Hands one choice over for free.
  void Select(const std::string& id, double amount);
  // The reward popup with the given materials' flights prepared.
  static void ShowRewards(std::initializer_list<std::pair<std::string, double>> materials);
  static void SendMagicianAway();

  std::string firstPlantId_, secondPlantId_, purchaseCost_, firstPlantName_, secondPlantName_;
  double firstPlantAmount_ = 0, secondPlantAmount_ = 0;
  engine::SpritePtr firstPlantImage_, secondPlantImage_;
  // One choice per opening: the buttons still answer while the popup
  // fades out, and a confirmation may come after a free choice.
  bool taken_ = false;
};
