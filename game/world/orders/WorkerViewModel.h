#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// What a worker card sits in when it pages through a list of workers: the
// worker house.
class IWorkerList {
 public:
  virtual const std::vector<MetaEntity*>& WorkerList() const = 0;

 protected:
  ~IWorkerList() = default;
};

// A worker's card: the bushes it plants and how fast, now and at its next
// level, and whether the player has found it yet.
class WorkerViewModel final : public ViewModelBase, public IItemListener {
  ENGINE_REFLECT(WorkerViewModel)
  float CurrentBushes() const { return currentBushes_; }
  float CurrentDuration() const { return currentDuration_; }
  int32_t NextLevel() const { return nextLevel_; }
  float NextDuration() const { return nextDuration_; }
  bool IsDiscovered() const { return isDiscovered_; }
  const engine::SpritePtr& Sprite() const { return sprite_; }
  const std::string& Name() const { return name_; }
  int32_t Level() const { return level_; }
  const std::string& RarityName() const { return rarityName_; }
  MetaEntity* Entity() const { return itemEntity_.Get(); }

  // From a list: an owned worker's unique id, or a [configuration id,
  // rarity] pair for one not owned.
  void Initialize(const BindingValue& arg) override;
  // An owned worker: follows its item.
  void Initialize(MetaEntity* workerItem);
  // A worker not owned: shown by its configuration and rarity only.
  void Initialize(const std::string& configId, ItemRarity rarity);
  void Destroy() override;

  // With the list of the workers popup to page through, or alone.
  void OpenWorkerInfoPopup(const std::vector<MetaEntity*>* workerList);
  // With the list of the worker house the card sits in, if any.
  void OpenWorkerInfoPopup();

  void OnItem(MetaEntity*, int32_t, int32_t, ItemRarity) override { UpdateValues(); }

 private:
  void UpdateValues();
  void UpdateDiscovered();
  void UpdateLooks();

  std::string id_;
  ItemRarity rarity_{};
  entities::EntityHandle<MetaEntity> itemEntity_;
  bool listening_ = false;
  float currentBushes_ = 0, currentDuration_ = 0, nextDuration_ = 0;
  int32_t nextLevel_ = 0;
  bool isDiscovered_ = false;
  engine::SpritePtr sprite_;
  std::string name_;
  int32_t level_ = 0;
  std::string rarityName_;
};
