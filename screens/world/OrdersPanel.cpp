/*
 * Keeps a strip of cards in step with the customer order entities. On appearing, the panel creates
 * a listener entity and builds cards for the orders already there; later events add a card, or
 * play its leaving animation and then remove it. orderMap forgets an order as soon as it is
 * removed, while listController holds the card until the animation ends, so the two can differ in
 * size for a while. Scrolling follows the length of the list, not the map.
 */
#include "screens/world/OrdersPanel.h"

#include <algorithm>
#include <vector>

#include "ecs/Contexts.h"
#include "game/world/orders/OrderViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "platform/entities/Group.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/world/UIOrderAnimation.h"

template class UIFrame<OrdersPanelProperties>;
template class UIPanel<OrdersPanelProperties>;

const engine::FieldTable<OrdersPanel>& OrdersPanel::Fields() {
  using T = OrdersPanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<OrdersPanelProperties>::Fields())
                                                 .Field("listController", &T::listController)
                                                 .Field("content", &T::content)
                                                 .Field("scrollRect", &T::scrollRect);
  return table;
}

GameEntity* OrdersPanel::listener() const { return listener_.Get(); }

void OrdersPanel::OnBeforeAppear() {
  // Cards and a listener left from an earlier showing go first, so appearing twice in a row still
  // leaves one listener.
  Clear();
  GameEntity* entity = Contexts::sharedInstance().game().CreateEntity();
  entity->AddAnyCustomerOrderListener(static_cast<IAnyCustomerOrderListener*>(this));
  entity->AddAnyCustomerOrderRemovedListener(static_cast<IAnyCustomerOrderRemovedListener*>(this));
  listener_ = entities::EntityHandle<GameEntity>(entity);
  BuildList();
}

// The listener goes first and the cards stay, so orders that change while the panel disappears no
// longer add or remove cards; OnAfterDisappear then empties the strip.
void OrdersPanel::OnBeforeDisappear() { DestroyListener(); }

void OrdersPanel::OnAfterDisappear() { Clear(); }

void OrdersPanel::DestroyListener() {
  if (GameEntity* entity = listener_.Get()) entity->Destroy();
  listener_.Reset();
}

void OrdersPanel::Clear() {
  if (listController) {
    // Stopping each animation before the list is emptied also drops a pending leave callback,
    // which would otherwise act on a card already gone.
    for (size_t i = 0; i < listController->Length(); ++i)
      if (engine::GameObject* card = listController->Item(i).SceneObject())
        if (auto* animation = card->GetComponent<UIOrderAnimation>()) animation->Clear();
    listController->ClearList();
  }
  orderMap.clear();
  DestroyListener();
}

void OrdersPanel::BuildList() {
  std::vector<GameEntity*> orders;
  Contexts::sharedInstance().game().GetGroup(GameMatcher::CustomerOrder()).GetEntities(orders);
  // Cards follow the age of their orders: creation indices 7, 3 and 5 are shown as 3, 5, 7.
  std::sort(orders.begin(), orders.end(),
            [](const GameEntity* a, const GameEntity* b) { return a->creationIndex() < b->creationIndex(); });
  if (listController) listController->ClearList();
  orderMap.clear();
  for (GameEntity* order : orders) AddCard(order);
  UpdateScrollState();
}

void OrdersPanel::AddCard(GameEntity* order) {
  if (!listController) return;
  ListController::ListElementHandle& handle = listController->AddElement();
  engine::GameObject* card = handle.SceneObject();
  if (card) {
    if (auto* viewModel = card->GetComponent<OrderViewModel>()) viewModel->Initialize(order);
    if (auto* animation = card->GetComponent<UIOrderAnimation>()) {
      // A layout group that is already set is kept. It has to be in place before Show, whose
      // routine rebuilds the layout from its first step.
      if (content && !animation->layoutGroup)
        animation->layoutGroup = content->GetComponent<ui::HorizontalLayoutGroup>();
      animation->Show(nullptr);
    }
  }
  handle.OnDestroy([](engine::GameObject* removed) {
    if (auto* viewModel = removed ? removed->GetComponent<OrderViewModel>() : nullptr) viewModel->Destroy();
  });
  // The map keeps the address of the list's own handle, so an entry is valid only while the list
  // holds that element in place.
  orderMap[order->creationIndex()] = &handle;
}

void OrdersPanel::OnAnyCustomerOrder(GameEntity* entity) {
  // An order that already has a card is skipped, so a repeated event adds no second one.
  if (!entity || !entity->isCustomerOrder() || orderMap.contains(entity->creationIndex())) return;
  AddCard(entity);
  UpdateScrollState();
}

void OrdersPanel::OnAnyCustomerOrderRemoved(GameEntity* entity) {
  if (!entity) return;
  auto found = orderMap.find(entity->creationIndex());
  if (found == orderMap.end()) return;
  ListController::ListElementHandle* handle = found->second;
  // The entry goes before the animation starts, so a second removal event for the same order finds
  // nothing and returns.
  orderMap.erase(found);
  engine::GameObject* card = handle->SceneObject();
  auto* animation = card ? card->GetComponent<UIOrderAnimation>() : nullptr;
  engine::Ref<OrdersPanel> self(this);
  engine::Ref<engine::GameObject> cardRef(card);
  auto leave = [self, handle, cardRef] {
    if (!self) return;
    // The card may have gone with a cleared list meanwhile.
    if (cardRef && self->listController && handle->SceneObject() == cardRef.get())
      self->listController->RemoveElement(*handle);
    self->UpdateScrollState();
  };
  if (animation)
    animation->Hide(leave);
  else
    leave();
}

void OrdersPanel::UpdateScrollState() {
  // Leaving cards count until they are gone.
  const size_t cards = listController ? listController->Length() : orderMap.size();
  // With 3 cards x is 0.5 and the content sits centred; the 4th card makes it 0, which pins the
  // content to the left edge so that it can scroll.
  const float x = cards < kScrollingCards ? 0.5f : 0.0f;
  if (content)
    if (auto* rect = content->GetComponent<ui::RectTransform>()) {
      rect->SetPivot({x, rect->pivot().y});
      rect->SetAnchorMin({x, rect->anchorMin().y});
      rect->SetAnchorMax({x, rect->anchorMax().y});
    }
  if (scrollRect)
    scrollRect->movementType = cards < kScrollingCards ? ui::MovementType::Clamped : ui::MovementType::Elastic;
}
