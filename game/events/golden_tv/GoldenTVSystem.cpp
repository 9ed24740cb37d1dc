/*
 * Drives the golden TV from two collectors and a timer. A change of player level may create it, a
 * change of its component recomputes the buff, and each frame takes time off the boost. Running
 * out writes the watch count back to 0, which the watch collector picks up on the next Execute, so
 * the buff follows without a direct call.
 */
#include "game/events/golden_tv/GoldenTVSystem.h"

#include "core/stats/HeroStatTypes.h"
#include "ecs/Contexts.h"
#include "game/events/golden_tv/GoldenTVExtensions.h"
#include "game/island/boosters/BoosterBuffs.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/golden_tv/golden_tv.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"
#include "ui/utils/TimeHelper.h"

namespace {

constexpr const char* kSource = "golden_tv";

}  // namespace

GoldenTVSystem::GoldenTVSystem(Contexts& contexts) : contexts_(contexts) {}

GoldenTVSystem::~GoldenTVSystem() = default;

void GoldenTVSystem::Initialize() {
  levels_ = contexts_.meta().CreateCollector(MetaMatcher::PlayerLevel());
  watches_ = contexts_.meta().CreateCollector(MetaMatcher::GoldenTV());
  CreateWhenDue();
  UpdateBuff();
}

void GoldenTVSystem::CreateWhenDue() {
  MetaContext& meta = contexts_.meta();
  const ConfigContext& config = contexts_.config();
  if (meta.hasGoldenTV() || !meta.hasPlayerLevel() || !config.hasGoldenTVConfig()) return;
  if (meta.playerLevel().currentLevel < config.goldenTVConfig().unlockLevel) return;
  // A timer of 0 stands for no boost: Execute returns on it before its countdown, so a new golden
  // TV waits for its first video.
  meta.SetGoldenTV(0, false)->AddGoldenTVTimer(0);
}

void GoldenTVSystem::UpdateBuff() {
  if (!contexts_.meta().hasGoldenTV()) return;
  BoosterBuffs::Update(contexts_, kSource, HeroStatTypes::ORDER_PRICE_MULTIPLIER,
                       GoldenTVExtensions::CreateGoldenTVBuff());
}

void GoldenTVSystem::Execute() {
  if (levels_ != nullptr && levels_->count() > 0) {
    CreateWhenDue();
    levels_->ClearCollectedEntities();
  }
  if (watches_ != nullptr && watches_->count() > 0) {
    UpdateBuff();
    watches_->ClearCollectedEntities();
  }
  MetaEntity* tv = contexts_.meta().goldenTVEntity();
  if (tv == nullptr || !tv->hasGoldenTVTimer()) return;
  GoldenTVTimerComponent& timer = tv->goldenTVTimer();
  if (timer.remainingTime <= 0) return;
  const double old = timer.remainingTime;
  timer.remainingTime -= engine::GetTime().deltaTime;
  // The subtraction above changes the component in place, without notice to listeners. Replacing
  // it only when the displayed second changes spares them an update every frame.
  if (TimeHelper::IsSecondChanged(old, timer.remainingTime)) tv->ReplaceGoldenTVTimer(timer.remainingTime);
  // Reads the timer through the entity again because the replacement may have renewed it. The
  // purchased maximum is carried over, so only the watches are lost.
  if (tv->goldenTVTimer().remainingTime <= 0) tv->ReplaceGoldenTV(0, tv->goldenTV().purchasedMaxAmount);
}

void GoldenTVSystem::TearDown() {
  if (levels_ != nullptr) levels_->Deactivate();
  if (watches_ != nullptr) watches_->Deactivate();
}
