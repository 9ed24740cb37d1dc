/*
 * Registers event systems with the UI system while they are enabled, and answers which one is in
 * charge from that list.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace ui {

const engine::FieldTable<EventSystem>& EventSystem::Fields() {
  static const engine::FieldTable<EventSystem> table;
  return table;
}

// Keeps the order of the UI system's list, which decides what Current returns. Without a UI system
// the result is empty, and Current then gives null.
std::vector<EventSystem*> EventSystem::ActiveIn(engine::Engine& engine) {
  std::vector<EventSystem*> out;
  if (auto* system = engine.FindExtension<UiSystem>())
    for (EventSystem* e : system->eventSystems())
      if (e->isActiveAndEnabled()) out.push_back(e);
  return out;
}

EventSystem* EventSystem::Current(engine::Engine& engine) {
  const std::vector<EventSystem*> active = ActiveIn(engine);
  return active.empty() ? nullptr : active.front();
}

void EventSystem::OnEnable() { UiSystem::Of(gameObject()->engine()).Register(this); }

void EventSystem::OnDisable() {
  if (auto* system = gameObject()->engine().FindExtension<UiSystem>()) system->Unregister(this);
}

}  // namespace ui
