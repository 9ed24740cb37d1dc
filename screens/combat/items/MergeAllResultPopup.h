#pragma once

#include "game/combat/items/MergeAllResultPopupProperties.h"
#include "platform/engine/Object.h"
#include "ui/frames/UIPopup.h"

class ListController;

// Compiled once, in MergeAllResultPopup.cpp.
extern template class UIFrame<MergeAllResultPopupProperties>;
extern template class UIPopup<MergeAllResultPopupProperties>;

// The items a merge-all raised, one cell each.
class MergeAllResultPopup final : public UIPopup<MergeAllResultPopupProperties> {
  ENGINE_REFLECT(MergeAllResultPopup)
  // Cells with a SimpleItemViewModel; may be unset.
  engine::Ref<ListController> itemList;

  int32_t ResultCount() const;

 protected:
  void OnPropertiesSet() override;
  void OnAfterDisappear() override;
};
