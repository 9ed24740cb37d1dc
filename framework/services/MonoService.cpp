/*
 * Creates the persistent bridge object and forwards service calls to its controller. Every
 * forwarded call goes through Controller(), which gives null once OnDestroy has run; listener
 * calls are then dropped, and routines are refused with a logged error. Both delayed calls are
 * routines started through AttachRoutine, so they follow the same rule.
 */
#include "framework/services/MonoService.h"

#include "framework/services/MonoController.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

// The controller exists from construction on, so listeners can be added before OnInit.
MonoService::MonoService() {
  Dbg::Log("Initialization of Mono Service");
  engine::GameObject* object = engine::GameObject::Create("MonoService");
  _monoController = object->AddComponent<MonoController>();
  // Keeps the bridge alive across scene changes; otherwise its listeners and routines would go
  // with the scene.
  object->engine().scenes().DontDestroyOnLoad(object);
}

void MonoService::OnInit() { Status = ServiceStatus::INITIALIZED; }

// The flag is needed because destruction is deferred: the component can still be reachable for a
// while after OnDestroy.
MonoController* MonoService::Controller() { return destroyRequested_ ? nullptr : _monoController.get(); }

bool MonoService::IsMonoControllerAlive() {
  MonoController* controller = Controller();
  return controller && controller->gameObject() && controller->gameObject()->IsAlive();
}

void MonoService::OnDestroy() {
  if (IsMonoControllerAlive()) {
    engine::GameObject* object = _monoController->gameObject();
    // Deferred: this may run inside one of the controller's own passes.
    object->engine().Destroy(object);
  }
  // Set after the check above, which goes through Controller() and would report a dead bridge if
  // the flag were already up.
  destroyRequested_ = true;
  Status = ServiceStatus::DESTROYED;
}

// Once the bridge object is gone, nothing would call these listeners.
#define ISLES_FORWARD(Method, Type)                          \
  void MonoService::Method(const Type& action) {             \
    if (MonoController* c = Controller()) c->Method(action); \
  }
ISLES_FORWARD(AddPauseListener, BoolAction)
ISLES_FORWARD(RemovePauseListener, BoolAction)
ISLES_FORWARD(AddFocusListener, BoolAction)
ISLES_FORWARD(RemoveFocusListener, BoolAction)
ISLES_FORWARD(AddUpdateListener, Action)
ISLES_FORWARD(RemoveUpdateListener, Action)
ISLES_FORWARD(AddFixedUpdateListener, Action)
ISLES_FORWARD(RemoveFixedUpdateListener, Action)
ISLES_FORWARD(AddApplicationQuitListener, Action)
ISLES_FORWARD(RemoveApplicationQuitListener, Action)
#undef ISLES_FORWARD

engine::RoutineHandle MonoService::AttachRoutine(engine::Routine routine) {
  // Also guards the delayed calls: with no controller their action never runs.
  MonoController* c = Controller();
  if (!c) {
    Dbg::LogError("The bridge object is destroyed; the routine was not started");
    return {};
  }
  return c->AttachRoutine(std::move(routine));
}

void MonoService::KillRoutine(engine::RoutineHandle handle) {
  if (MonoController* c = Controller()) c->KillRoutine(handle);
}

void MonoService::DelayedCall(float val, const Action& action) {
  AttachRoutine(MonoController::DelayedCall(val, action));
}

void MonoService::DelayedCallByFrame(float val, const Action& action) {
  AttachRoutine(MonoController::DelayedCallByFrame(val, action));
}
