/*
 * Finds the butterfly event of the current world, then starts, describes and reports it. The
 * world's canEvent id leads to the configuration, and without a usable one no event starts and no
 * look is given. The running event is a meta entity with its level, pieces, state, reset time and
 * stats. The index in those stats picks the look and goes into the reward seed, so each new event
 * takes it over from the old one and raises it.
 */
#include "game/events/butterfly/ButterflyEventExtensions.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/TextHash.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Log.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace ButterflyEventExtensions {

namespace {

// Points into the world's configuration, so use it at once rather than keep it. No world, no world
// configuration and an empty id all give null, which GetCurrentConfig passes on without logging an
// error.
const std::string* CanEvent() {
  Contexts& contexts = Contexts::sharedInstance();
  ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(contexts.config());
  if (world == nullptr || !world->hasWorldConfig() || world->worldConfig().canEvent.empty()) return nullptr;
  return &world->worldConfig().canEvent;
}

}  // namespace

ConfigEntity* GetCurrentConfig() {
  const std::string* id = CanEvent();
  if (id == nullptr) return nullptr;
  ConfigEntity* config = ConfigManager::GetConfig(*id);
  if (config == nullptr || !config->hasButterflyEventConfig()) {
    engine::Log::Error("The world's canEvent '" + *id + "' names no butterfly-event configuration");
    return nullptr;
  }
  return config;
}

void CreateButterflyEvent(MetaContext& meta) {
  const ConfigEntity* config = GetCurrentConfig();
  if (config == nullptr) return;
  // With no old event the index is 1; an old event with index 4 is followed by one with index 5.
  int32_t index = 1;
  std::vector<MetaEntity*> old;
  for (MetaEntity* event : meta.GetGroup(MetaMatcher::ButterflyEvent()).GetEntities(old)) {
    // Sent before Destroy, because SendAnalytics looks up the current event entity and reads its
    // level.
    SendAnalytics("reset");
    if (event->hasButterflyEventStats()) index = event->butterflyEventStats().data.eventIndex;
    event->Destroy();
    ++index;
  }
  const auto& schedule = config->butterflyEventConfig().resetCron;
  // Stays empty without a schedule, and RefreshButterflyEventSystem then starts no timer for the
  // event.
  std::optional<DateTime> reset;
  if (schedule) reset = ShopExtensions::NextOccurrence(*schedule, LevelRecord::UtcNow());
  MetaEntity* event = meta.CreateEntity();
  event->AddLevel(1);
  event->AddPiece(0);
  event->AddButterflyEvent(reset, ButterflyEventState::ACTIVE);
  event->AddButterflyEventStats(ButterflyEventStatsComponent_ButterflyEventStatsData{
      index, meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0});
  event->AddUniqueId(kUniqueId);
  // Sent last, so that the entity it reports already has its level and stats.
  SendAnalytics("start");
}

bool GetVisualInfo(ButterflyEventConfigComponent_VisualData& out) {
  const ConfigEntity* config = GetCurrentConfig();
  if (config == nullptr) return false;
  const auto& looks = config->butterflyEventConfig().visualData;
  if (looks.empty()) return false;
  const MetaEntity* event = Contexts::sharedInstance().meta().butterflyEventEntity();
  const int32_t index =
      event != nullptr && event->hasButterflyEventStats() ? event->butterflyEventStats().data.eventIndex : 0;
  const auto size = static_cast<int32_t>(looks.size());
  // Wraps the index round the list, and the second modulo keeps a negative one in range: with 3
  // looks, index 4 gives 1 and index -1 gives 2.
  out = looks[static_cast<size_t>(((index % size) + size) % size)];
  return true;
}

int32_t RewardSeed(int32_t eventIndex, int32_t level) {
  // The underscore keeps the pairs apart: event 1 at level 12 gives "1_12", event 11 at level 2
  // gives "11_2".
  return TextHash::Seed(std::to_string(eventIndex) + "_" + std::to_string(level));
}

void SendAnalytics(const std::string& type) {
  if (!GameServices::IsInitialized()) return;
  MetaEntity* event = Contexts::sharedInstance().meta().butterflyEventEntity();
  if (event == nullptr) return;
  const ConfigEntity* config = GetCurrentConfig();
  const int32_t level = event->hasLevel() ? event->level().value : 1;
  // Below the last tier the goal is that tier's; at or past it, 1.
  int32_t goal = 1;
  if (config != nullptr) {
    const auto& required = config->butterflyEventConfig().requiredButterflies;
    const auto tiers = static_cast<int32_t>(config->butterflyEventConfig().rewards.size());
    // With 5 rewards, levels 1 to 4 send their own requirement and level 5 sends 1; a requirement
    // list that is too short also leaves 1.
    if (level >= 1 && level < tiers && level <= static_cast<int32_t>(required.size()))
      goal = required[static_cast<size_t>(level - 1)];
  }
  GameServices::AnalyticsHandler()->SendButterflyEvent(type, event, goal);
}

}  // namespace ButterflyEventExtensions
