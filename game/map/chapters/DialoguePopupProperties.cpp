/*
 * Builds once, on first use, the dialogue popup's field table: the base popup's fields plus the
 * declared dialogue asset.
 */
#include "game/map/chapters/DialoguePopupProperties.h"

#include "game/map/chapters/DialogueSO.h"

const engine::FieldTable<DialoguePopupProperties>& DialoguePopupProperties::Fields() {
  using T = DialoguePopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Declared("dialogueAsset");
    return t;
  }();
  return table;
}
