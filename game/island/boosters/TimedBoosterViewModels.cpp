/*
 * Feeds two HUD badges from booster components on the game context. Each view model creates an
 * entity that carries its listeners; the component's changes and removal then arrive as callbacks,
 * which update the cached values and notify the bindings by property name. Destroy must run before
 * a view model goes away, because the listener entity holds a plain pointer to it.
 */
#include "game/island/boosters/TimedBoosterViewModels.h"

#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"

namespace {

// Notifies only on a real change, since the callers run at every step of the countdown while the
// flag stays true.
void SetActive(AViewModel& model, bool& field, bool value) {
  if (field == value) return;
  field = value;
  model.OnPropertyChanged("IsActive");
}

}  // namespace

const engine::FieldTable<DoubleOrderGoldBoosterViewModel>& DoubleOrderGoldBoosterViewModel::Fields() {
  using T = DoubleOrderGoldBoosterViewModel;
  // Built once, on the first call. The names must match the strings passed to OnPropertyChanged,
  // or a binding would miss its updates.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("IsActive", &T::IsActive)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("RemainingTimeNormalized", &T::RemainingTimeNormalized);
  return table;
}

void DoubleOrderGoldBoosterViewModel::Initialize(const BindingValue&) {
  GameContext& game = Contexts::sharedInstance().game();
  // Initialize may run again on the same object; the test keeps it from registering a second
  // listener entity.
  if (!listener_) {
    GameEntity* listener = game.CreateEntity();
    listener->AddAnyOrderGoldBoosterListener(static_cast<IAnyOrderGoldBoosterListener*>(this));
    listener->AddAnyOrderGoldBoosterRemovedListener(static_cast<IAnyOrderGoldBoosterRemovedListener*>(this));
    listener_ = entities::EntityHandle<GameEntity>(listener);
  }
  // The state starts again from inactive, and a booster already running is then replayed through
  // the normal callback, as the listener was not there when it was added.
  isActive_ = false;
  OnPropertyChanged("IsActive");
  if (GameEntity* booster = game.orderGoldBoosterEntity())
    OnAnyOrderGoldBooster(booster, booster->orderGoldBooster().duration, booster->orderGoldBooster().remainingTime);
}

void DoubleOrderGoldBoosterViewModel::Destroy() {
  // The listener entity may already be gone, so the handle is asked for it first. Resetting the
  // handle lets a later Initialize register anew.
  if (GameEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void DoubleOrderGoldBoosterViewModel::OnAnyOrderGoldBooster(GameEntity*, double duration, double remainingTime) {
  SetActive(*this, isActive_, true);
  remainingTime_ = BoosterOverlay::FormatTimeChars(remainingTime, false, 2);
  // With 30 left of 120 the share is 0.25. A zero duration gives 0 instead of a division by zero.
  normalized_ = duration > 0 ? remainingTime / duration : 0;
  OnPropertyChanged("RemainingTime");
  OnPropertyChanged("RemainingTimeNormalized");
}

void DoubleOrderGoldBoosterViewModel::OnAnyOrderGoldBoosterRemoved(GameEntity*) {
  // Only the flag changes; the time text and the share keep their last values.
  isActive_ = false;
  OnPropertyChanged("IsActive");
}

const engine::FieldTable<SpeedBoosterViewModel>& SpeedBoosterViewModel::Fields() {
  using T = SpeedBoosterViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("IsActive", &T::IsActive)
          .Property("RemainingTimeNormalized", &T::RemainingTimeNormalized)
          .Property<const std::string&>("RemainingTimeFormatted", &T::RemainingTimeFormatted);
  return table;
}

void SpeedBoosterViewModel::Initialize(const BindingValue&) {
  // A repeated call leaves both the listener and the shown state as they are.
  if (listener_) return;
  GameEntity* listener = Contexts::sharedInstance().game().CreateEntity();
  listener->AddAnySpeedBoosterListener(static_cast<IAnySpeedBoosterListener*>(this));
  listener->AddAnySpeedBoosterRemovedListener(static_cast<IAnySpeedBoosterRemovedListener*>(this));
  listener_ = entities::EntityHandle<GameEntity>(listener);
}

void SpeedBoosterViewModel::Destroy() {
  if (GameEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void SpeedBoosterViewModel::OnAnySpeedBooster(GameEntity*, double remainingTime) {
  SetActive(*this, isActive_, true);
  const ConfigContext& config = Contexts::sharedInstance().config();
  // The component carries only the remaining time, so the whole length comes from the
  // configuration; without one the share is 0.
  const double duration = config.hasSpeedBoosterConfig() ? config.speedBoosterConfig().duration : 0;
  normalized_ = duration > 0 ? remainingTime / duration : 0;
  remainingTime_ = BoosterOverlay::FormatTimeChars(remainingTime, false, 4);
  // Sent at every update, unlike the active flag, because the remaining time moves with each
  // countdown step.
  OnPropertyChanged("RemainingTimeNormalized");
  OnPropertyChanged("RemainingTimeFormatted");
}

void SpeedBoosterViewModel::OnAnySpeedBoosterRemoved(GameEntity*) {
  isActive_ = false;
  OnPropertyChanged("IsActive");
}
