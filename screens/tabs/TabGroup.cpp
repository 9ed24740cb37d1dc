/*
 * Collects the tabs under tabContent, listens to their clicks and keeps one of them current. Each
 * switch, by click or by code, goes through SetCurrentTab, which exits the old tab before it
 * enters the new one.
 */
#include "screens/tabs/TabGroup.h"

const engine::FieldTable<TabGroup>& TabGroup::Fields() {
  static const engine::FieldTable<TabGroup> table =
      engine::FieldTable<TabGroup>().Field("tabContent", &TabGroup::tabContent);
  return table;
}

void TabGroup::Awake() {
  if (!tabContent) return;
  for (Tab* tab : tabContent->GetComponentsInChildren<Tab>(true)) {
    tabs_.emplace_back(tab);
    tab->clicked.AddListener(ClickListener());
    // Each tab is put in its exited state first, so after the first one is entered below no other
    // still looks selected.
    tab->OnExit();
  }
  if (!tabs_.empty()) SetCurrentTab(tabs_.front().get());
}

void TabGroup::OnDestroy() {
  for (const engine::Ref<Tab>& tab : tabs_)
    if (tab) tab->clicked.RemoveListener(ClickListener());
}

void TabGroup::SetCurrentTab(Tab* tab) {
  if (Tab* current = currentTab_.get()) current->OnExit();
  // Set before OnEnter, so code run by the entering tab already sees it as current. A null tab
  // leaves none current.
  currentTab_ = engine::Ref<Tab>(tab);
  if (tab) tab->OnEnter();
}
