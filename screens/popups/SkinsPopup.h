#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/entities/EntityHandle.h"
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

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  void ShowList();

  std::vector<Entry> skins_;
};
