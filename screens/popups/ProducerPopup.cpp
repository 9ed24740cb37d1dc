/*
 * Drives the popup of a single producer, with a craft panel and a slot purchase panel of which
 * opening one closes the other. The view model does the crafting and buying; this class keeps what
 * is selected, fills the panels and works out whether an action is possible. Opening a panel
 * stores the product or slot that the matching button later acts on, and closing it clears that
 * choice, which turns the button into a no-op.
 */
#include "screens/popups/ProducerPopup.h"

#include <vector>

#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/InfoExtensions.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/island/production/IngredientViewModel.h"
#include "game/island/production/ProducerSlotViewModel.h"
#include "game/island/production/ProducerViewModel.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/tasks/tutorial/TutorialEvents.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/UIHelper.h"

namespace {

// Used for both the affordability check and the price label, so the two can't name different
// currencies.
constexpr const char* kDiamond = "diamond";

}  // namespace

// The four methods listed can be reached by name. OpenCraft and SlotPurchaseOpen aren't listed;
// they take arguments and override virtual methods.
const engine::FieldTable<ProducerPopup>& ProducerPopup::Fields() {
  using T = ProducerPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<ProducerPopupProperties>::Fields())
                                                 .Field("producer", &T::producer)
                                                 .Field("craftPanel", &T::craftPanel)
                                                 .Field("craftTitle", &T::craftTitle)
                                                 .Field("ingredientList", &T::ingredientList)
                                                 .Field("slotPanel", &T::slotPanel)
                                                 .Field("slotPriceText", &T::slotPriceText)
                                                 .Method("OnCraft", &T::OnCraft)
                                                 .Method("CloseCraft", &T::CloseCraft)
                                                 .Method("OnSlotPurchase", &T::OnSlotPurchase)
                                                 .Method("SlotPurchaseClosed", &T::SlotPurchaseClosed);
  return table;
}

// Both panels are reset before the model is initialized, so a selection from an earlier producer
// can't carry over.
void ProducerPopup::OnPropertiesSet() {
  CloseCraft();
  SlotPurchaseClosed();
  if (ProducerViewModel* model = producer.get(); model != nullptr && properties)
    model->Initialize(properties->configId);
}

// Drops the selections first, while the slot view may still be there to be deselected, and only
// then tears the model down.
void ProducerPopup::OnAfterDisappear() {
  CloseCraft();
  SlotPurchaseClosed();
  if (ProducerViewModel* model = producer.get()) model->Destroy();
}

// Stores the product and its card before filling the panel, because FillIngredients reads the
// stored id and OnCraft later needs both.
void ProducerPopup::OpenCraft(const std::string& productId, engine::GameObject* card) {
  TutorialEvents::CraftInfoOpened.SendEvent();
  SlotPurchaseClosed();
  craftProductId_ = productId;
  craftCard_ = engine::Ref<engine::GameObject>(card);
  if (engine::GameObject* panel = craftPanel.get()) {
    panel->SetActive(true);
    // Over the card it belongs to.
    if (card != nullptr) {
      // Only x follows the card: a panel at (5, 2, 0) opened from a card at x = 3 moves to (3, 2,
      // 0).
      engine::Vec3 at = panel->position();
      at.x = card->position().x;
      panel->SetPosition(at);
    }
  }
  if (ui::Text* title = craftTitle.get()) {
    // An id without a config is shown as it is, so the title is never left with the previous
    // product's name.
    ConfigEntity* config = nullptr;
    title->SetText(ConfigManager::TryGetConfig(productId, config) ? InfoExtensions::GetInfoName(*config) : productId);
  }
  FillIngredients();
}

void ProducerPopup::FillIngredients() {
  // False until everything below is known, so the early return for a missing product or producer
  // leaves crafting off.
  canCraft_ = false;
  const ProductConfigComponent* product = ProductionExtensions::GetProductConfig(craftProductId_);
  if (ListController* list = ingredientList.get()) {
    list->ClearList();
    if (product != nullptr)
      for (size_t i = 0; i < product->ingredients.size(); ++i)
        list->AddElement().OnCreate<IngredientViewModel>([&](IngredientViewModel* line) {
          if (line != nullptr)
            line->SetContent(product->ingredients[i],
                             i < product->ingredientAmounts.size() ? product->ingredientAmounts[i] : 0);
        });
  }
  // A model without an entity, or an entity without an id, ends as a null config instead of a
  // failed lookup.
  const ProducerViewModel* model = producer.get();
  const MetaEntity* entity = model != nullptr ? model->Producer() : nullptr;
  const ProducerConfigComponent* config = entity != nullptr && entity->hasUniqueId()
                                              ? ProductionExtensions::GetProducerConfig(entity->uniqueId().id)
                                              : nullptr;
  if (product == nullptr || config == nullptr) return;
  // A producer without the produce component counts as an empty queue.
  const size_t queued = entity->hasProduce() ? entity->produce().products.size() : 0;
  // The comparison is strict, since the new craft needs a slot of its own: with 3 usable slots, 2
  // queued products leave room and 3 don't.
  canCraft_ = ProductionExtensions::HasIngredients(Contexts::sharedInstance().meta(), *product) &&
              static_cast<int32_t>(queued) < ProductionExtensions::GetUsableSlotCount(*entity, *config);
}

