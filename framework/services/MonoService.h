/*
 * Declares the service that stands between other services and the controller component. It is
 * usable from construction until OnDestroy; after that the listener methods do nothing and
 * AttachRoutine returns an empty handle.
 */
#pragma once

#include "framework/services/AbstractService.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/Object.h"

class MonoController;

// The engine-loop bridge. Its construction creates the persistent
// "MonoService" object that carries the MonoController.
class MonoService final : public AbstractService, public IMonoService {
 public:
  MonoService();

  void OnInit() override;
  void OnDestroy() override;
  // Reports the Status that OnInit and OnDestroy set in the base class.
  ServiceStatus GetStatus() override { return AbstractService::GetStatus(); }

  void AddPauseListener(const BoolAction& action) override;
  void RemovePauseListener(const BoolAction& action) override;
  void AddFocusListener(const BoolAction& action) override;
  void RemoveFocusListener(const BoolAction& action) override;
  void AddUpdateListener(const Action& action) override;
  void RemoveUpdateListener(const Action& action) override;
  void AddFixedUpdateListener(const Action& action) override;
  void RemoveFixedUpdateListener(const Action& action) override;
  void AddApplicationQuitListener(const Action& action) override;
  void RemoveApplicationQuitListener(const Action& action) override;
  engine::RoutineHandle AttachRoutine(engine::Routine routine) override;
  void KillRoutine(engine::RoutineHandle handle) override;
  void DelayedCall(float val, const Action& action) override;
  void DelayedCallByFrame(float val, const Action& action) override;
  bool IsMonoControllerAlive() override;

 private:
  // Null from OnDestroy on, even while the object still awaits its deferred destruction. Go
  // through this instead of reading the reference directly.
  MonoController* Controller();

  engine::Ref<MonoController> _monoController;
  // Never cleared, so a destroyed service cannot be revived; a new one has to be constructed.
  bool destroyRequested_ = false;
};
