/*
 * Counts down to the next diamond chest and pays out when one is tapped. The chest and its timer
 * take turns: a timer that runs out creates a chest and is destroyed, and a tap removes the chest
 * and sets the timer anew. Initialize must run before Execute, which reads the tap collector made
 * there. The static helpers also serve the map's entering code, which restores saved chests and
 * starts a first timer.
 */
#include "game/map/map/MapDiamondChestSystem.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/map/map/MapDiamondChestPopupProperties.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Collector.h"
#include "ui/registry/UIViews.h"

namespace {

// Without a map config, the amount and duration are the component's defaults.
MapConfigComponent Config(ConfigContext& config) {
  return config.hasMapConfig() ? config.mapConfig() : MapConfigComponent{};
}

}  // namespace

MapDiamondChestSystem::MapDiamondChestSystem(Contexts& contexts) : contexts_(contexts) {}

MapDiamondChestSystem::~MapDiamondChestSystem() = default;

void MapDiamondChestSystem::Initialize() {
  taps_ = contexts_.game().CreateCollector(GameMatcher::AllOf(GameMatcher::DiamondChest(), GameMatcher::Tapped()));
}

void MapDiamondChestSystem::Execute() {
  GameContext& game = contexts_.game();
  if (GameEntity* timer = game.diamondChestTimerEntity()) {
    DiamondChestTimerComponent& time = timer->diamondChestTimer();
    // Counts down in place, before the early return for no taps, so it runs in frames without
    // input too. With 0.5 left and a frame of 0.6 it reaches -0.1 and the chest comes up in that
    // frame.
    time.remainingTime -= engine::GetTime().deltaTime;
    if (time.remainingTime <= 0) {
      CreateChest(contexts_);
      timer->Destroy();
    }
  }
  if (taps_->count() == 0) return;
  GameEntity* chest = nullptr;
  for (GameEntity* tapped : taps_->GetCollectedEntities<GameEntity>()) {
    chest = tapped;
    break;
  }
  // Cleared before the checks below, so a tap that leads to nothing is not looked at again in the
  // next frame.
  taps_->ClearCollectedEntities();
  // A chest already marked destroyed pays nothing, so one chest cannot give its diamonds twice.
  if (chest == nullptr || chest->isDestroyed()) return;
  chest->isDestroyed(true);
  const MapConfigComponent config = Config(contexts_.config());
  CurrencyExtensions::AddCurrency(contexts_.meta(), kCurrency, config.diamondChestAmount,
                                  CurrencyEventData{kEventType, ""});
  const double amount = config.diamondChestAmount;
  UIViews::Popup::MapDiamondChest.Show([amount](MapDiamondChestPopupProperties& popup) { popup.amount = amount; });
  game.ReplaceDiamondChestTimer(config.diamondChestDuration);
}

void MapDiamondChestSystem::TearDown() {
  // The collector is null if Initialize never ran.
  if (taps_) taps_->Deactivate();
}

GameEntity& MapDiamondChestSystem::CreateChest(Contexts& contexts) {
  GameEntity* chest = contexts.game().CreateEntity();
  // The pick indexes kPositions, whose two places are 0 and 1.
  const int32_t pick = engine::Engine::Current().random().Range(0, 2);
  chest->AddPosition(kPositions[pick]);
  InitializeChest(*chest);
  return *chest;
}

void MapDiamondChestSystem::InitializeChest(GameEntity& chest) {
  // Prefab and id are added only where absent, so a restored chest keeps its own. The position is
  // not set here: CreateChest adds it beforehand.
  if (!chest.hasPrefab()) chest.AddPrefab(kPrefab);
  if (!chest.hasUniqueId()) ConfigManager::AddUniqueId(chest);
  chest.isTappable(true);
  chest.isDiamondChest(true);
}

void MapDiamondChestSystem::StartTimerIfNone(Contexts& contexts) {
  GameContext& game = contexts.game();
  if (!game.hasDiamondChestTimer()) game.SetDiamondChestTimer(Config(contexts.config()).diamondChestDuration);
}
