/*
 * Declares the view models behind two booster badges, which share one pattern: the listener
 * callbacks write cached fields, and the getters hand those fields to the bindings. The getters
 * compute nothing, so a badge is only as fresh as its last callback. Initialize and Destroy pair
 * up around the listener entity.
 */
#pragma once

#include <string>

#include "generated/GameEntity.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// The HUD badge of the order-gold booster: whether it runs and the share of
// the granted time left.
class DoubleOrderGoldBoosterViewModel final : public ViewModelBase,
                                              public IAnyOrderGoldBoosterListener,
                                              public IAnyOrderGoldBoosterRemovedListener {
  ENGINE_REFLECT(DoubleOrderGoldBoosterViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsActive() const { return isActive_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  double RemainingTimeNormalized() const { return normalized_; }

  // The order-gold component brings its own duration, so the share needs no configuration lookup.
  void OnAnyOrderGoldBooster(GameEntity*, double duration, double remainingTime) override;
  void OnAnyOrderGoldBoosterRemoved(GameEntity*) override;

 private:
  // The entity that carries this object's listeners. The view model creates it and must destroy
  // it.
  entities::EntityHandle<GameEntity> listener_;
  bool isActive_ = false;
  std::string remainingTime_;
  // Remaining time over the whole duration, 0 when the duration is not positive.
  double normalized_ = 0;
};

// The HUD badge of the speed booster.
class SpeedBoosterViewModel final : public ViewModelBase,
                                    public IAnySpeedBoosterListener,
                                    public IAnySpeedBoosterRemovedListener {
  ENGINE_REFLECT(SpeedBoosterViewModel)
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsActive() const { return isActive_; }
  double RemainingTimeNormalized() const { return normalized_; }
  const std::string& RemainingTimeFormatted() const { return remainingTime_; }

  // Only the remaining time is passed; the whole duration is looked up in the configuration.
  void OnAnySpeedBooster(GameEntity*, double remainingTime) override;
  void OnAnySpeedBoosterRemoved(GameEntity*) override;

 private:
  entities::EntityHandle<GameEntity> listener_;
  bool isActive_ = false;
  // Formatted text for display; the number behind it is not kept here.
  std::string remainingTime_;
  double normalized_ = 0;
};
