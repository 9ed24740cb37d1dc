#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/entities/EntityHandle.h"
#include "ui/binders/UIListBinder.h"
#include "ui/binding/EntityValue.h"
#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

class HeroSkinController;
class ListController;
class MetaEntity;

// The owned skins by skin type beside the hero dressed in the worn ones.
// Opening it marks every owned skin as seen.
class SkinsPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(SkinsPopup)
 public:
  // One line of the list: a type's heading (template 0) or a skin (template 1).
  struct Entry {
    std::string type;
    entities::EntityHandle<MetaEntity> item;
    int32_t templateIndex = 0;
  };
  static constexpr int32_t kHeading = 0;
  static constexpr int32_t kSkin = 1;

  engine::Ref<HeroSkinController> skinController;
  engine::Ref<ListController> itemList;

  const std::vector<Entry>& Skins() const { return skins_; }
  // The same lines for a list binder: a heading's type, a skin's item.
  std::vector<UIListBinder::ListBindingIndexData*> SkinEntries() const;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void ShowList();

  std::vector<Entry> skins_;
  BoundEntities skinValues_;
  std::vector<std::unique_ptr<UIListBinder::ListBindingIndexData>> entries_;
};
