/*
 * Turns a press of the button into the tab's clicked event, passing the tab itself so that one
 * handler can serve many tabs. Enter and Exit go through virtual methods, which raise the matching
 * events unless a subclass replaces them.
 */
#include "screens/tabs/Tab.h"

#include "platform/ui/Selectable.h"

const engine::FieldTable<Tab>& Tab::Fields() {
  static const engine::FieldTable<Tab> table = engine::FieldTable<Tab>()
                                                   .Field("button", &Tab::button)
                                                   .Event("clicked", &Tab::clicked)
                                                   .Event("enter", &Tab::enter)
                                                   .Event("exit", &Tab::exit)
                                                   .Method("OnClicked", &Tab::OnClicked);
  return table;
}

void Tab::Awake() {
  if (button) button->onClick.AddListener(ClickListener());
}

// ClickListener builds the same object and method pair as in Awake, so no listener has to be
// stored for the removal.
void Tab::OnDestroy() {
  if (button) button->onClick.RemoveListener(ClickListener());
}
