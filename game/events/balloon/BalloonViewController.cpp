/*
 * Adds an arrow to the shared element view, bound by field name and, if set, switched on after the
 * base Show.
 */
#include "game/events/balloon/BalloonViewController.h"

#include "platform/engine/GameObject.h"

const engine::FieldTable<BalloonViewController>& BalloonViewController::Fields() {
  using V = BalloonViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>().Field("arrow", &V::arrow);
  return table;
}

void BalloonViewController::Show() {
  GameElementViewController::Show();
  if (arrow) arrow->SetActive(true);
}
