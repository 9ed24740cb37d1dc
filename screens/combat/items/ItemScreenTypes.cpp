#include "game/combat/items/ItemEffectViewModel.h"
#include "game/combat/items/ItemMergeSlotViewModel.h"
#include "game/combat/items/ItemSelectionViewModel.h"
#include "game/combat/items/ItemSlotViewModel.h"
#include "game/combat/items/ItemsNotificationIcon.h"
#include "game/combat/items/SimpleItemViewModel.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/EquipItemPopup.h"
#include "screens/popups/GearPopup.h"
#include "screens/popups/ItemMergeAnimationPopup.h"
#include "screens/popups/ItemPopup.h"
#include "screens/popups/ItemSalvagePopup.h"
#include "screens/popups/MergeAllResultPopup.h"
#include "screens/popups/MyPetsPopup.h"
#include "screens/popups/OpenSTierItemsPopup.h"
#include "screens/popups/PetsPopup.h"
#include "screens/popups/SkinsPopup.h"
#include "screens/popups/UIItemFilter.h"
#include "screens/popups/UnitUpgradePopup.h"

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
  registry.Register<MyMountsPopup>("MyMountsPopup");
  registry.Register<MyPetsPopup>("MyPetsPopup");
  registry.Register<OpenSTierItemsPopup>("OpenSTierItemsPopup");
  registry.Register<PetsPopup>("PetsPopup");
  registry.Register<SimpleItemViewModel>("SimpleItemViewModel");
  registry.Register<SkinsPopup>("SkinsPopup");
  registry.Register<UIItemFilter>("UIItemFilter");
  registry.Register<UnitUpgradePopup>("UnitUpgradePopup");
}
