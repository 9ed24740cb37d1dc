// The field tables of the popup properties that declare fields of their own.
#include "game/combat/items/ItemMergeAnimationPopupProperties.h"
#include "game/combat/items/MergeAllAnimationPopupProperties.h"
#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "screens/popups/ChainOffersPopupProperties.h"
#include "screens/popups/FeatureUnlockPopupProperties.h"
#include "screens/popups/GenericPopupProperties.h"
#include "screens/popups/InGameEventEndPopupProperties.h"
#include "screens/popups/InGameEventLevelUpPopupProperties.h"
#include "screens/popups/IslandLevelUpPopupProperties.h"
#include "screens/popups/LevelUpPopupProperties.h"
#include "screens/popups/OfferPopupProperties.h"
#include "screens/popups/ShopPopupProperties.h"
#include "screens/popups/TotemsPopupProperties.h"
#include "screens/popups/WorkerInfoPopupProperties.h"
#include "ui/popups/RewardPopupProperties.h"

// Pairs each button color name with its number, so "Purple" stands for 2. The numbers are written
// out, not taken from the position, so reordering the entries changes no pair.
const engine::EnumInfo& GenericButtonColorNames() {
  // Built on the first call and kept for the life of the program, which is what makes returning a
  // reference valid.
  static const engine::EnumInfo info{"ButtonColor",
                                     {{"Green", 0}, {"Red", 1}, {"Purple", 2}, {"Blue", 3}, {"Yellow", 4}}};
  return info;
}

// The other tables below follow the pattern of this one: start from the base properties, add the
// class's own entries, and return a reference to one shared table.
const engine::FieldTable<GenericPopupProperties>& GenericPopupProperties::Fields() {
  using T = GenericPopupProperties;
  // The lambda runs once, on the first call; later calls get the finished table. Filling a local
  // inside it lets the static itself stay const.
  static const PropertiesTable<T> table = [] {
    // Asking for the base table through its function, not through a global, means it is built
    // before it is used, whatever order the program's files are initialized in.
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("title", &T::title).Field("text", &T::text).Field("buttonText", &T::buttonText);
    // Declared takes a name alone, while Field also takes a member pointer. The compiler therefore
    // catches a renamed member in a Field call, but a Declared string has to be kept in step by
    // hand.
    t.Declared("onBeforeDisappear");
    t.Field("canClosePopup", &T::canClosePopup);
    t.Field("backgroundColor1", &T::backgroundColor1).Field("backgroundColor2", &T::backgroundColor2);
    t.Field("outlinedText", &T::outlinedText);
    t.Declared("buttons");
    return t;
  }();
  return table;
}

// Only the level is bound to its member; rewards and totems are entered by name alone.
const engine::FieldTable<LevelUpPopupProperties>& LevelUpPopupProperties::Fields() {
  using T = LevelUpPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("level", &T::level);
    t.Declared("rewards").Declared("totems");
    return t;
  }();
  return table;
}

// The table for a feature unlock adds just an id. The two offer tables that follow look the same
// but can't share it, because &T::id points into a different class in each.
const engine::FieldTable<FeatureUnlockPopupProperties>& FeatureUnlockPopupProperties::Fields() {
  using T = FeatureUnlockPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("id", &T::id);
    return t;
  }();
  return table;
}

// Keeps its own static table, so an entry added here doesn't reach the chain offers.
const engine::FieldTable<OfferPopupProperties>& OfferPopupProperties::Fields() {
  using T = OfferPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("id", &T::id);
    return t;
  }();
  return table;
}

// The id is bound through this class's own T; copying the function for another popup means
// changing both the alias and the return type.
const engine::FieldTable<ChainOffersPopupProperties>& ChainOffersPopupProperties::Fields() {
  using T = ChainOffersPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("id", &T::id);
    return t;
  }();
  return table;
}

// The entry is called eventId here, not id as in the offer tables, so a lookup by name has to use
// the right one.
const engine::FieldTable<InGameEventEndPopupProperties>& InGameEventEndPopupProperties::Fields() {
  using T = InGameEventEndPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("eventId", &T::eventId);
    return t;
  }();
  return table;
}

// The entity stands between two bound members but is itself only a name; title and showButtons
// carry member pointers.
const engine::FieldTable<WorkerInfoPopupProperties>& WorkerInfoPopupProperties::Fields() {
  using T = WorkerInfoPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("title", &T::title);
    t.Declared("entity");
    t.Field("showButtons", &T::showButtons);
    return t;
  }();
  return table;
}

