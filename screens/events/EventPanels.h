/*
 * Declares panels that turn event state in the game context into values a layout can bind to. The
 * getters return cached members and do not touch the context; the update methods refresh those
 * members and announce them. Listener callbacks, the appear hook and, for the dungeon, a frame
 * poll call the update methods. A listening panel owns one listener entity, which has to be gone
 * before the panel is.
 */
#pragma once

#include <string>

#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"

class GameEntity;

// The dungeon's wave counter, the wave's timers and the enemies left.
class DungeonLevelPanel final : public UIPanel<>,
                                public IAnyEnemySpawnerListener,
                                public IAnyEnemyListener,
                                public IAnyEnemyRemovedListener {
  ENGINE_REFLECT(DungeonLevelPanel)
  enum class State : int32_t { WaitingForNextWave = 0, InWave = 1, WaitingForEnemies = 2 };
  // About six refreshes a second at 60 frames a second; a higher value makes the timers coarser.
  static constexpr int64_t kTimeRefreshFrames = 10;

  ~DungeonLevelPanel() override;

  void UpdateWave();
  void UpdateTime();
  // Driven by enemies appearing and being removed, not by the spawner event or the frame poll.
  void UpdateRemainingEnemies();
  void OnAnyEnemySpawner(GameEntity* entity, int32_t remainingEnemiesInWave, float spawnTimer, int32_t currentWave,
                         float remainingTimeUntilNextWave) override;
  void OnAnyEnemy(GameEntity*) override { UpdateRemainingEnemies(); }
  void OnAnyEnemyRemoved(GameEntity*) override { UpdateRemainingEnemies(); }

  int32_t CurrentWave() const { return currentWave_; }
  int32_t MaxWave() const { return maxWave_; }
  const std::string& RemainingTimeInWaveFormatted() const { return remainingInWave_; }
  float PassedTimeInWave() const { return passedInWave_; }
  float WaveDuration() const { return waveDuration_; }
  float RemainingTimeUntilNextWave() const { return untilNextWave_; }
  State CurrentState() const { return state_; }
  // The form the field table exposes, since the state is published as a number.
  int32_t CurrentStateIndex() const { return static_cast<int32_t>(state_); }
  int32_t RemainingEnemies() const { return remainingEnemies_; }

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
  void Update() override;

 private:
  // Owned: the panel creates the entity and must destroy it, not just drop the handle.
  entities::EntityHandle<GameEntity> gameListener_;
  // Counts from 1 for display; 0 before the first wave.
  int32_t currentWave_ = 0;
  int32_t maxWave_ = 0;
  std::string remainingInWave_;
  // Rounded down to a whole number, while untilNextWave_ is rounded up, so a countdown at 0.2
  // still shows 1.
  float passedInWave_ = 0;
  float waveDuration_ = 0;
  float untilNextWave_ = 0;
  State state_ = State::WaitingForNextWave;
  int32_t remainingEnemies_ = 0;
};

// The event world's progression bar: its button opens the event's information.
class EventProgressionPanel final : public UIPanel<> {
  ENGINE_REFLECT(EventProgressionPanel)
  // Only inside an event world.
  void OpenInfoPopup();
};

// The diamond mine's panel; its template carries what it shows.
class DiamondMinePanel final : public UIPanel<> {
  ENGINE_REFLECT(DiamondMinePanel)
};

// The farm event's panel: the spawn booster's offer, and whether it runs.
class DovrinFarmEventPanel final : public UIPanel<>,
                                   public IAnyWorldSpawnTimeBoosterListener,
                                   public IAnyWorldSpawnTimeBoosterRemovedListener {
  ENGINE_REFLECT(DovrinFarmEventPanel)
  static constexpr const char* kBoosterOfferId = "dv_iap_df_event_spawn_boost";
  ~DovrinFarmEventPanel() override;

  void OpenBoosterPopup();
  void UpdateStatus();
  void OnAnyWorldSpawnTimeBooster(GameEntity*, float) override { UpdateStatus(); }
  void OnAnyWorldSpawnTimeBoosterRemoved(GameEntity*) override { UpdateStatus(); }

  bool PurchasedBooster() const { return purchased_; }

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  entities::EntityHandle<GameEntity> gameListener_;
  // Mirrors whether the booster is present now; it is not a record of purchases.
  bool purchased_ = false;
};
