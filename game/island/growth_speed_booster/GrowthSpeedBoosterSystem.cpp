/*
 * Compares, on each frame, whether a boost runs now with whether one ran the frame before, so the
 * change from running to ended is acted on once. Initialize sets up a collector for feature
 * unlocks and also tries the unlock at once, for a feature that was open already; later unlocks
 * are picked up by Execute.
 */
#include "game/island/growth_speed_booster/GrowthSpeedBoosterSystem.h"

#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/island/growth_speed_booster/growth_speed_booster.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/registry/UIViews.h"

GrowthSpeedBoosterSystem::GrowthSpeedBoosterSystem(Contexts& contexts)
    : GrowthSpeedBoosterSystem(contexts, GameServices::IsInitialized() ? GameServices::Time() : nullptr) {}

GrowthSpeedBoosterSystem::GrowthSpeedBoosterSystem(Contexts& contexts, ITimeService* time)
    : contexts_(contexts), time_(time) {}

GrowthSpeedBoosterSystem::~GrowthSpeedBoosterSystem() = default;

void GrowthSpeedBoosterSystem::Initialize() {
  collector_ = contexts_.meta().CreateCollector(MetaMatcher::MetaFeatureUnlock());
  Unlock();
}

void GrowthSpeedBoosterSystem::Unlock() {
  MetaContext& meta = contexts_.meta();
  // An existing record is left alone, since setting an empty one over it would drop the queued
  // windows.
  if (!meta.hasGrowthSpeedBooster() && MetaFeatures::GROWTH_SPEED_BOOSTER.IsUnlocked()) meta.SetGrowthSpeedBooster({});
}

void GrowthSpeedBoosterSystem::Execute() {
  if (collector_ != nullptr && collector_->count() > 0) {
    Unlock();
    // Without this the same unlock would be handled again on the next frame.
    collector_->ClearCollectedEntities();
  }
  double remaining = 0;
  const bool active = time_ != nullptr && GrowthSpeedBoosterExtensions::IsGrowthSpeedBoosterActive(
                                              contexts_.meta(), time_->UtcNow(), remaining);
  if (active) {
    previous_ = true;
    return;
  }
  if (!previous_) return;
  // Cleared before the checks below, so an ending that finds the screen busy is dropped and not
  // shown later.
  previous_ = false;
  if (BoosterOverlay::IsActionQueued() || BoosterOverlay::IsPopupOpen() || BoosterOverlay::IsTutorialRunning() ||
      !contexts_.game().hasWorld())
    return;
  UIViews::Popup::BoostedSpawnTime.Show([](BoostedSpawnTimePopupProperties& properties) { properties.isEnded = true; });
}

void GrowthSpeedBoosterSystem::TearDown() {
  if (collector_ != nullptr) collector_->Deactivate();
}
