#pragma once

#include "platform/entities/ISystem.h"

class Contexts;

// The item effect systems not built yet, each an empty system under its
// final name so the item systems keep their order. A system that lands
// deletes its line here.
class PendingItemSystem : public entities::ISystem {};

#define ISLES_PENDING_ITEM_SYSTEM(Name)         \
  class Name final : public PendingItemSystem { \
   public:                                      \
    explicit Name(Contexts&) {}                 \
  }

ISLES_PENDING_ITEM_SYSTEM(ApplyEquippedItemEffectStatsSystem);
ISLES_PENDING_ITEM_SYSTEM(TimedEffectSystem);
ISLES_PENDING_ITEM_SYSTEM(SpeedMulOnCollectBlueprintItemEffectSystem);
ISLES_PENDING_ITEM_SYSTEM(SpeedMulOnCollectEventItemEffectSystem);
ISLES_PENDING_ITEM_SYSTEM(SuperHarvestItemEffectSystem);
ISLES_PENDING_ITEM_SYSTEM(DropMaterialsItemEffectSystem);
ISLES_PENDING_ITEM_SYSTEM(TempStatModifyEffectSystem);
ISLES_PENDING_ITEM_SYSTEM(DropGoldOnHarvestItemEffectSystem);
ISLES_PENDING_ITEM_SYSTEM(DropExtraMaterialOnHarvestItemEffectSystem);
