/*
 * Collects input entities that gain an event flag and hands them to the hooks of the derived
 * system. Initialize starts the collecting, Execute passes on and clears what has gathered, and
 * TearDown stops it.
 */
#include "core/input/AbstractInputSystem.h"

#include "ecs/Contexts.h"
#include "generated/InputComponentsLookup.h"
#include "generated/InputContext.h"
#include "generated/InputEntity.h"
#include "generated/InputMatcher.h"
#include "platform/entities/Collector.h"

AbstractInputSystem::AbstractInputSystem(Contexts& c) : contexts(c), input(c.input()) {
  collector_ =
      input.CreateCollector(InputMatcher::AnyOf({InputComponentsLookup::InputDown, InputComponentsLookup::InputUpdate,
                                                 InputComponentsLookup::InputUp, InputComponentsLookup::InputPinch}));
  // Made here for the systems group to watch; it collects from Initialize on.
  collector_->Deactivate();
}

void AbstractInputSystem::IdleWithoutEvents() { SetIdleWhenEmpty(collector_.get()); }

// Defined here because the header just declares Collector, and unique_ptr needs the full type to
// delete it.
AbstractInputSystem::~AbstractInputSystem() = default;

void AbstractInputSystem::Initialize() {
  // Activated before the hook, so input created in OnInitialize is collected too.
  collector_->Activate();
  OnInitialize();
}

void AbstractInputSystem::Execute() {
  if (collector_ != nullptr && collector_->count() > 0) {
    for (InputEntity* e : collector_->GetCollectedEntities<InputEntity>()) {
      // One hook runs per entity; a pinch takes precedence over the other flags.
      if (e->hasInputPinch())
        OnPinch(*e);
      else if (e->isInputDown())
        OnDown(*e);
      else if (e->isInputUpdate())
        OnUpdate(*e);
      else if (e->isInputUp())
        OnUp(*e);
    }
    collector_->ClearCollectedEntities();
  }
  OnExecute();
}

void AbstractInputSystem::TearDown() {
  if (collector_ != nullptr) collector_->Deactivate();
}
