/*
 * On a click, gathers the configs that carry the tag and opens the item popup on them as previews,
 * with one tab per item and the first one showing. Nothing opens when no usable config is found.
 */
#include "screens/combat/items/OpenSTierItemsPopup.h"

#include <utility>
#include <vector>

#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "framework/utils/Dbg.h"
#include "game/combat/items/ItemPopupProperties.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<OpenSTierItemsPopup>& OpenSTierItemsPopup::Fields() {
  using T = OpenSTierItemsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("tag", &T::tag).Method("Click", &T::Click);
  return table;
}

void OpenSTierItemsPopup::Click() {
  std::vector<std::pair<std::string, ItemRarity>> items;
  for (const ConfigEntity* config : ContextsExtensions::GetEntitiesWithTag(Contexts::sharedInstance().config(), tag))
    if (config->hasUniqueId()) items.emplace_back(config->uniqueId().id, ItemRarity::Epic);
  if (items.empty()) {
    Dbg::LogWarning("No item carries the tag " + tag + "; nothing to show");
    return;
  }
  // The callback holds items by reference, so it must run before Click returns.
  UIViews::Popup::Item.Show([&items](ItemPopupProperties& p) {
    p.disableButtons = true;
    p.itemInfo = items.front();
    p.itemTabs = items;
  });
}
