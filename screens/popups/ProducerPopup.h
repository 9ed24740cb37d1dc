#pragma once

#include <cstdint>
#include <string>

#include "game/island/production/ProducerPanels.h"
#include "platform/engine/Object.h"
#include "screens/popups/ProducerPopupProperties.h"
#include "ui/frames/UIPopup.h"

class ListController;
class ProducerSlotViewModel;
class ProducerViewModel;
namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

// One producer up close: its building, slots and product cards, with the
// craft panel a card opens and the purchase panel of a slot for sale.
class ProducerPopup final : public UIPopup<ProducerPopupProperties>, public IProducerPanels {
  ENGINE_REFLECT(ProducerPopup)
  engine::Ref<ProducerViewModel> producer;
  engine::Ref<engine::GameObject> craftPanel;
  engine::Ref<ui::Text> craftTitle;
  engine::Ref<ListController> ingredientList;
  engine::Ref<engine::GameObject> slotPanel;
  engine::Ref<ui::Text> slotPriceText;

  void OpenCraft(const std::string& productId, engine::GameObject* card) override;
  // Crafts the open panel's product; a refusal shows why and spends nothing.
  void OnCraft();
  void CloseCraft();
  void SlotPurchaseOpen(int32_t index, ProducerSlotViewModel* slot) override;
  void OnSlotPurchase();
  void SlotPurchaseClosed();

  const std::string& CraftProductId() const { return craftProductId_; }
  // Whether the open panel's product could be crafted now.
  bool CanCraft() const { return canCraft_; }
  int32_t SelectedSlot() const { return selectedSlot_; }
  bool CanAffordSlot() const { return canAffordSlot_; }

 protected:
  void OnPropertiesSet() override;
  void OnAfterDisappear() override;

 private:
  void FillIngredients();

  std::string craftProductId_;
  // The card the craft panel was opened from: a started craft flies from it.
  engine::Ref<engine::GameObject> craftCard_;
  bool canCraft_ = false, canAffordSlot_ = false;
  int32_t selectedSlot_ = -1;
  engine::Ref<ProducerSlotViewModel> selectedSlotView_;
};