// The largest table here. Texts, visuals, flags and the source are bound to members, while the
// reward lists and the two callback-like entries, onClose and doubleRewardFunctions, are names
// only.
const engine::FieldTable<RewardPopupProperties>& RewardPopupProperties::Fields() {
  using T = RewardPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("title", &T::title)
        .Field("description", &T::description)
        .Field("chestVisual", &T::chestVisual)
        .Field("titleVisual", &T::titleVisual);
    // Three reward kinds entered by name; a fourth kind would need its own entry, as nothing is
    // derived from the struct.
    t.Declared("items").Declared("currencies").Declared("materials");
    t.Field("autoOpen", &T::autoOpen);
    t.Declared("onClose");
    t.Field("mergeSameItems", &T::mergeSameItems).Field("source", &T::source);
    t.Declared("doubleRewardFunctions");
    return t;
  }();
  return table;
}

// Both entries are bound to members, so no name here depends on a hand-kept string alone.
const engine::FieldTable<ShopPopupProperties>& ShopPopupProperties::Fields() {
  using T = ShopPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("source", &T::source).Field("category", &T::category);
    return t;
  }();
  return table;
}

// Same entry name as in the player level table, but bound to this class's own member.
const engine::FieldTable<IslandLevelUpPopupProperties>& IslandLevelUpPopupProperties::Fields() {
  using T = IslandLevelUpPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("level", &T::level);
    return t;
  }();
  return table;
}

// The cost is bound as two separate members, currency and amount, so both have to be set for a
// full price. The entries purchase, rewards and dynamicCost have no member pointer here.
const engine::FieldTable<ShopConfirmationPopupProperties>& ShopConfirmationPopupProperties::Fields() {
  using T = ShopConfirmationPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("name", &T::name);
    t.Declared("rewards");
    t.Field("sprite", &T::sprite).Field("amount", &T::amount);
    t.Field("costCurrency", &T::costCurrency).Field("costAmount", &T::costAmount);
    t.Declared("purchase");
    t.Field("description", &T::description);
    t.Declared("dynamicCost");
    return t;
  }();
  return table;
}

// A third table with a single level entry; like the others it inherits the base entries first.
const engine::FieldTable<InGameEventLevelUpPopupProperties>& InGameEventLevelUpPopupProperties::Fields() {
  using T = InGameEventLevelUpPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("level", &T::level);
    return t;
  }();
  return table;
}

// Adds one entry, isEnded, to those of the base.
const engine::FieldTable<BoostedSpawnTimePopupProperties>& BoostedSpawnTimePopupProperties::Fields() {
  using T = BoostedSpawnTimePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("isEnded", &T::isEnded);
    return t;
  }();
  return table;
}

// The one addition is a bare name, so renaming the member would still compile and leave this
// string behind.
const engine::FieldTable<IdleGainPopupProperties>& IdleGainPopupProperties::Fields() {
  using T = IdleGainPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("materials");
    return t;
  }();
  return table;
}

// The two items and the selection are names only; the upgrade text is the single member bound
// here.
const engine::FieldTable<ItemMergeAnimationPopupProperties>& ItemMergeAnimationPopupProperties::Fields() {
  using T = ItemMergeAnimationPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("oldItemData");
    t.Declared("newItemData");
    t.Declared("selectedItems");
    t.Field("upgradedText", &T::upgradedText);
    return t;
  }();
  return table;
}

// Shares the entry name "result" with the next table, yet the two are separate statics for
// separate types.
const engine::FieldTable<MergeAllAnimationPopupProperties>& MergeAllAnimationPopupProperties::Fields() {
  using T = MergeAllAnimationPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("result");
    return t;
  }();
  return table;
}

// A change to the result entry of the animation popup has to be repeated here if both are to stay
// alike.
const engine::FieldTable<MergeAllResultPopupProperties>& MergeAllResultPopupProperties::Fields() {
  using T = MergeAllResultPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("result");
    return t;
  }();
  return table;
}

// The new items are entered by name alone, so this table too adds no member pointer.
const engine::FieldTable<TotemsPopupProperties>& TotemsPopupProperties::Fields() {
  using T = TotemsPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("newItems");
    return t;
  }();
  return table;
}
