#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/combat/dungeon/DungeonCompletedPopupProperties.h"
#include "screens/combat/dungeon/DungeonFailedPopupProperties.h"
#include "ui/frames/UIPopup.h"

class RewardValue;

// Compiled once, in DungeonResultPopups.cpp.
extern template class UIFrame<DungeonCompletedPopupProperties>;
extern template class UIPopup<DungeonCompletedPopupProperties>;
extern template class UIFrame<DungeonFailedPopupProperties>;
extern template class UIPopup<DungeonFailedPopupProperties>;

// What the hero carried in the run, one cell each: the backpack's currencies
// in its order, then its items, equal items in one cell. A won run adds the
// level's own rewards, which the win has already paid, to the same cells.
class DungeonBackpackRewards {
 public:
  DungeonBackpackRewards();
  ~DungeonBackpackRewards();
  void Rebuild(bool withLevelRewards = false);
  std::vector<RewardValue*> Cells() const;

 private:
  std::vector<std::unique_ptr<RewardValue>> cells_;
};

// A won run: shows the backpack, doubles its currencies once, and pays it on
// the way back to the main island.
class DungeonCompletedPopup final : public UIPopup<DungeonCompletedPopupProperties> {
  ENGINE_REFLECT(DungeonCompletedPopup)

  int32_t CurrentDungeonLevel() const { return currentDungeonLevel_; }
  std::vector<RewardValue*> Rewards() const { return rewards_.Cells(); }
  bool DoubledRewards() const { return doubledRewards_; }

  // The doubling action; a second call in one opening changes nothing.
  void DoubleRewards();
  // Pays the backpack once per opening; leaving the level hides the popup.
  void ClaimAndGoToMain();
  // The back input or a tap beside the result claims too: closed any other
  // way, the run would be left with no way home.
  bool Back() override {
    ClaimAndGoToMain();
    return true;
  }

 protected:
  void OnBeforeAppear() override;

 private:
  DungeonBackpackRewards rewards_;
  int32_t currentDungeonLevel_ = 0;
  bool doubledRewards_ = false;
  bool claimed_ = false;
};

// A lost run: the first revive is free, each later one costs more diamonds;
// giving up goes home and pays nothing.
class DungeonFailedPopup final : public UIPopup<DungeonFailedPopupProperties> {
  ENGINE_REFLECT(DungeonFailedPopup)

  std::vector<RewardValue*> Rewards() const { return rewards_.Cells(); }
  bool IsRewarded() const { return isRewarded_; }
  const std::string& ReviveCost() const { return reviveCost_; }
  // `reviveCost` plus `reviveCostIncrease` for each revive after the first.
  static double GetReviveCost();

  void Revive();
  void GiveUp();
  // A lost run is left only by Revive or Give up: closed any other way, the
  // hero would lie in the dungeon with no way home.
  bool Back() override { return true; }

 protected:
  void OnBeforeAppear() override;

 private:
  DungeonBackpackRewards rewards_;
  bool isRewarded_ = true;
  std::string reviveCost_;
  bool gaveUp_ = false;
};
