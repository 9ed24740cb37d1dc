#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "screens/tabs/Tab.h"

// The tabs below `tabContent`, one of them current: a click exits the
// current tab and enters the clicked one. It starts on the first tab, so the
// template must hold at least one.
class TabGroup final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(TabGroup)
  engine::Ref<engine::GameObject> tabContent;

  void ClickedTab(Tab* tab) { SetCurrentTab(tab); }
  // The current tab again exits and enters once more.
  void SetCurrentTab(Tab* tab);

  const std::vector<engine::Ref<Tab>>& tabs() const { return tabs_; }
  Tab* currentTab() const { return currentTab_.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<Tab*>::Listener ClickListener() { return {this, &TabGroup::ClickedTab}; }

  std::vector<engine::Ref<Tab>> tabs_;
  engine::Ref<Tab> currentTab_;
};
