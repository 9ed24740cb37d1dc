/*
 * Ties a scene object to an entity through an EntityLink component and activates it.
 */
#include "core/views/ViewController.h"

#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/EntityLink.h"

const engine::FieldTable<ViewController>& ViewController::Fields() {
  static const engine::FieldTable<ViewController> table;
  return table;
}

void ViewController::Link(GameEntity* entity, GameContext&) {
  auto* link = gameObject()->GetComponent<physics::EntityLink>();
  // The link component stays on the object, so a reused instance gets no second one.
  if (link == nullptr) link = gameObject()->AddComponent<physics::EntityLink>();
  link->Link(entity);
}

void ViewController::Show() { gameObject()->SetActive(true); }
