/*
 * Rebuilds entities from the saved world record so that a field that throws while it is read is
 * dropped by itself and the rest still loads. Restore and RestoreOlderFields catch the error and
 * pass it to LeaveOut, which logs it and adds the field's name to one list shared by the whole
 * process. TakeUnreadFields hands that list over and empties it, so it sees all the names only
 * when called after the restoring is done.
 */
#include "game/world/level/LevelRecord.h"

#include <exception>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "save/ComponentMaps.h"
#include "save/GameSaveData.h"
#include "save/SavedComponentLists.h"
#include "save/SavedGroupIO.h"
#include "services/engagement/time/ITimeService.h"

namespace {

// The fields left out since they were last taken.
std::vector<std::string> unreadFields;

// Every map of the list, or, when one does not read, none of them.
template <class TEntity>
std::vector<TEntity*> ReadWholeList(entities::Context& context, const Json& list) {
  std::vector<TEntity*> built;
  try {
    for (const Json& map : list) built.push_back(DeserializeEntity<TEntity>(context, map));
  } catch (...) {
    // When the third map of a list throws, the entities built from the first two are destroyed
    // here, so the caller gets the whole list or none of it. The rethrow lets the caller name the
    // field.
    for (TEntity* entity : built) entity->Destroy();
    throw;
  }
  return built;
}

}  // namespace

std::vector<entities::Entity*> LevelRecord::Restore(Contexts& contexts, std::string_view field, const Json& value) {
  if (value.is_null()) return {};
  const SavedGroup* group = SavedGroupOf(SavedRecord::World, field);
  // Thrown outside the try below, so a misspelled field name reaches the caller instead of being
  // noted as unread data.
  if (group == nullptr) throw std::logic_error("The world record has no field " + std::string(field));
  try {
    return RestoreSavedGroup(contexts, *group, value);
  } catch (const std::exception& e) {
    LeaveOut(field, e.what());
    return {};
  }
}

// One bad field must not cost the island: it is left out alone.
void LevelRecord::LeaveOut(std::string_view field, const std::string& reason) {
  // Without a world entity the message shows "?" in place of the id.
  GameEntity* world = Contexts::sharedInstance().game().worldEntity();
  Dbg::LogError("The field " + std::string(field) + " of the world record " +
                (world != nullptr ? world->world().id : std::string("?")) +
                " does not read and was left out: " + reason);
  unreadFields.emplace_back(field);
}

std::vector<std::string> LevelRecord::TakeUnreadFields() {
  std::vector<std::string> taken;
  taken.swap(unreadFields);
  return taken;
}

void LevelRecord::RestoreOlderFields(Contexts& contexts, const BoardSaveData& record) {
  try {
    if (record.massSale.is_object()) DeserializeEntity<MetaEntity>(contexts.meta(), record.massSale);
  } catch (const std::exception& e) {
    LeaveOut("massSale", e.what());
  }
  try {
    if (record.massSaleDeals.is_array()) ReadWholeList<MetaEntity>(contexts.meta(), record.massSaleDeals);
  } catch (const std::exception& e) {
    LeaveOut("massSaleDeals", e.what());
  }
  // A record without the list ends here. A list that throws leaves `buildings` empty, so the loop
  // below does nothing.
  if (!record.buildings.is_array()) return;
  std::vector<GameEntity*> buildings;
  try {
    buildings = ReadWholeList<GameEntity>(contexts.game(), record.buildings);
  } catch (const std::exception& e) {
    LeaveOut("buildings", e.what());
  }
  for (GameEntity* building : buildings) {
    // The component is checked first, because the id can only be looked up when it is there.
    if (!building->hasConfigId() || !ConfigManager::HasConfig(building->configId().id)) building->Destroy();
  }
}

DateTime LevelRecord::UtcNow() {
  if (ITimeService* time = TryService(&GameServices::Time)) return time->UtcNow();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}
