/*
 * Builds a list of owned skins grouped by type and shows it beside the hero. On appearing, the
 * items are collected into skins_, a flat run of headings and skins, and that run feeds two
 * outputs: entries_ for a list binder and the cards that ShowList makes in itemList. Both follow
 * the order of skins_. The hero's skin controller starts after the list is filled and is torn down
 * on disappearing.
 */
#include "screens/combat/items/SkinsPopup.h"

#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/world/hero/HeroSkinController.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/combat/items/ItemCards.h"
#include "ui/utils/UIHelper.h"

namespace {

// A type needs a choice, and so a place in the list, from two skins on.
constexpr size_t kListedFrom = 2;

}  // namespace

const engine::FieldTable<SkinsPopup>& SkinsPopup::Fields() {
  using T = SkinsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("skinController", &T::skinController)
                                                 .Field("itemList", &T::itemList)
                                                 .Property("Skins", &T::SkinEntries);
  return table;
}

void SkinsPopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  skins_.clear();
  // The order of kSkins sets the order of the groups in the list.
  for (std::string_view skinType : ItemConstants::kSkins) {
    const std::string type(skinType);
    std::vector<MetaEntity*> group;
    for (MetaEntity* item : ContextsExtensions::GetEntitiesWithItemType(meta, type)) group.push_back(item);
    // Seen now, listed or not; this also puts out the gear popup's badge.
    for (MetaEntity* item : group) item->isNewItem(false);
    // A type with a single skin has had its new mark cleared by now but gets neither a heading nor
    // a line.
    if (group.size() < kListedFrom) continue;
    skins_.push_back({type, {}, kHeading});
    for (MetaEntity* item : group) skins_.push_back({type, entities::EntityHandle<MetaEntity>(item), kSkin});
  }
  std::vector<MetaEntity*> items;
  // The skins are gathered in list order without the headings, so the values below can be handed
  // out again one by one.
  for (const Entry& entry : skins_)
    if (entry.templateIndex == kSkin) items.push_back(entry.item.Get());
  skinValues_.Set(items);
  const std::vector<EntityValue*> values = skinValues_.Values();
  // This frees the objects whose raw pointers SkinEntries gave out before, so a caller has to
  // fetch the list again once "Skins" is notified.
  entries_.clear();
  size_t next = 0;
  for (const Entry& entry : skins_) {
    // Only skin lines move next forward. A heading followed by two skins gives the type name,
    // values[0] and values[1]. Should the values run out, the line falls back to the type name.
    const bool skin = entry.templateIndex == kSkin && next < values.size();
    entries_.push_back(std::make_unique<UIListBinder::ListBindingIndexData>(
        skin ? BindingValue(values[next++]) : BindingValue(entry.type), entry.templateIndex));
  }
  OnPropertyChanged("Skins");
  ShowList();
  if (HeroSkinController* skins = skinController.get()) skins->Init();
}

std::vector<UIListBinder::ListBindingIndexData*> SkinsPopup::SkinEntries() const {
  std::vector<UIListBinder::ListBindingIndexData*> out;
  out.reserve(entries_.size());
  // The pointers stay owned by entries_ and last until the popup next appears.
  for (const auto& entry : entries_) out.push_back(entry.get());
  return out;
}

void SkinsPopup::OnAfterDisappear() {
  if (HeroSkinController* skins = skinController.get()) skins->Destroy();
  if (ListController* list = itemList.get()) list->ClearList();
}

void SkinsPopup::ShowList() {
  ListController* list = itemList.get();
  if (list == nullptr) return;
  // Makes a repeated call rebuild the list instead of adding to it.
  list->ClearList();
  for (const Entry& entry : skins_) {
    ListController::ListElementHandle& element = list->AddElementWithIndex(entry.templateIndex);
    if (entry.templateIndex == kSkin) {
      ItemCards::Show(element, entry.item.Get());
      continue;
    }
    engine::GameObject* heading = element.SceneObject();
    if (heading == nullptr) continue;
    heading->SetActive(true);
    const GeneralItemDataComponent_ItemData* data = ItemExtensions::GetItemData(entry.type);
    // A type without item data shows its raw type name as the heading.
    const std::string name = data != nullptr ? UIHelper::Translate(data->name) : entry.type;
    for (ui::Text* text : heading->GetComponentsInChildren<ui::Text>(true)) text->SetText(name);
  }
}
