#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// A worker's card: the bushes it plants and how fast, now and at its next
// level, and whether the player has found it yet.
class WorkerViewModel final : public ViewModelBase, public IItemListener {
  ENGINE_REFLECT(WorkerViewModel)
  float CurrentBushes() const { return currentBushes_; }
  float CurrentDuration() const { return currentDuration_; }
  int32_t NextLevel() const { return nextLevel_; }
  float NextDuration() const { return nextDuration_; }
  bool IsDiscovered() const { return isDiscovered_; }

  using ViewModelBase::Initialize;
  // An owned worker: follows its item.
  void Initialize(MetaEntity* workerItem);
  // A worker not owned: shown by its configuration and rarity only.
  void Initialize(const std::string& configId, ItemRarity rarity);
  void Destroy() override;

  // With the list of the workers popup to page through, or alone.
  void OpenWorkerInfoPopup(const std::vector<MetaEntity*>* workerList);
  void OpenWorkerInfoPopup() { OpenWorkerInfoPopup(nullptr); }

  void OnItem(MetaEntity*, int32_t, int32_t, ItemRarity) override { UpdateValues(); }

 private:
  void UpdateValues();
  void UpdateDiscovered();

  std::string id_;
  ItemRarity rarity_{};
  entities::EntityHandle<MetaEntity> itemEntity_;
  bool listening_ = false;
  float currentBushes_ = 0, currentDuration_ = 0, nextDuration_ = 0;
  int32_t nextLevel_ = 0;
  bool isDiscovered_ = false;
};
