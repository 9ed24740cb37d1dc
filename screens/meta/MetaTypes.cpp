#include "game/combat/items/ItemPresetViewModel.h"
#include "game/combat/items/ItemViewModel.h"
#include "game/shop/shop/ShopViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/RewardPopup.h"
#include "ui/meta/NavigationTab.h"

void RegisterMetaTypes(engine::TypeRegistry& registry) {
  // The UI kit's meta screen and reward views that name feature and screen types.
  registry.Register<NavigationTab>("NavigationTab");
  registry.Register<ShopViewModel>("ShopViewModel");
  registry.Register<ItemViewModel>("ItemViewModel");
  registry.Register<ItemPresetViewModel>("ItemPresetViewModel");
  registry.Register<RewardPopup>("RewardPopup");
}
