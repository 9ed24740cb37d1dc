/*
 * Declares the bindable state behind a charged booster's button, with one concrete view model per
 * booster. The base class does the caching, formatting and view switching; a derived class
 * supplies Booster() and the pair that adds and removes its record listener. The base implements
 * the listener interfaces of all three boosters, but each derived class registers for just its
 * own, so only that callback arrives. Properties are plain reads of cached members, which change
 * in Initialize() and in the listener callbacks.
 */
#pragma once

#include <cstdint>
#include <string>

#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ChargedBooster;

// The button of one charged booster: its state, timers, skip price, lock and
// tokens. Each booster's view model names its booster and hears its record.
class ChargedBoosterViewModel : public ViewModelBase,
                                public ISeedRainListener,
                                public IDoubleSeedListener,
                                public IGiantBoosterListener,
                                public IAnyPlayerLevelListener,
                                public ICurrencyListener {
  ENGINE_REFLECT(ChargedBoosterViewModel)
  // Parts of the button shown by its state, lock and tokens; each optional.
  engine::Ref<engine::GameObject> readyView, activeView, chargingView, lockedView, tokenView;

  using ViewModelBase::Initialize;
  // The argument is not used; the booster comes from Booster().
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  bool IsReady() const { return isReady_; }
  bool IsCharging() const { return isCharging_; }
  bool IsActive() const { return isActive_; }
  float RechargeTime() const { return rechargeTime_; }
  float ActiveTime() const { return activeTime_; }
  // Time spent so far in the active or recharging state, counting up; RemainingTime() is the
  // formatted counterpart that counts down.
  float Timer() const { return timer_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  // Falls from 1 to 0 over the active time, and keeps its last value in the other states.
  float ActiveFillPercentage() const { return activeFill_; }
  // Rises from 0 to 1 over the recharge and is held at 1 while the booster is active.
  float ChargingFillPercentage() const { return chargingFill_; }
  // Refreshed only while recharging, so it means something only when IsCharging() is true.
  float Price() const { return price_; }
  // Constant, yet still bound and announced along with the price.
  bool IsFree() const { return false; }
  bool IsLocked() const { return isLocked_; }
  int32_t UnlockLevel() const { return unlockLevel_; }
  bool HasToken() const { return hasToken_; }
  const std::string& CurrentTokenAmount() const { return tokenAmount_; }

  void OnActivateButton();
  void OnPurchaseButtonClicked();

  // The event's values are ignored: UpdateContent() reads the record again through Booster(), so
  // the first call from Initialize() and later events take the same path.
  void OnSeedRain(MetaEntity*, float, BoosterState) override { UpdateContent(); }
  void OnDoubleSeed(MetaEntity*, float, BoosterState) override { UpdateContent(); }
  void OnGiantBooster(MetaEntity*, float, BoosterState) override { UpdateContent(); }
  void OnAnyPlayerLevel(MetaEntity*, int32_t currentLevel) override;
  // Registered on the token's entity alone, so the amount is that of this booster's token and not
  // of some other currency.
  void OnCurrency(MetaEntity*, double amount) override { UpdateTokens(amount); }

 protected:
  // Called from Initialize() onwards. Being pure virtual, it must not be reached from the base
  // constructor or destructor.
  virtual const ChargedBooster& Booster() const = 0;
  // Must register on the entity passed in exactly what RemoveSelfListener() takes off again, or a
  // callback could reach a destroyed view model.
  virtual void AddSelfListener(MetaEntity& entity) = 0;
  virtual void RemoveSelfListener(MetaEntity& entity) = 0;
  // After every content update, with the state just shown.
  virtual void OnContentUpdated() {}

 private:
  void UpdateContent();
  void UpdateTokens(double amount);
  void Announce(std::initializer_list<const char*> names);
  void ShowViews();

  // Created and destroyed by this view model, unlike the next two, which only refer to entities of
  // the context.
  entities::EntityHandle<MetaEntity> listener_;
  entities::EntityHandle<MetaEntity> token_;
  entities::EntityHandle<MetaEntity> booster_;
  // At most one of ready, charging and active is true, since all three are compared with the same
  // record state; before the first record all are false.
  bool isReady_ = false, isCharging_ = false, isActive_ = false, isLocked_ = false, hasToken_ = false;
  float rechargeTime_ = 0, activeTime_ = 0, timer_ = 0, activeFill_ = 0, chargingFill_ = 0, price_ = 0;
  int32_t unlockLevel_ = 0;
  // The remaining time is empty while the booster is ready; the token id stays empty until a
  // configuration has been read.
  std::string remainingTime_, tokenAmount_, tokenId_;
};

// Declares a view model that adds nothing but its booster and listener. The matching macro in the
// source file defines Fields() and Booster(); the listener named here and the booster named there
// must belong together, or the button would show one booster and hear another.
#define ISLES_CHARGED_BOOSTER_VIEW_MODEL(Class, Listener)                                   \
  class Class final : public ChargedBoosterViewModel {                                      \
    ENGINE_REFLECT(Class)                                                                   \
   protected:                                                                               \
    const ChargedBooster& Booster() const override;                                         \
    void AddSelfListener(MetaEntity& entity) override { entity.Add##Listener(this); }       \
    void RemoveSelfListener(MetaEntity& entity) override { entity.Remove##Listener(this); } \
  }

// Seed rain's button also plays its cloud: raining while active, waiting
// while ready.
class SeedRainViewModel final : public ChargedBoosterViewModel {
  ENGINE_REFLECT(SeedRainViewModel)
  engine::Ref<engine::Animation> animator;

 protected:
  const ChargedBooster& Booster() const override;
  void AddSelfListener(MetaEntity& entity) override { entity.AddSeedRainListener(this); }
  void RemoveSelfListener(MetaEntity& entity) override { entity.RemoveSeedRainListener(this); }
  void OnContentUpdated() override;

 private:
  // A clip starts over only when the state moves on, not on every tick.
  std::string playing_;
};
ISLES_CHARGED_BOOSTER_VIEW_MODEL(DoubleSeedViewModel, DoubleSeedListener);
ISLES_CHARGED_BOOSTER_VIEW_MODEL(GiantBoosterViewModel, GiantBoosterListener);
