/*
 * Drives the popup of one producer: paging between producers, the craft panel of a product and the
 * purchase panel of a slot. The producer shown is named by properties->configId, and ProducerView
 * supplies its entity, product cards and slots. OpenCraft stores the product and card that OnCraft
 * later uses, while SlotPurchaseOpen stores the slot index that OnSlotPurchase buys. State read by
 * the bindings is changed first and then announced by property name. Both panels are closed when
 * the popup has disappeared.
 */
#include "screens/island/ProducerPopup.h"

#include <algorithm>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/lists/ListController.h"
#include "game/island/production/IngredientViewModel.h"
#include "game/island/production/ProducerSlotViewModel.h"
#include "game/island/production/ProducerViewModel.h"
#include "game/island/production/ProductViewModel.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/EntityHandle.h"
#include "platform/ui/RectTransform.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/utils/NumberExtensions.h"

// Explicit instantiation compiles the members of both base templates in this file, so that files
// declaring them extern can link to this copy.
template class UIFrame<ProducerPopupProperties>;
template class UIPopup<ProducerPopupProperties>;

namespace {

constexpr const char* kDiamond = "diamond";

// Beside `anchor`, then moved by `offset` in the canvas's units.
void PlaceBeside(engine::GameObject& panel, const engine::GameObject& anchor, engine::Vec2 offset) {
  // The world position comes first, because setting it also changes the anchored position to which
  // the offset is then added. A panel without a RectTransform stays exactly on the anchor.
  panel.SetPosition(anchor.position());
  if (auto* rect = panel.GetComponent<ui::RectTransform>())
    rect->SetAnchoredPosition(rect->anchoredPosition() + offset);
}

}  // namespace

// Built once, on the first call. The property strings must stay equal to those passed to Announce,
// since both sides are matched by text and the compiler does not compare them.
const engine::FieldTable<ProducerPopup>& ProducerPopup::Fields() {
  using T = ProducerPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<ProducerPopupProperties>::Fields())
          .Field("ProducerView", &T::ProducerView)
          .Field("craftPopup", &T::craftPopup)
          .Field("slotPopup", &T::slotPopup)
          .Field("ingredientListController", &T::ingredientListController)
          .Field("craftPanelOffset", &T::craftPanelOffset)
          .Field("slotPanelOffset", &T::slotPanelOffset)
          .Property<const std::string&>("ProductName", &T::ProductName)
          .Property("CanCraft", &T::CanCraft)
          .Property("HasAvailableSlot", &T::HasAvailableSlot)
          .Property("CanShowArrowButtons", &T::CanShowArrowButtons)
          .Property("IsLeftItem", &T::IsLeftItem)
          .Property("SlotIndex", &T::SlotIndex)
          .Property<const std::string&>("SlotPurchasePrice", &T::SlotPurchasePrice)
          .Property("CanAffordSlotPurchase", &T::CanAffordSlotPurchase)
          .Method("OnRightClick", &T::OnRightClick)
          .Method("OnLeftClick", &T::OnLeftClick)
          .Method("OnCraft", &T::OnCraft)
          .Method("CloseCraft", &T::CloseCraft)
          .Method("OnSlotPurchase", &T::OnSlotPurchase)
          .Method("SlotPurchaseClosed", &T::SlotPurchaseClosed);
  return table;
}

void ProducerPopup::Announce(std::initializer_list<const char*> names) {
  for (const char* name : names) OnPropertyChanged(name);
}

// Returns a reference, so the case without properties needs a static empty string that outlives
// the call.
const std::string& ProducerPopup::ProducerId() const {
  static const std::string none;
  return properties ? properties->configId : none;
}

void ProducerPopup::OnBeforeAppear() {
  Dbg::Log("Before appear: " + ProducerId());
  if (ProducerViewModel* model = ProducerView.get()) model->Initialize(ProducerId());
  if (engine::GameObject* panel = craftPopup.get()) panel->SetActive(false);
  if (engine::GameObject* panel = slotPopup.get()) panel->SetActive(false);
  // With a single established producer there is nothing to page to, so the arrows need at least
  // two.
  canShowArrowButtons_ = ProductionExtensions::GetEstablishedProducers(Contexts::sharedInstance().meta()).size() > 1;
}

