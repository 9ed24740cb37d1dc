/*
 * Switches the component's own object active or inactive; the field table lists both methods by
 * name, beside the IObjectView interface.
 */
#include "ui/overlays/ObjectViewController.h"

#include "platform/engine/GameObject.h"

const engine::FieldTable<ObjectViewController>& ObjectViewController::Fields() {
  using T = ObjectViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Method("Show", &T::Show).Method("Return", &T::Return);
  return table;
}

void ObjectViewController::Show() { gameObject()->SetActive(true); }

void ObjectViewController::Return() { gameObject()->SetActive(false); }
