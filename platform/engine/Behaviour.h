#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;

// A component with lifecycle hooks. Awake runs once when the object is first
// active; OnEnable/OnDisable follow "enabled and active in hierarchy"; Start
// runs before the first Update; OnDestroy runs once if Awake ran.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The first step runs inside the call. Routines stop when the object is
  // deactivated or destroyed. An inactive object cannot start one: the error
  // is logged and an empty handle returned.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A class that leaves a per-frame hook as this empty default is never
  // called for it: GameObject::AddComponent reads that off the class.
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;

  enum Phase : unsigned char { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool startQueued_ = false;   // in the engine's list of starts to run
  unsigned char noHooks_ = 0;  // the phases whose hook is the default
  int32_t liveIndex_ = -1;     // slot in the engine's per-frame list
};

}  // namespace engine