// Closing the panels also clears the ingredient lines and deselects the slot; both calls are
// harmless when their panel was not open. The producer view is destroyed last.
void ProducerPopup::OnAfterDisappear() {
  CloseCraft();
  SlotPurchaseClosed();
  if (ProducerViewModel* model = ProducerView.get()) model->Destroy();
}

// An id that is not in the list yields 0, so paging then starts from the first producer.
int32_t ProducerPopup::GetCurrentIndex(const std::vector<MetaEntity*>& producers) const {
  int32_t current = 0;
  for (size_t i = 0; i < producers.size(); ++i)
    if (producers[i]->hasUniqueId() && producers[i]->uniqueId().id == ProducerId()) current = static_cast<int32_t>(i);
  return current;
}

void ProducerPopup::StepProducer(int32_t step) {
  const std::vector<MetaEntity*> producers =
      ProductionExtensions::GetEstablishedProducers(Contexts::sharedInstance().meta());
  const auto n = static_cast<int32_t>(producers.size());
  if (n == 0 || !properties) return;
  // Adding n keeps the left operand of % from going negative: with three producers at index 0, a
  // step of -1 gives (0 - 1 + 3) % 3 = 2, and a step of 1 from index 2 wraps to 0.
  const int32_t target = (GetCurrentIndex(producers) + step + n) % n;
  const std::string id = producers[target]->hasUniqueId() ? producers[target]->uniqueId().id : std::string();
  if (ProducerViewModel* model = ProducerView.get()) model->Initialize(id);
  // Kept in step with the view, because ProducerId() reads it for the product index, slot costs
  // and later paging.
  properties->configId = id;
}

void ProducerPopup::OnRightClick() { StepProducer(1); }
void ProducerPopup::OnLeftClick() { StepProducer(-1); }

// Returns 0 for an unknown producer or product as well as for the first product, so the result
// cannot tell whether the product was found.
int32_t ProducerPopup::GetProductIndex(const std::string& producerId, const std::string& productId) {
  const ProducerConfigComponent* config = ProductionExtensions::GetProducerConfig(producerId);
  if (config == nullptr) return 0;
  const auto it = std::find(config->products.begin(), config->products.end(), productId);
  return it == config->products.end() ? 0 : static_cast<int32_t>(it - config->products.begin());
}

void ProducerPopup::OpenCraft(const std::string& productId, engine::GameObject* card) {
  TutorialEvents::CraftInfoOpened.SendEvent();
  if (engine::GameObject* panel = craftPopup.get()) panel->SetActive(true);
  // Must be set before FillIngredients and CheckCraft, which take the product from this field and
  // not from a parameter.
  productId_ = productId;
  craftCard_ = engine::Ref<engine::GameObject>(card);
  if (ListController* list = ingredientListController.get()) list->ClearList();
  ConfigEntity* config = nullptr;
  productName_ = ConfigManager::TryGetConfig(productId, config) ? InfoExtensions::GetInfoName(*config) : productId;
  Dbg::Log("Producer id:" + ProducerId() + "  Product id: " + productId);
  FillIngredients();
  CheckCraft();
  Announce({"ProductName"});
  // Products are treated as rows of four cards: indices 0 and 1 of a row count as left, 2 and 3 as
  // right. Index 5 gives 5 % 4 = 1, left; index 6 gives 2, right. The side also flips the sign of
  // the panel's horizontal offset below.
  isLeftItem_ = GetProductIndex(ProducerId(), productId) % 4 < 2;
  Announce({"IsLeftItem"});
  if (engine::GameObject* panel = craftPopup.get(); panel != nullptr && card != nullptr)
    PlaceBeside(*panel, *card, {isLeftItem_ ? craftPanelOffset.x : -craftPanelOffset.x, craftPanelOffset.y});
}

// Only adds lines, so the caller has to clear the list first or the old ingredients would stay. An
// ingredient without a matching amount is shown with 0.
void ProducerPopup::FillIngredients() {
  ListController* list = ingredientListController.get();
  const ProductConfigComponent* product = ProductionExtensions::GetProductConfig(productId_);
  if (list == nullptr || product == nullptr) return;
  for (size_t i = 0; i < product->ingredients.size(); ++i) {
    ListController::ListElementHandle& handle = list->AddElement();
    if (engine::GameObject* object = handle.SceneObject())
      if (auto* line = object->GetComponent<IngredientViewModel>())
        line->SetContent(product->ingredients[i],
                         i < product->ingredientAmounts.size() ? product->ingredientAmounts[i] : 0);
    // Lets each line release its content when the list removes it; the object can be null by then.
    handle.OnDestroy([](engine::GameObject* removed) {
      if (auto* line = removed ? removed->GetComponent<IngredientViewModel>() : nullptr) line->Destroy();
    });
  }
}

