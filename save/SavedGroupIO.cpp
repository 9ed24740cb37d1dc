/*
 * Converts one table entry's entities to JSON and builds them again from it. The two public
 * functions choose the entity type by the entry's context and hand over to Write and Read, which
 * both find the entities concerned through SourceGroup. Reading depends on the order of the stored
 * list, because entities built from earlier maps count when a later map is checked for unique
 * components. An entry of the Config context writes null and restores nothing.
 */
#include "save/SavedGroupIO.h"

#include <string>
#include <string_view>

#include "ecs/Contexts.h"
#include "ecs/support/JsonCodec.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "platform/entities/FrameworkException.h"
#include "platform/entities/Group.h"
#include "platform/entities/Matcher.h"
#include "save/ComponentMaps.h"

namespace {

// Without a source, the first listed component selects the entities, so the order of the list
// matters and it must not be empty then. With components A and B and no source, an entity holding
// only B is not selected.
template <class TEntity>
entities::Group& SourceGroup(entities::Context& context, const SavedGroup& group) {
  const auto source = group.source.empty() ? group.components.first(1) : group.source;
  std::vector<int> indices;
  for (std::string_view name : source) indices.push_back(GetComponentIndex<TEntity>(name));
  return context.GetGroup(entities::AnyOf(indices));
}

template <class TEntity>
Json Write(entities::Context& context, const SavedGroup& group) {
  entities::Group& entities = SourceGroup<TEntity>(context, group);
  if (group.shape == SavedShape::List) return ToComponentMapList<TEntity>(entities, group.components);
  const TEntity* first = nullptr;
  // The lowest creation index wins, so the choice does not depend on the order in which the group
  // hands out its entities.
  for (const TEntity* entity : entities.GetEntities<TEntity>())
    if (first == nullptr || entity->creationIndex() < first->creationIndex()) first = entity;
  return first ? ToComponentMap(*first, group.components) : Json();
}

template <class TEntity>
std::vector<entities::Entity*> Read(entities::Context& context, const SavedGroup& group, const Json& value) {
  std::vector<entities::Entity*> built;
  if (value.is_null()) return built;
  auto readOne = [&](const Json& stored) {
    // This counts whatever the context holds, so a stored map is also skipped when such an entity
    // was there before the call.
    if (group.shape == SavedShape::Map && SourceGroup<TEntity>(context, group).count() > 0) {
      Dbg::LogWarning("Skipped a second " + std::string(group.field) + " of the save record");
      return;
    }
    // A unique component another entity already holds stays with that one.
    const Json* map = &stored;
    Json trimmed;
    for (std::string_view name : group.unique) {
      const std::string key(name);
      if (!map->is_object() || !map->contains(key)) continue;
      if (context.GetGroup(entities::AllOf({GetComponentIndex<TEntity>(name)})).count() == 0) continue;
      Dbg::LogWarning("Skipped a second " + key + " in " + std::string(group.field) + " of the save record");
      // The copy is made at the first component to drop and reused for later ones; copying again
      // would bring back those already erased.
      if (map != &trimmed) trimmed = stored;
      map = &trimmed;
      trimmed.erase(key);
    }
    try {
      built.push_back(DeserializeEntity<TEntity>(context, *map, group.components));
    } catch (const entities::FrameworkException& e) {
      // A FrameworkException costs only this entity. Other errors pass on to the outer handler,
      // which undoes the whole field.
      Dbg::LogWarning("Skipped an entity of " + std::string(group.field) + " of the save record: " + e.what());
    }
  };
  try {
    if (group.shape == SavedShape::Map) {
      readOne(value);
    } else {
      if (!value.is_array()) throw JsonReadError(std::string(group.field) + ": expected a list of component maps");
      for (const Json& map : value) readOne(map);
    }
  } catch (...) {
    // The caller never receives these pointers when an error is thrown, so what this call built is
    // destroyed here first.
    for (entities::Entity* entity : built) entity->Destroy();
    throw;
  }
  return built;
}

}  // namespace

Json WriteSavedGroup(Contexts& contexts, const SavedGroup& group) {
  switch (group.context) {
    case SavedContext::Game: return Write<GameEntity>(contexts.game(), group);
    case SavedContext::Meta: return Write<MetaEntity>(contexts.meta(), group);
    case SavedContext::Quest: return Write<QuestEntity>(contexts.quest(), group);
    case SavedContext::Config: break;
  }
  return Json();
}

std::vector<entities::Entity*> RestoreSavedGroup(Contexts& contexts, const SavedGroup& group, const Json& value) {
  switch (group.context) {
    case SavedContext::Game: return Read<GameEntity>(contexts.game(), group, value);
    case SavedContext::Meta: return Read<MetaEntity>(contexts.meta(), group, value);
    case SavedContext::Quest: return Read<QuestEntity>(contexts.quest(), group, value);
    case SavedContext::Config: break;
  }
  return {};
}
