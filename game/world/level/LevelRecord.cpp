#include "game/world/level/LevelRecord.h"

#include <cmath>

#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "game/core/config/ConfigManager.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "save/ComponentMaps.h"
#include "save/GameSaveData.h"
#include "save/SavedComponentLists.h"
#include "save/SavedGroupIO.h"
#include "services/engagement/time/ITimeService.h"

std::vector<entities::Entity*> LevelRecord::Restore(Contexts& contexts, std::string_view field, const Json& value) {
  if (value.is_null()) return {};
  const SavedGroup* group = SavedGroupOf(SavedRecord::World, field);
  if (group == nullptr) throw std::logic_error("The world record has no field " + std::string(field));
  return RestoreSavedGroup(contexts, *group, value);
}

void LevelRecord::RestoreOlderFields(Contexts& contexts, const BoardSaveData& record) {
  if (record.massSale.is_object()) DeserializeEntity<MetaEntity>(contexts.meta(), record.massSale);
  if (record.massSaleDeals.is_array()) DeserializeGroup<MetaEntity>(contexts.meta(), record.massSaleDeals);
  if (!record.buildings.is_array()) return;
  for (GameEntity* building : DeserializeGroup<GameEntity>(contexts.game(), record.buildings)) {
    if (!building->hasConfigId() || !ConfigManager::HasConfig(building->configId().id)) building->Destroy();
  }
}

DateTime LevelRecord::UtcNow() {
  if (ITimeService* time = TryService(&GameServices::Time)) return time->UtcNow();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}

DateTime LevelRecord::NextUtcMidnight(DateTime now) {
  constexpr double kDay = 86400;
  return DateTime::FromUnixSeconds((std::floor(now.ToUnixSeconds() / kDay) + 1) * kDay);
}
