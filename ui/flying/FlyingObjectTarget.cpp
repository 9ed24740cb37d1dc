#include "ui/flying/FlyingObjectTarget.h"

#include "platform/engine/GameObject.h"
#include "ui/flying/FlyingObjectModule.h"

const engine::FieldTable<FlyingObjectTarget>& FlyingObjectTarget::Fields() {
  using T = FlyingObjectTarget;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("id", &T::id)
                                                 .Event("onReached", &T::onReached)
                                                 .Field("dynamic", &T::dynamic)
                                                 .Field("standIns", &T::standIns);
  return table;
}

void FlyingObjectTarget::OnRegistered(FlyingObjectModule& module) {
  engine::Ref<engine::GameObject> self(gameObject());
  module.RegisterTarget(
      id, [self] { return self ? self->position() : engine::Vec3{}; },
      [self] { return self && self->activeInHierarchy(); }, standIns);
  // A flight may leave before the target's panel is first laid out; the
  // place seen now lets the first layout count as a move.
  lastPosition = gameObject()->position();
  hasLastPosition = true;
  module.OnFlyingObjectReached.Subscribe(
      FlyingObjectModule::FlyingObjectEvent::Handler(this, &FlyingObjectTarget::OnFlyingObjectReached));
}

void FlyingObjectTarget::OnFlyingObjectReached(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
  if (!args.data || args.data->targetId.empty() || args.data->targetId != id) return;
  onReached.Invoke();
}

void FlyingObjectTarget::Update() {
  if (!dynamic) return;
  // The engine keeps no changed mark on transforms, so the target compares
  // its world position with the one it saw last frame.
  const engine::Vec3 now = gameObject()->position();
  if (hasLastPosition && !(now == lastPosition)) OnPositionChanged.Raise(id);
  lastPosition = now;
  hasLastPosition = true;
}
