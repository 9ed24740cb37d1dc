/*
 * Declares the view model that holds board, spawn timer and booster state as plain values for the
 * board panel. Changes arrive through the On... callbacks, some with a game entity and some with a
 * meta entity, which is why a listener handle is kept for each context. The getters compute
 * nothing and return the stored members, so a reader sees what was last written. Time-dependent
 * answers go through the clock given to SetTime.
 */
#pragma once

#include <cstdint>

#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ITimeService;

// The board panel: plants on the board against the limit, the spawn timer,
// the bought spawn-time tier and whether to hint at tapping the board.
class BoardViewModel final : public ViewModelBase,
                             public IGameAnyPlantListener,
                             public IGameAnyPlantRemovedListener,
                             public IAnySpawnPlantTimerListener,
                             public IAnyTapHelperListener,
                             public IAnyBoostedSpawnTimeListener,
                             public IAnyGrowthSpeedBoosterListener,
                             public IAnyGrowthSpeedBoosterRemovedListener,
                             public IAnyPremiumLandListener,
                             public IAnyCurrencyListener,
                             public IAnyLockedListener,
                             public IAnyLockedRemovedListener,
                             public IMetaUnitStatsListener {
  ENGINE_REFLECT(BoardViewModel)
  using ViewModelBase::Initialize;
  // The argument is not used.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  // Without a clock no growth boost counts; the game services' clock else.
  void SetTime(ITimeService* time) {
    // A null clock is a valid argument and differs from not calling SetTime: it turns growth
    // boosts off instead of falling back to the services' clock.
    time_ = time;
    timeSet_ = true;
  }

  bool IsMaxedOut() const { return isMaxedOut_; }
  bool CanUpgradePlant() const { return canUpgradePlant_; }
  int32_t CurrentPlantAmount() const { return currentPlantAmount_; }
  int32_t PlantLimit() const { return plantLimit_; }
  bool Spawning() const { return spawning_; }
  double SpawnTimer() const { return spawnTimer_; }
  double SpawnTimerMax() const { return spawnTimerMax_; }
  // Whole seconds, unlike the two timers above, which keep their fractions.
  int32_t SpawnTimerRemaining() const { return spawnTimerRemaining_; }
  bool CanShowTapIndicator() const { return canShowTapIndicator_; }
  int32_t BoostedSpawnTimeIndex() const { return boostedIndex_; }
  int32_t BoostedSpawnTimeIndexWithBooster() const { return boostedIndexWithBooster_; }
  bool HasPremiumLandBoost() const { return hasPremiumLandBoost_; }

  void OpenBoostedSpawnTimePopup();
  // A tap on the board brings the next plant one second nearer.
  void SpeedUpSpawn();

  // Whole seconds left of a spawn time `max` with `timer` gathered.
  static int32_t RemainingSeconds(double max, double timer);

  void OnAnyPlant(GameEntity* entity) override;
  void OnAnyPlantRemoved(GameEntity* entity) override;
  void OnAnySpawnPlantTimer(GameEntity* entity, float timer) override;
  void OnAnyTapHelper(GameEntity* entity, float timer) override;
  // Index 0 is already a bought tier: BoostedSpawnTimePopup offers its first product only while
  // the component is absent altogether.
  void OnAnyBoostedSpawnTime(MetaEntity* entity, int32_t index) override;
  // The list holds pairs of times, so judging whether a boost counts needs a clock as well as this
  // data.
  void OnAnyGrowthSpeedBooster(MetaEntity*, const std::vector<std::pair<DateTime, DateTime>>&) override;
  void OnAnyGrowthSpeedBoosterRemoved(MetaEntity*) override;
  void OnAnyPremiumLand(MetaEntity*, DateTime, const OrderedMap<std::string, PremiumLandComponent_SpawnData>&) override;
  // A balance or an unlocked plant kind can make an upgrade affordable.
  void OnAnyCurrency(MetaEntity* entity, double amount) override;
  void OnAnyLocked(MetaEntity* entity) override;
  void OnAnyLockedRemoved(MetaEntity* entity) override;
  // UpgradeBoardSystem writes the new plant limit into the hero's unit stats and then replaces
  // them, so the limit travels with the stats and not with the board component.
  void OnUnitStats(MetaEntity* entity, const OrderedMap<StatAttribute, UnitStatData>& dict) override;

 private:
  ITimeService* Time() const;
  bool IsGrowthBoosted() const;
  void UpdateLimit();
  void UpdateCount();
  void UpdateBooster();
  void UpdateState();
  void UpdatePremiumLand();
  void SetSpawning();

  // A plain borrowed pointer: a clock passed to SetTime has to outlive its use here.
  ITimeService* time_ = nullptr;
  // Tells apart two cases that both leave time_ null: SetTime not called yet, and
  // SetTime(nullptr).
  bool timeSet_ = false;
  entities::EntityHandle<GameEntity> gameListener_;
  entities::EntityHandle<MetaEntity> metaListener_;
  // Kept apart from metaListener_ because the stats belong to one particular entity, the hero's.
  entities::EntityHandle<MetaEntity> heroStats_;
  bool isMaxedOut_ = false, canUpgradePlant_ = false, spawning_ = false, canShowTapIndicator_ = false;
  bool hasPremiumLandBoost_ = false;
  // Amount and limit both start at 0 while isMaxedOut_ starts false, so read the flag instead of
  // comparing the two before the first update.
  int32_t currentPlantAmount_ = 0, plantLimit_ = 0, spawnTimerRemaining_ = 0;
  // -1 lies below the first tier, index 0, so a panel that has received nothing yet does not
  // appear to own a tier.
  int32_t boostedIndex_ = -1, boostedIndexWithBooster_ = -1;
  // A progress of timer divided by maximum has no value until a maximum is stored: 0.0 / 0.0 is
  // NaN.
  double spawnTimer_ = 0, spawnTimerMax_ = 0;
};
