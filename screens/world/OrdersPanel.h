#pragma once

#include <map>

#include "framework/utils/lists/ListController.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"
#include "ui/panels/OrdersPanelProperties.h"

class GameEntity;
namespace ui {
class ScrollRect;
}

// Compiled once, in OrdersPanel.cpp.
extern template class UIFrame<OrdersPanelProperties>;
extern template class UIPanel<OrdersPanelProperties>;

// The strip of order cards of a level world: one card per customer order,
// appearing and leaving with its animation while the others slide along.
class OrdersPanel final : public UIPanel<OrdersPanelProperties>,
                          public IAnyCustomerOrderListener,
                          public IAnyCustomerOrderRemovedListener {
  ENGINE_REFLECT(OrdersPanel)
  // From this many cards the strip scrolls; fewer sit centred.
  static constexpr size_t kScrollingCards = 4;

  engine::Ref<ListController> listController;
  engine::Ref<engine::GameObject> content;
  engine::Ref<ui::ScrollRect> scrollRect;

  void OnAnyCustomerOrder(GameEntity* entity) override;
  void OnAnyCustomerOrderRemoved(GameEntity* entity) override;

  size_t CardCount() const { return orderMap.size(); }
  GameEntity* listener() const;

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;
  void OnAfterDisappear() override;

 private:
  void Clear();
  void DestroyListener();
  void BuildList();
  void AddCard(GameEntity* order);
  void UpdateScrollState();

  // By the order entity's creation index.
  std::map<int, ListController::ListElementHandle*> orderMap;
  entities::EntityHandle<GameEntity> listener_;
};
