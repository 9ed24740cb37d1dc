#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "framework/utils/EnumExtensions.h"
#include "game/world/orders/WorkerViewModel.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/BindingValue.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/WorkerInfoPopupProperties.h"

class MetaEntity;

enum class WorkersSortType : int32_t { Rarity = 0, Level = 1, Upgrade = 2 };

template <>
struct EnumValueList<WorkersSortType> {
  static constexpr WorkersSortType values[] = {WorkersSortType::Rarity, WorkersSortType::Level,
                                               WorkersSortType::Upgrade};
};

// The worker house: a card per owned worker, then a locked card per basic
// worker not found yet, how many of all the cards are found, and an order
// the player cycles through, kept between visits.
class WorkersPopup final : public UIPopup<UIPopupProperties>, public IAnyItemListener, public IWorkerList {
  ENGINE_REFLECT(WorkersPopup)
  using SortType = WorkersSortType;
  // A card: an owned worker, or a worker not owned by its id and rarity.
  struct Card {
    entities::EntityHandle<MetaEntity> entity;
    std::string id;
    ItemRarity rarity = ItemRarity::Common;
  };
  static constexpr const char* kSortPreference = "worker_popup_sort";

  ~WorkersPopup() override;
  void ChangeSortType();
  void OnAnyItem(MetaEntity* entity, int32_t level, int32_t pieces, ItemRarity rarity) override;

  const std::vector<Card>& Cards() const { return cards_; }
  // The cards for the list: unique ids of owned workers, [id, rarity] pairs.
  BindingValue::List CardValues() const;
  int32_t TotalCardAmount() const { return totalCardAmount_; }
  int32_t CurrentCardAmount() const { return currentCardAmount_; }
  SortType Sort() const { return sort_; }
  const std::string& SortName() const;
  const std::vector<MetaEntity*>& WorkerList() const override { return workerList_; }
  std::vector<EntityValue*> WorkerValues() const { return workerValues_.Values(); }

  // A stored name that names no order reads as Upgrade.
  static SortType ParseSort(const std::string& name);
  static const char* SortName(SortType sort);

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void OnFocus() override;
  void OnFocusLost() override;
  void Update() override;

 private:
  void UpdateList();
  void UpdateSorting();
  void DestroyListener();

  entities::EntityHandle<MetaEntity> listener_;
  std::vector<Card> cards_;
  std::set<std::string> unlockedWorkerIds_;
  std::vector<MetaEntity*> workerList_;
  BoundEntities workerValues_;
  int32_t totalCardAmount_ = 0;
  int32_t currentCardAmount_ = 0;
  SortType sort_ = SortType::Upgrade;
  bool updateList_ = false;
};

// One worker, with paging through the workers of the house it was opened
// from.
class WorkerInfoPopup final : public UIPopup<WorkerInfoPopupProperties> {
  ENGINE_REFLECT(WorkerInfoPopup)
  static constexpr const char* kTitleTerm = "UI/worker_info/worker_info";

  void NextWorker() { Page(1); }
  void PreviousWorker() { Page(-1); }

  const std::string& Title() const { return title_; }
  // The owned worker's unique id, or the [id, rarity] pair of one not owned.
  const BindingValue& Item() const { return item_; }
  bool CanNavigateBetweenWorkers() const { return canNavigate_; }
  bool ShowButtons() const;

 protected:
  void OnPropertiesSet() override;

 private:
  void Page(int32_t step);

  std::string title_;
  BindingValue item_;
  bool canNavigate_ = false;
};
