#pragma once

#include <string>
#include <vector>

#include "game/events/darkest_dungeon/DarkestDungeonQuitPopupProperties.h"
#include "game/events/darkest_dungeon/DarkestDungeonTorchPopupProperties.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"

class RewardValue;

// Compiled once, in DarkestDungeonPopups.cpp.
extern template class UIFrame<DarkestDungeonTorchPopupProperties>;
extern template class UIPopup<DarkestDungeonTorchPopupProperties>;
extern template class UIFrame<DarkestDungeonQuitPopupProperties>;
extern template class UIPopup<DarkestDungeonQuitPopupProperties>;

// The way into the dungeon: its torch fee, and a start from the last
// checkpoint for diamonds when there is one.
class DarkestDungeonEventPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DarkestDungeonEventPopup)
  static constexpr const char* kShopSource = "darkest_dungeon_enter";

  MetaEntity* EventEntity() const { return eventEntity_.Get(); }
  EntityValue* EventEntityValue() const { return eventEntity_.Value(); }
  const std::string& EntryCost() const { return entryCost_; }
  bool HasCheckpoint() const { return hasCheckpoint_; }
  const std::string& CheckpointCost() const { return checkpointCost_; }

  void Enter(bool useCheckpoint);
  void EnterPlain() { Enter(false); }
  void EnterWithCheckpoint() { Enter(true); }

 protected:
  void OnBeforeAppear() override;

 private:
  bool FeePayable() const;
  void EnterCheckpointPaid();

  BoundEntity eventEntity_;
  std::string entryCost_, checkpointCost_;
  bool hasCheckpoint_ = false;
};

// Light for the dungeon: use a torch, buy three, or leave.
class DarkestDungeonTorchPopup final : public UIPopup<DarkestDungeonTorchPopupProperties>, public ICurrencyListener {
  ENGINE_REFLECT(DarkestDungeonTorchPopup)
  static constexpr const char* kShopSource = "darkest_dungeon_torch";
  static constexpr double kTorchesPerPurchase = 3;
  ~DarkestDungeonTorchPopup() override;

  bool HasTorch() const { return hasTorch_; }
  const std::string& TorchPrice() const { return torchPrice_; }
  bool LeaveButtonVisible() const { return properties && properties->leaveButtonVisible; }

  void UseTorch();
  void PurchaseTorch();
  void Leave();

  void OnCurrency(MetaEntity*, double) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void StopListening();

  entities::EntityHandle<MetaEntity> currency_;
  std::string torchPrice_;
  bool hasTorch_ = false;
};

// What the run has collected: leave with it (quit) or without it (give up).
class DarkestDungeonQuitPopup final : public UIPopup<DarkestDungeonQuitPopupProperties> {
  ENGINE_REFLECT(DarkestDungeonQuitPopup)
  std::vector<RewardValue*> Rewards() const { return cells_.Values(); }
  bool IsQuit() const { return properties && properties->isQuit; }

  void Quit();
  void GiveUp();

 protected:
  void OnBeforeAppear() override;

 private:
  RewardValues cells_;
};

// How the dungeon works; its layout holds it all.
class DarkestDungeonRoomInfoPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(DarkestDungeonRoomInfoPopup)
};
