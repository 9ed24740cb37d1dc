/*
 * Enabling, disabling and routine calls are checked against the object's state here, then handed
 * to the engine of that object. Without an object these calls start or stop nothing.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject* object = gameObject();
  // The new flag is already stored, so a change made while the object is inactive is remembered
  // without running a hook here.
  if (!object || destroyed_ || !object->activeInHierarchy()) return;
  if (enabled)
    object->engine().Activate(*this);
  else
    object->engine().Deactivate(*this);
}

bool Behaviour::isActiveAndEnabled() const { return live_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  GameObject* object = gameObject();
  if (!object || destroyed_ || !object->activeInHierarchy()) {
    Log::Error("Routine could not be started because the object \"" + (object ? object->name() : std::string()) +
               "\" is inactive or destroyed");
    return {};
  }
  return object->engine().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (GameObject* object = gameObject()) object->engine().StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
  if (GameObject* object = gameObject()) object->engine().StopRoutinesOf(*this);
}

}  // namespace engine
