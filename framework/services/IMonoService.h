#pragma once

#include "framework/services/IService.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Routine.h"

// The engine-loop bridge: per-frame, fixed-step, pause, focus and quit
// callbacks for services, and routines that resume frame by frame.
// Listeners are identified by object and member function, so a fresh
// delegate for the same member removes the registered one.
class IMonoService : public virtual IService {
 public:
  using BoolAction = engine::Delegate<void(bool)>;
  using Action = engine::Action;

  virtual void AddPauseListener(const BoolAction& action) = 0;
  virtual void RemovePauseListener(const BoolAction& action) = 0;
  virtual void AddFocusListener(const BoolAction& action) = 0;
  virtual void RemoveFocusListener(const BoolAction& action) = 0;
  virtual void AddUpdateListener(const Action& action) = 0;
  virtual void RemoveUpdateListener(const Action& action) = 0;
  virtual void AddFixedUpdateListener(const Action& action) = 0;
  virtual void RemoveFixedUpdateListener(const Action& action) = 0;
  virtual void AddApplicationQuitListener(const Action& action) = 0;
  virtual void RemoveApplicationQuitListener(const Action& action) = 0;
  // The routine's first step runs inside the call.
  virtual engine::RoutineHandle AttachRoutine(engine::Routine routine) = 0;
  virtual void KillRoutine(engine::RoutineHandle handle) = 0;
  // After `val` seconds of scaled game time.
  virtual void DelayedCall(float val, const Action& action) = 0;
  // At the end of the `val`-th frame from now (0 or less: at once; 1: the end
  // of this frame; fractions round up).
  virtual void DelayedCallByFrame(float val, const Action& action) = 0;
  virtual bool IsMonoControllerAlive() = 0;
};