void ProducerPopup::OnCraft() {
  ProducerViewModel* model = producer.get();
  if (model == nullptr || craftProductId_.empty()) return;
  // Measures the queue before and after the craft; its growth is how this method learns that the
  // craft was accepted.
  const auto queued = [model] {
    const MetaEntity* entity = model->Producer();
    return entity != nullptr && entity->hasProduce() ? entity->produce().products.size() : size_t{0};
  };
  const size_t before = queued();
  // The producer's own craft checks, pays and queues in one step, so a
  // second tap in the same frame meets the first craft.
  model->OnCraft(craftProductId_);
  if (queued() > before && craftCard_) {
    // A copy of the product flies from its card to the slot it now holds.
    const std::vector<ProducerSlotViewModel*> slots = model->SlotViews();
    // The old length is the index of the new product: with 2 queued before, the third lands in
    // slots[2]. The bound covers a queue longer than the slot views.
    if (before < slots.size())
      ProducerSlotViewModel::FlyProduct(craftProductId_, ShowGenericTooltip::ViewportPoint(*craftCard_),
                                        slots[before]->ViewportPoint());
  }
  // Run after a refusal too, so the ingredient lines and canCraft_ match the present stock and
  // queue.
  FillIngredients();
}

// The empty id is what makes a later OnCraft return at once.
void ProducerPopup::CloseCraft() {
  craftProductId_.clear();
  canCraft_ = false;
  if (engine::GameObject* panel = craftPanel.get()) panel->SetActive(false);
  if (ListController* list = ingredientList.get()) list->ClearList();
}

void ProducerPopup::SlotPurchaseOpen(int32_t index, ProducerSlotViewModel* slot) {
  CloseCraft();
  // Tapping the slot already selected must not deselect it, hence the comparison with the new one.
  if (ProducerSlotViewModel* previous = selectedSlotView_.get(); previous != nullptr && previous != slot)
    previous->SelectSlot(false);
  selectedSlot_ = index;
  selectedSlotView_ = engine::Ref<ProducerSlotViewModel>(slot);
  const ProducerViewModel* model = producer.get();
  const MetaEntity* entity = model != nullptr ? model->Producer() : nullptr;
  const ProducerConfigComponent* config = entity != nullptr && entity->hasUniqueId()
                                              ? ProductionExtensions::GetProducerConfig(entity->uniqueId().id)
                                              : nullptr;
  // An index outside the list gives a price of 0: with 3 costs, index 3 fails the bound. The index
  // is checked for negatives before the cast, which would turn -1 into a huge number.
  const double price = config != nullptr && index >= 0 && static_cast<size_t>(index) < config->slotPurchaseCosts.size()
                           ? config->slotPurchaseCosts[index]
                           : 0;
  canAffordSlot_ = CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), kDiamond, price);
  if (ui::Text* text = slotPriceText.get()) text->SetText(UIHelper::FormatCurrency(kDiamond, price));
  if (engine::GameObject* panel = slotPanel.get()) panel->SetActive(true);
}

void ProducerPopup::OnSlotPurchase() {
  ProducerViewModel* model = producer.get();
  if (model == nullptr || selectedSlot_ < 0) return;
  // When the purchase fails the panel stays open with its slot still selected, so the player can
  // try again.
  if (model->OnSlotPurchase(selectedSlot_)) SlotPurchaseClosed();
}

// Deselects the view before letting go of the reference to it. Calling this with no slot selected
// just sets the same values again, so callers needn't check first.
void ProducerPopup::SlotPurchaseClosed() {
  if (ProducerSlotViewModel* slot = selectedSlotView_.get()) slot->SelectSlot(false);
  selectedSlotView_ = {};
  selectedSlot_ = -1;
  canAffordSlot_ = false;
  if (engine::GameObject* panel = slotPanel.get()) panel->SetActive(false);
}
