#pragma once

#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/EventInterfaces.h"

// A tab of the meta screen's navigation bar: a tap asks for its page and is
// counted; the meta screen selects and unselects it as pages change.
class NavigationTab final : public engine::Behaviour, public engine::Reflectable, public ui::IPointerClickHandler {
  ENGINE_REFLECT(NavigationTab)
  std::string popupId;                  // the page the tab opens
  engine::Ref<engine::Animation> anim;  // none: the tab's own animation, if any
  std::string selectedClipName = "selected";
  std::string unselectedClipName = "unselected";
  engine::Event<std::string> OnSelected;

  bool isSelected() const { return isSelected_; }
  // Counts the tap by the page's id, then asks for the page.
  void Select();
  void Selected();
  void Unselected();
  void OnPointerClick(ui::PointerEventData& data) override;

 private:
  void Play(const std::string& clip);
  bool isSelected_ = false;
};
