#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/EventInterfaces.h"

// A tab of the meta screen's navigation bar: a tap asks for its page. Its
// look comes with the HUD; for now it plays its "selected" and "unselected"
// clips when there are any.
class NavigationTab final : public engine::Behaviour, public engine::Reflectable, public ui::IPointerClickHandler {
  ENGINE_REFLECT(NavigationTab)
  std::string popupId;  // the page the tab opens
  engine::Event<std::string> OnSelected;

  bool isSelected() const { return isSelected_; }
  void Selected();
  void Unselected();
  void OnPointerClick(ui::PointerEventData& data) override;

 private:
  void Play(const char* clip);
  bool isSelected_ = false;
};
