// The field tables of the core's popup properties that declare fields of
// their own.
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/LevelUpPopupProperties.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/popups/RecoverResultPopupProperties.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/popups/SelectSavePopupProperties.h"
#include "ui/popups/WorkerInfoPopupProperties.h"

// Names for ButtonData::ButtonColor. The numbers repeat the enum's values by hand, so a colour
// added or renumbered there must be changed here too.
const engine::EnumInfo& GenericButtonColorNames() {
  static const engine::EnumInfo info{"ButtonColor",
                                     {{"Green", 0}, {"Red", 1}, {"Purple", 2}, {"Blue", 3}, {"Yellow", 4}}};
  return info;
}

// The table is built once, on the first call, and shared from then on. Building it inside the
// function also means the parent's table is ready when it is copied from, whatever order the
// program's statics start in.
const engine::FieldTable<GenericPopupProperties>& GenericPopupProperties::Fields() {
  using T = GenericPopupProperties;
  static const PropertiesTable<T> table = [] {
    // Starts from the parent's table, so the fields common to popups come along; the calls below
    // add only this class's own.
    PropertiesTable<T> t(UIPopupProperties::Fields());
    // The text name is separate from the member pointer: renaming the member leaves the name that
    // lookups use unchanged.
    t.Field("title", &T::title).Field("text", &T::text).Field("buttonText", &T::buttonText);
    // Declared is given the name alone, with no member pointer, so this entry offers no way to the
    // callback itself. Code that sets it has to use the member directly.
    t.Declared("onBeforeDisappear");
    t.Field("canClosePopup", &T::canClosePopup);
    t.Field("backgroundColor1", &T::backgroundColor1).Field("backgroundColor2", &T::backgroundColor2);
    t.Field("outlinedText", &T::outlinedText);
    // The button row holds callbacks of its own and is likewise only named.
    t.Declared("buttons");
    return t;
  }();
  return table;
}

const engine::FieldTable<LevelUpPopupProperties>& LevelUpPopupProperties::Fields() {
  using T = LevelUpPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("level", &T::level);
    // The reward data and the entity pointers are named without access; only the level is bound to
    // its member.
    t.Declared("rewards").Declared("totems");
    return t;
  }();
  return table;
}

const engine::FieldTable<FeatureUnlockPopupProperties>& FeatureUnlockPopupProperties::Fields() {
  using T = FeatureUnlockPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    // This `id` is the unlocked feature's, not the popup's.
    t.Field("id", &T::id);
    return t;
  }();
  return table;
}

const engine::FieldTable<OfferPopupProperties>& OfferPopupProperties::Fields() {
  using T = OfferPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("id", &T::id);
    // Bound to its member, so the close confirmation can be switched on by field name as well as
    // from code.
    t.Field("requireConfirmationBeforeClose", &T::requireConfirmationBeforeClose);
    return t;
  }();
  return table;
}

const engine::FieldTable<WorkerInfoPopupProperties>& WorkerInfoPopupProperties::Fields() {
  using T = WorkerInfoPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("title", &T::title);
    // Named between the two bound fields, without access to the member.
    t.Declared("entity");
    t.Field("showButtons", &T::showButtons);
    return t;
  }();
  return table;
}

const engine::FieldTable<RewardPopupProperties>& RewardPopupProperties::Fields() {
  using T = RewardPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    // Entries are added in the order the class declares its members, which is why Field and
    // Declared calls alternate here. Keep a new member in the same place in both.
    t.Field("title", &T::title)
        .Field("description", &T::description)
        .Field("chestVisual", &T::chestVisual)
        .Field("titleVisual", &T::titleVisual);
    // The three reward collections are named only, so their contents have to be filled through the
    // members.
    t.Declared("items").Declared("currencies").Declared("materials");
    t.Field("autoOpen", &T::autoOpen);
    t.Declared("onClose");
    t.Field("mergeSameItems", &T::mergeSameItems).Field("source", &T::source);
    t.Declared("doubleRewardFunctions");
    return t;
  }();
  return table;
}

const engine::FieldTable<SelectSavePopupProperties>& SelectSavePopupProperties::Fields() {
  using T = SelectSavePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    // Reads -1 until someone sets it, which stands for an unknown level.
    t.Field("cloudPlayerLevel", &T::cloudPlayerLevel);
    t.Declared("cloudSaveDate").Declared("onSelected");
    return t;
  }();
  return table;
}

const engine::FieldTable<ConfirmationPopupProperties>& ConfirmationPopupProperties::Fields() {
  using T = ConfirmationPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    // These names begin with a capital, as the members do, unlike the `title` and `text` of
    // GenericPopupProperties.
    t.Field("Title", &T::Title).Field("Text", &T::Text);
    t.Field("Button1Text", &T::Button1Text).Field("Button2Text", &T::Button2Text);
    // All four answer callbacks are named only; the texts above are what can be set by name.
    t.Declared("OnButton1ClickBeforeClose").Declared("OnButton1ClickAfterClose");
    t.Declared("OnButton2ClickBeforeClose").Declared("OnButton2ClickAfterClose");
    return t;
  }();
  return table;
}

const engine::FieldTable<RecoverResultPopupProperties>& RecoverResultPopupProperties::Fields() {
  using T = RecoverResultPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    // Neither own member is bound, so beyond the parent's fields this table adds names alone.
    t.Declared("Data").Declared("OnRecoverBtn");
    return t;
  }();
  return table;
}
