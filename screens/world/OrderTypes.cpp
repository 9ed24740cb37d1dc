/*
 * Enters the order panel, its card animation and the view models for orders, workers, customers
 * and the rewarded video into the type registry that the caller passes in.
 */
#include "game/shop/rewarded_video/RewardedVideoViewModel.h"
#include "game/world/orders/CustomerViewModel.h"
#include "game/world/orders/OrderRequirementViewModel.h"
#include "game/world/orders/OrderViewModel.h"
#include "game/world/orders/WorkerLevelEffectViewModel.h"
#include "game/world/orders/WorkerViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/RewardPopup.h"
#include "screens/world/OrdersPanel.h"
#include "screens/world/UIOrderAnimation.h"

// Each name string repeats the class name by hand, so renaming a class leaves its registered name
// as it was until the string is changed too.
void RegisterOrderTypes(engine::TypeRegistry& registry) {
  registry.Register<OrdersPanel>("OrdersPanel");
  registry.Register<UIOrderAnimation>("UIOrderAnimation");
  registry.Register<OrderViewModel>("OrderViewModel");
  registry.Register<RewardedVideoViewModel>("RewardedVideoViewModel");
  registry.Register<OrderRequirementViewModel>("OrderRequirementViewModel");
  registry.Register<CustomerViewModel>("CustomerViewModel");
  registry.Register<WorkerLevelEffectViewModel>("WorkerLevelEffectViewModel");
  registry.Register<WorkerViewModel>("WorkerViewModel");
}
