/*
 * Adds up frame rate and play time on the level session each frame, and swaps in new metrics when
 * a resume finds a higher session index. Initialize hooks OnPause to the mono service and the
 * destructor unhooks it. Execute and OnPause work on the same session component and do nothing
 * while there is none.
 */
#include "game/world/level/metrics/MetricsSystem.h"

#include <utility>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "framework/utils/CheckedCast.h"
#include "game/world/level/metrics/LevelSessionExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"

MetricsSystem::MetricsSystem(Contexts& contexts)
    : MetricsSystem(contexts, &LevelSessionExtensions::CurrentSessionIndex) {}

MetricsSystem::MetricsSystem(Contexts& contexts, std::function<int32_t()> sessionIndex)
    : game_(contexts.game()), sessionIndex_(std::move(sessionIndex)) {}

MetricsSystem::~MetricsSystem() {
  // The bare pointer is used only while the locator still stands and hands out this same service.
  if (mono_ != nullptr && AppServices::GetLocator() != nullptr && AppServices::Mono() == mono_)
    mono_->RemovePauseListener(IMonoService::BoolAction(this, &MetricsSystem::OnPause));
}

void MetricsSystem::Initialize() {
  // A second call returns here, so the listener is registered only once.
  if (mono_ != nullptr || AppServices::GetLocator() == nullptr) return;
  mono_ = AppServices::Mono();
  mono_->AddPauseListener(IMonoService::BoolAction(this, &MetricsSystem::OnPause));
}

void MetricsSystem::OnPause(bool paused) {
  if (paused || !game_.hasLevelSession()) return;
  const int32_t index = sessionIndex_();
  if (game_.levelSession().metrics.sessionIndex < index) {
    Metrics fresh;
    fresh.sessionIndex = index;
    game_.ReplaceLevelSession(fresh);
  }
}

void MetricsSystem::Execute() {
  if (!game_.hasLevelSession()) return;
  Metrics& metrics = game_.levelSession().metrics;
  const engine::Time& time = engine::GetTime();
  // A frame that took no time has no rate; counting it would make the sum
  // infinite.
  if (time.deltaTime > 0) {
    // A deltaTime of 0.02 adds 50 and one of 0.04 adds 25; over those two frames avgFPS is 37.5.
    metrics.totalFps += 1.0 / time.deltaTime;
    CountUp(metrics.totalFrame);
    metrics.avgFPS = static_cast<float>(metrics.totalFps) / static_cast<float>(metrics.totalFrame);
  }
  GameEntity* world = game_.worldEntity();
  // Play time ignores the time scale. It stops once the world is marked completed, but runs on
  // while there is no world entity.
  if (world == nullptr || !world->hasWorldCompleted()) metrics.duration += time.unscaledDeltaTime;
}
