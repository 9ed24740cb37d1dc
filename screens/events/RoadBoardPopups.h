#pragma once

#include <string>
#include <vector>

#include "framework/utils/DateTime.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"

class MetaEntity;
class RewardValue;

// The road board's event: its time left and the way in.
class RoadBoardEventPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(RoadBoardEventPopup)
  // Raised as "EventEntity" when it changes; the layout shows only the time.
  MetaEntity* EventEntity() const { return eventEntity_.Get(); }
  EntityValue* EventEntityValue() const { return eventEntity_.Value(); }
  const std::string& RemainingTime() const { return remainingTime_; }

  // Enters through the event framework, which decides what the dice allow.
  void Enter();
  void Update() override;

 protected:
  void OnBeforeAppear() override;

 private:
  void RefreshTime();
  BoundEntity eventEntity_;
  std::string remainingTime_;
  DateTime lastDate_;
};

// A skelly stops the run: skip it for diamonds or lose.
class RoadBoardSkellyPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(RoadBoardSkellyPopup)
  static constexpr const char* kShopSource = "road_board_skelly";
  const std::string& Cost() const { return cost_; }

  void Continue();
  void Lose();

 protected:
  void OnBeforeAppear() override;

 private:
  std::string cost_;
};

// What the run would lose: go back to the skelly or give the run up.
class RoadBoardQuitPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(RoadBoardQuitPopup)
  std::vector<RewardValue*> Rewards() const { return cells_.Values(); }

  void GoBack();
  void GiveUp();

 protected:
  void OnBeforeAppear() override;

 private:
  RewardValues cells_;
};
