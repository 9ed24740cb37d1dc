/*
 * Enters the popups, view models and other components of the item screens in the engine's type
 * registry, each under a string equal to its class name. The single function here keeps no state
 * of its own and works only on the registry it is given.
 */
#include "game/combat/items/ItemEffectViewModel.h"
#include "game/combat/items/ItemMergeSlotViewModel.h"
#include "game/combat/items/ItemSelectionViewModel.h"
#include "game/combat/items/ItemSlotViewModel.h"
#include "game/combat/items/ItemsNotificationIcon.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/combat/items/EquipItemPopup.h"
#include "screens/combat/items/GearPopup.h"
#include "screens/combat/items/ItemMergeAnimationPopup.h"
#include "screens/combat/items/ItemPopup.h"
#include "screens/combat/items/ItemSalvagePopup.h"
#include "screens/combat/items/MergeAllResultPopup.h"
#include "screens/combat/items/MyPetsPopup.h"
#include "screens/combat/items/OpenSTierItemsPopup.h"
#include "screens/combat/items/PetsPopup.h"
#include "screens/combat/items/SkinsPopup.h"
#include "screens/combat/items/UIItemFilter.h"
#include "screens/combat/items/UnitUpgradePopup.h"

// Has to run before anything looks one of these types up by name in that registry. The names are
// plain literals the compiler doesn't compare with the classes, so renaming a class leaves its
// string as it was, and whatever refers to the type by that string has to change with it.
void RegisterItemScreenTypes(engine::TypeRegistry& registry) {
  registry.Register<EquipItemPopup>("EquipItemPopup");
  registry.Register<GearPopup>("GearPopup");
  registry.Register<ItemEffectViewModel>("ItemEffectViewModel");
  registry.Register<ItemMergeAnimationPopup>("ItemMergeAnimationPopup");
  registry.Register<ItemMergeSlotViewModel>("ItemMergeSlotViewModel");
  registry.Register<ItemSelectionViewModel>("ItemSelectionViewModel");
  registry.Register<ItemSlotViewModel>("ItemSlotViewModel");
  registry.Register<ItemsNotificationIcon>("ItemsNotificationIcon");
  registry.Register<ItemPopup>("ItemPopup");
  registry.Register<ItemSalvagePopup>("ItemSalvagePopup");
  registry.Register<MergeAllResultPopup>("MergeAllResultPopup");
  registry.Register<MountsPopup>("MountsPopup");
  // Declared together with MyPetsPopup in MyPetsPopup.h, so it has no include of its own name
  // above.
  registry.Register<MyMountsPopup>("MyMountsPopup");
  registry.Register<MyPetsPopup>("MyPetsPopup");
  registry.Register<OpenSTierItemsPopup>("OpenSTierItemsPopup");
  registry.Register<PetsPopup>("PetsPopup");
  registry.Register<SimpleItemViewModel>("SimpleItemViewModel");
  registry.Register<SkinsPopup>("SkinsPopup");
  registry.Register<UIItemFilter>("UIItemFilter");
  registry.Register<UnitUpgradePopup>("UnitUpgradePopup");
}
