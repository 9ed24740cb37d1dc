#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/island/production/ProducerPanels.h"
#include "game/island/production/ProducerPopupProperties.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "ui/frames/UIPopup.h"

class ListController;
class MetaEntity;
class ProducerSlotViewModel;
class ProducerViewModel;
class ProductViewModel;
namespace engine {
class GameObject;
}

// Compiled once, in ProducerPopup.cpp.
extern template class UIFrame<ProducerPopupProperties>;
extern template class UIPopup<ProducerPopupProperties>;

// One producer up close: its building, slots and product cards, with the
// craft panel a card opens and the purchase panel of a slot for sale. The
// arrows step through the standing producers.
class ProducerPopup final : public UIPopup<ProducerPopupProperties>, public IProducerPanels {
  ENGINE_REFLECT(ProducerPopup)
  engine::Ref<ProducerViewModel> ProducerView;
  engine::Ref<engine::GameObject> craftPopup;
  engine::Ref<engine::GameObject> slotPopup;
  engine::Ref<ListController> ingredientListController;
  // How far the panels sit from the card or slot they belong to, in the
  // canvas's units: the craft panel beside the card (to the right; mirrored
  // for a card in the right half of its row), the slot panel below.
  engine::Vec2 craftPanelOffset{320, -80};
  engine::Vec2 slotPanelOffset{0, -190};

  void OnRightClick();
  void OnLeftClick();
  void OpenCraft(const std::string& productId, engine::GameObject* card) override;
  // Starts the open panel's product; a refusal shows why at the pointer and
  // changes nothing.
  void OnCraft();
  void CloseCraft();
  void SlotPurchaseOpen(int32_t index, ProducerSlotViewModel* slot) override;
  void OnSlotPurchase();
  void SlotPurchaseClosed();
  // Whether the open panel's product can start now, and why not.
  void CheckCraft();

  // The first place of `productId` among the producer's products; 0 when
  // it is not one of them.
  static int32_t GetProductIndex(const std::string& producerId, const std::string& productId);
  // The last place of the shown producer among `producers`; 0 when absent.
  int32_t GetCurrentIndex(const std::vector<MetaEntity*>& producers) const;

  const std::string& ProductName() const { return productName_; }
  bool CanCraft() const { return canCraft_; }
  bool HasAvailableSlot() const { return hasAvailableSlot_; }
  bool CanShowArrowButtons() const { return canShowArrowButtons_; }
  bool IsLeftItem() const { return isLeftItem_; }
  int32_t SlotIndex() const { return slotIndex_; }
  const std::string& SlotPurchasePrice() const { return slotPurchasePrice_; }
  bool CanAffordSlotPurchase() const { return canAffordSlotPurchase_; }
  const std::string& CraftProductId() const { return productId_; }
  const std::string& CraftFailReason() const { return craftFailReason_; }
  bool IsAnimating() const { return isAnimating_; }

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void FillIngredients();
  void StepProducer(int32_t step);
  const std::string& ProducerId() const;
  ProductViewModel* ProductItem(int32_t index) const;
  // The craft's second half, a frame after the tap: pays and queues.
  void FinishCraft(const std::string& productId);
  void Announce(std::initializer_list<const char*> names);

  std::string productId_, productName_, craftFailReason_, slotPurchasePrice_;
  // The card the craft panel was opened from.
  engine::Ref<engine::GameObject> craftCard_;
  bool canCraft_ = false, hasAvailableSlot_ = true, canShowArrowButtons_ = false, isLeftItem_ = false,
       canAffordSlotPurchase_ = false, isAnimating_ = false;
  int32_t slotIndex_ = -1;
  engine::Ref<ProducerSlotViewModel> selectedSlotView_;
};
