#include "game/events/in_game_events/InGameEventExtensions.h"

#include "game/core/config/ConfigManager.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"

namespace InGameEventExtensions {

std::optional<std::pair<std::string, double>> GetEntranceFee(const MetaEntity& event) {
  if (!event.hasUniqueId()) return std::nullopt;
  const ConfigEntity* config = ConfigManager::GetConfig(event.uniqueId().id);
  if (config == nullptr || !config->hasInGameEventConfig()) return std::nullopt;
  const InGameEventConfigComponent& fee = config->inGameEventConfig();
  const int32_t entered = event.hasInGameEvent() ? event.inGameEvent().enterAmount : 0;
  if (fee.freeEntrance < 0 || entered < fee.freeEntrance) return std::nullopt;
  return std::make_pair(fee.entranceFeeCurrency, fee.entranceFeeAmount);
}

}  // namespace InGameEventExtensions
