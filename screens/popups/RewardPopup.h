#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/OrderedMap.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/RewardPopupProperties.h"

class ListController;
class RewardChestAnimation;
class RewardedVideoViewModel;
namespace ui {
class CanvasGroup;
}

// Compiled once, in RewardPopup.cpp.
extern template class UIFrame<RewardPopupProperties>;
extern template class UIPopup<RewardPopupProperties>;

// The popup that presents a granted bundle: one cell per reward, released
// from a chest or at once; closing sends every cell's prepared flights to
// their counters. A rewarded advert may double the bundle once per opening.
class RewardPopup final : public UIPopup<RewardPopupProperties> {
  ENGINE_REFLECT(RewardPopup)
  struct TitleData {
    std::string id;
    engine::Ref<engine::GameObject> go;
  };

  // Each cell's template holds a RewardViewModel and, as its first child,
  // the content that flies in.
  engine::Ref<ListController> listController;
  engine::Ref<ui::CanvasGroup> tapToOpenText;
  engine::Ref<ui::CanvasGroup> tapToClaimText;
  std::vector<TitleData> titles;
  // The doubling button; its `Watched` claims the doubled bundle.
  engine::Ref<RewardedVideoViewModel> rewardedVideoViewModel;

  // The tap area's action: the first tap opens the chest (or, without one,
  // shows the cells), unless the popup opened itself; the next closes.
  void ClosePopup();
  // After the doubling advert was watched; grants nothing without doubling
  // scripts or a second time in one opening.
  void ClaimDoubleRewards();
  // Fewer, larger cells for small bundles; more, smaller ones for big.
  static float GetRewardScaleFactor(size_t count);

  bool HasDoubleRewardOption() const { return hasDoubleRewardOption_; }
  bool IsOpened() const { return isOpened_; }
  RewardChestAnimation* CurrentChest() const { return currentChest_.get(); }
  const std::vector<engine::Ref<RewardChestAnimation>>& Chests() const { return chests_; }

 protected:
  void OnInitialized() override;
  void OnPropertiesSet() override;
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void OnAfterDisappear() override;

 private:
  void AnimateObjects(RewardChestAnimation* chest);
  void SelectChest();
  void AddCells();
  void GatherMergedFlights();
  void AddCell(const std::pair<std::string, RewardEntry>& reward);
  void ScaleCellArea();
  void FadeIn(ui::CanvasGroup* group);
  void ShowDoubleRewardOption(bool offered);
  void ClearCells();
  std::vector<std::string> TitleIdColumn() const;
  void SetTitleIdColumn(std::vector<std::string> column);
  std::vector<engine::Ref<engine::GameObject>> TitleObjectColumn() const;
  void SetTitleObjectColumn(std::vector<engine::Ref<engine::GameObject>> column);

  std::vector<engine::Ref<RewardChestAnimation>> chests_;
  engine::Ref<RewardChestAnimation> currentChest_;
  OrderedMap<std::string, std::pair<std::string, RewardEntry>> itemsBuffer_;
  // (merged-away entry, the entry whose cell shows it)
  std::vector<std::pair<RewardEntry, RewardEntry>> mergedInto_;
  bool isOpened_ = false;
  bool hasDoubleRewardOption_ = false;
};