// Sets three things from one result: whether crafting is possible, whether a slot is free and
// which text explains a refusal. Started sets both flags and SlotsAreFull clears both; for other
// results crafting is off but hasAvailableSlot_ stays true, as the slots are not the obstacle.
void ProducerPopup::CheckCraft() {
  canCraft_ = false;
  hasAvailableSlot_ = true;
  const ProducerViewModel* model = ProducerView.get();
  const MetaEntity* producer = model != nullptr ? model->Producer() : nullptr;
  using Result = ProductionExtensions::CraftResult;
  const Result result = producer != nullptr
                            ? ProductionExtensions::CheckCraft(Contexts::sharedInstance().meta(), *producer, productId_)
                            : Result::UnknownProduct;
  // Neither result can occur with a null producer, which was mapped to UnknownProduct above, so
  // dereferencing it in this branch is valid.
  if (result == Result::Started || result == Result::SlotsAreFull) {
    if (const ProducerConfigComponent* config = ProductionExtensions::GetProducerConfig(ProducerId()))
      Dbg::Log("Slot Count:" + std::to_string(ProductionExtensions::GetUsableSlotCount(*producer, *config)));
    canCraft_ = hasAvailableSlot_ = result == Result::Started;
  }
  craftFailReason_ = ProductionExtensions::Translated(
      result == Result::SlotsAreFull ? "UI/production/slots_are_full" : "UI/production/not_enough_ingredients");
  Announce({"CanCraft", "HasAvailableSlot"});
}

// Counts only list elements that carry a ProductViewModel, so the index refers to the product
// cards and not to raw list positions. Returns null outside the range.
ProductViewModel* ProducerPopup::ProductItem(int32_t index) const {
  std::vector<ProductViewModel*> items;
  if (const ProducerViewModel* model = ProducerView.get())
    if (ListController* list = model->productListController.get())
      for (size_t i = 0; i < list->Length(); ++i)
        if (engine::GameObject* object = list->Item(i).SceneObject())
          if (auto* item = object->GetComponent<ProductViewModel>()) items.push_back(item);
  return index >= 0 && static_cast<size_t>(index) < items.size() ? items[index] : nullptr;
}

void ProducerPopup::OnCraft() {
  if (ProductViewModel* item = craftCard_ ? craftCard_->GetComponent<ProductViewModel>() : nullptr)
    productId_ = item->ProductId();
  // Checked again at the click, since ingredients and slots may have changed since the panel
  // opened.
  CheckCraft();
  ProducerViewModel* model = ProducerView.get();
  MetaEntity* producer = model != nullptr ? model->Producer() : nullptr;
  if (!canCraft_ || isAnimating_ || producer == nullptr) {
    FlyingObjectHelper::ShowFlyingTextOnClick(craftFailReason_, {});
    return;
  }
  // Blocks a second craft until finish has run; without it two quick clicks could both pass the
  // check before the first craft is queued.
  isAnimating_ = true;
  // Whatever is ready goes to the warehouse first.
  model->OnCollect();
  // A copy for the delayed callbacks: productId_ changes as soon as another product's panel is
  // opened.
  const std::string productId = productId_;
  // Taken before the new craft is queued, so the count is also the index of the slot the product
  // flies to: two queued products send it to slots[2].
  const size_t queued = producer->hasProduce() ? producer->produce().products.size() : 0;
  const std::vector<ProducerSlotViewModel*> slots = model->SlotViews();
  const ProductViewModel* item = ProductItem(GetProductIndex(ProducerId(), productId));
  // The callbacks may run after the entity is gone, so they hold a handle and check Get() instead
  // of keeping the pointer.
  entities::EntityHandle<MetaEntity> handle(producer);
  // Once the product lands in its slot the slots show it.
  auto landed = [handle] {
    // The list is replaced with itself; the replace call is what matters here, not a new value.
    if (MetaEntity* target = handle.Get(); target != nullptr && target->hasProduce())
      target->ReplaceProduce(target->produce().products);
    TutorialEvents::CraftStarted.SendEvent();
  };
  if (item != nullptr && queued < slots.size())
    ProducerSlotViewModel::FlyProduct(productId, ShowGenericTooltip::ViewportPoint(*item->gameObject()),
                                      slots[queued]->ViewportPoint(), landed);
  else
    landed();
  engine::Ref<ProducerPopup> self(this);
  // Queues the craft whether or not the popup still exists, and touches isAnimating_ only if it
  // does.
  auto finish = [self, handle, productId] {
    if (MetaEntity* target = handle.Get())
      ProductionExtensions::QueueCraft(Contexts::sharedInstance().meta(), *target, productId);
    if (self) self->isAnimating_ = false;
  };
  // The bridge service outlives the popup, so the craft is paid even when
  // the popup closes in between; without it (tools) it is paid at once.
  IMonoService* mono = AppServices::GetLocator() != nullptr ? AppServices::Mono() : nullptr;
  if (mono != nullptr)
    mono->DelayedCallByFrame(1, IMonoService::Action::From(finish));
  else
    finish();
  CloseCraft();
}

