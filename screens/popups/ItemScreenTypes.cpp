/*
 * Enters the item, gear, pet, mount and skin popups and one notification icon in the engine's type
 * registry, each under a string equal to its class name.
 */
#include "game/combat/items/ItemsNotificationIcon.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/EquipItemPopup.h"
#include "screens/popups/GearPopup.h"
#include "screens/popups/ItemPopup.h"
#include "screens/popups/ItemSalvagePopup.h"
#include "screens/popups/MyPetsPopup.h"
#include "screens/popups/OpenSTierItemsPopup.h"
#include "screens/popups/PetsPopup.h"
#include "screens/popups/SkinsPopup.h"

void RegisterItemScreenTypes(engine::TypeRegistry& registry) {
  registry.Register<EquipItemPopup>("EquipItemPopup");
  registry.Register<GearPopup>("GearPopup");
  registry.Register<ItemsNotificationIcon>("ItemsNotificationIcon");
  registry.Register<ItemPopup>("ItemPopup");
  registry.Register<ItemSalvagePopup>("ItemSalvagePopup");
  // No include above is named after MountsPopup or MyMountsPopup: they arrive through another
  // header there, so dropping one that looks spare can break these lines.
  registry.Register<MountsPopup>("MountsPopup");
  registry.Register<MyMountsPopup>("MyMountsPopup");
  registry.Register<MyPetsPopup>("MyPetsPopup");
  registry.Register<OpenSTierItemsPopup>("OpenSTierItemsPopup");
  registry.Register<PetsPopup>("PetsPopup");
  registry.Register<SkinsPopup>("SkinsPopup");
}