// Clears the list and hides the panel but leaves productId_, craftCard_ and isAnimating_ alone, so
// it can be called while a craft is still waiting to be queued.
void ProducerPopup::CloseCraft() {
  if (ListController* list = ingredientListController.get()) list->ClearList();
  canCraft_ = false;
  Announce({"CanCraft"});
  if (engine::GameObject* panel = craftPopup.get()) panel->SetActive(false);
}

void ProducerPopup::SlotPurchaseOpen(int32_t index, ProducerSlotViewModel* slot) {
  // At most one slot stays selected: the former one is deselected unless the same slot was opened
  // again.
  if (ProducerSlotViewModel* previous = selectedSlotView_.get(); previous != nullptr && previous != slot)
    previous->SelectSlot(false);
  selectedSlotView_ = engine::Ref<ProducerSlotViewModel>(slot);
  if (engine::GameObject* panel = slotPopup.get()) {
    if (slot != nullptr) PlaceBeside(*panel, *slot->gameObject(), slotPanelOffset);
    panel->SetActive(true);
  }
  slotIndex_ = index;
  const ProducerConfigComponent* config = ProductionExtensions::GetProducerConfig(ProducerId());
  // An index outside the configured costs, or a missing config, gives a cost of 0.
  const double cost = config != nullptr && index >= 0 && static_cast<size_t>(index) < config->slotPurchaseCosts.size()
                          ? config->slotPurchaseCosts[index]
                          : 0;
  slotPurchasePrice_ = NumberExtensions::FormatNumber(cost, "0.##");
  canAffordSlotPurchase_ = CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), kDiamond, cost);
  Announce({"SlotIndex", "SlotPurchasePrice", "CanAffordSlotPurchase"});
}

// Drops the selection but keeps slotIndex_, so that index alone does not tell whether the panel is
// open.
void ProducerPopup::SlotPurchaseClosed() {
  canAffordSlotPurchase_ = false;
  Announce({"CanAffordSlotPurchase"});
  if (engine::GameObject* panel = slotPopup.get()) panel->SetActive(false);
  if (ProducerSlotViewModel* slot = selectedSlotView_.get()) slot->SelectSlot(false);
  selectedSlotView_ = {};
}

void ProducerPopup::OnSlotPurchase() {
  ProducerViewModel* model = ProducerView.get();
  MetaEntity* producer = model != nullptr ? model->Producer() : nullptr;
  if (producer == nullptr || slotIndex_ < 0) return;
  const int32_t index = slotIndex_;
  using Result = ProductionExtensions::PurchaseResult;
  // Worked out again now: the diamonds may have changed since the panel
  // opened.
  const Result result = ProductionExtensions::PurchaseSlot(Contexts::sharedInstance().meta(), *producer, index);
  // The purchase panel stays open here, with its slot still selected, while the shop is opened for
  // diamonds.
  if (result == Result::NotAffordable) {
    FlyingObjectHelper::NotEnoughCurrencyFlyingText(kDiamond, {});
    ShopExtensions::OpenShopPopupByCurrency("slot_purchase", kDiamond);
    return;
  }
  SlotPurchaseClosed();
  // Other failures only close the panel; the producer view is refreshed after a completed purchase
  // alone.
  if (result != Result::Done) return;
  model->UpdateContent();
  model->SetVisual();
}
