/*
 * Turns entities into JSON maps keyed by component name and back again, driven by generated tables
 * of names and codecs, one set per entity type. Writing walks the component indices an entity
 * holds; reading goes from name to index, fills fresh components, and attaches them only after the
 * whole map has been read. The templates are defined here rather than in the header, so other
 * source files link against the explicit instantiations at the end.
 */
#include "save/ComponentMaps.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "ecs/support/FreshComponent.h"
#include "ecs/support/JsonCodec.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/JsonShown.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameEntity.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaEntity.h"
#include "generated/QuestComponentsLookup.h"
#include "generated/QuestEntity.h"
#include "platform/entities/Context.h"
#include "platform/entities/Group.h"

namespace {

// A component kept as its JSON text nests no deeper than a record does.
constexpr size_t kMaxComponentDepth = 64;

// Leads from an entity type to its generated tables. The primary template is left undefined, so an
// entity type without a specialization fails to compile instead of using the wrong tables.
template <class TEntity>
struct LookupOf;
template <>
struct LookupOf<GameEntity> {
  using type = GameComponentsLookup;
};
template <>
struct LookupOf<MetaEntity> {
  using type = MetaComponentsLookup;
};
template <>
struct LookupOf<QuestEntity> {
  using type = QuestComponentsLookup;
};

// The index is not checked. Callers pass one that came from an entity or one already tested for
// not being negative.
template <class TEntity>
const ComponentCodec& CodecOf(int index) {
  return LookupOf<TEntity>::type::codecs()[static_cast<size_t>(index)];
}

template <class TEntity>
std::string_view NameOf(int index) {
  return LookupOf<TEntity>::type::componentNames()[static_cast<size_t>(index)];
}

// An empty list lets every name through, so it cannot be used to ask for no components at all.
bool Listed(std::span<const std::string_view> only, std::string_view name) {
  return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

// A component taken for an entity but not yet attached to it. Until AddComponent is called with
// it, a failure has to push it back to its pool by hand.
struct Taken {
  int index;
  entities::IComponent* component;
};

}  // namespace

template <class TEntity>
Json ToComponentMap(const TEntity& entity, std::span<const std::string_view> only) {
  Json map = Json::object();
  for (int index : entity.GetComponentIndices()) {
    const ComponentCodec& codec = CodecOf<TEntity>(index);
    const std::string_view name = NameOf<TEntity>(index);
    // A codec without a write function marks a component that has no JSON form; it is left out
    // without a warning.
    if (codec.write == nullptr || !Listed(only, name)) continue;
    map[std::string(name)] = codec.write(*entity.GetComponent(index));
  }
  return map;
}

template <class TEntity>
Json ToComponentMapList(std::vector<const TEntity*> entities, std::span<const std::string_view> only) {
  // Sorting by creation index makes the output independent of the order in which a group yields
  // its entities. The vector is the function's own copy, so the caller's order does not change.
  std::stable_sort(entities.begin(), entities.end(),
                   [](const TEntity* a, const TEntity* b) { return a->creationIndex() < b->creationIndex(); });
  Json list = Json::array();
  for (const TEntity* entity : entities) {
    Json map = ToComponentMap(*entity, only);
    // The list can be shorter than the input, so a position in it does not identify an entity.
    if (!map.empty()) list.push_back(std::move(map));
  }
  return list;
}

template <class TEntity>
Json ToComponentMapList(const entities::Group& group, std::span<const std::string_view> only) {
  std::vector<const TEntity*> entities;
  entities.reserve(group.count());
  for (const TEntity* entity : group.GetEntities<TEntity>()) entities.push_back(entity);
  return ToComponentMapList<TEntity>(std::move(entities), only);
}

template <class TEntity>
int GetComponentIndex(std::string_view name) {
  return LookupOf<TEntity>::type::indexOf(name);
}

template <class TEntity>
TEntity* DeserializeEntity(entities::Context& context, const Json& map, std::span<const std::string_view> only) {
  // Checked before the entity is created, so a value of the wrong kind throws with nothing to
  // undo.
  JsonRequireObject(map, "component map");
  // The cast is unchecked: the context must be the one that creates TEntity.
  auto* entity = static_cast<TEntity*>(context.CreateEntity());
  std::vector<Taken> taken;
  // Read everything before adding anything, so that groups and indices only
  // ever see the whole entity.
  try {
    for (const auto& [name, value] : map.items()) {
      const int index = GetComponentIndex<TEntity>(name);
      // Comes before the `only` test, so the warning below is given just for components that could
      // have been read.
      if (index < 0 || CodecOf<TEntity>(index).read == nullptr) continue;
      if (!Listed(only, name)) {
        Dbg::LogWarning("Skipped the component " + name + ", which this record does not keep");
        continue;
      }
      // Recorded before its fields are read, so the outer handler also returns this instance when
      // its own read fails.
      taken.push_back({index, CreateFreshComponent(*entity, index)});
      try {
        // Migrations store a changed component as its JSON text.
        const Json fields = value.is_string()
                                ? ParseBoundedJson(value.template get_ref<const std::string&>(), kMaxComponentDepth)
                                : value;
        CodecOf<TEntity>(index).read(fields, *taken.back().component);
        // The optional load step runs on the filled fields, while the component is still
        // unattached.
        if (CodecOf<TEntity>(index).load != nullptr) CodecOf<TEntity>(index).load(*taken.back().component);
      } catch (const std::exception& e) {
        // Puts the component's name in front: a reason "bad value" under Item becomes "Item: bad
        // value".
        throw JsonReadError(name + ": " + e.what());
      }
    }
  } catch (...) {
    // Nothing is attached yet, so destroying the entity would not return these. They go back
    // first, while the entity can still be asked for its pools.
    for (const Taken& t : taken) entity->GetComponentPool(t.index).Push(t.component);
    entity->Destroy();
    throw;
  }
  // Declared outside the try so the handler knows where adding stopped. With five components and a
  // throw at index 2, 0 and 1 are attached, 2 was refused, and 3 and 4 are pushed back.
  size_t added = 0;
  try {
    for (; added < taken.size(); ++added) entity->AddComponent(taken[added].index, taken[added].component);
  } catch (...) {
    // The refused instance went back to its pool; the ones after it go back
    // here, and destroying the entity returns those already added.
    for (size_t i = added + 1; i < taken.size(); ++i) entity->GetComponentPool(taken[i].index).Push(taken[i].component);
    entity->Destroy();
    throw;
  }
  return entity;
}

template <class TEntity>
std::vector<TEntity*> DeserializeGroup(entities::Context& context, const Json& list,
                                       std::span<const std::string_view> only) {
  std::vector<TEntity*> entities;
  // A null list counts as empty; any other value that is not an array is an error.
  if (list.is_null()) return entities;
  if (!list.is_array()) throw JsonReadError("expected a list of component maps");
  entities.reserve(list.size());
  for (const Json& map : list) entities.push_back(DeserializeEntity<TEntity>(context, map, only));
  return entities;
}

// A new template in the header needs a line here or its users fail to link. A new entity type
// needs a LookupOf specialization as well as its own use of the macro.
#define ISLES_COMPONENT_MAPS(E)                                                                         \
  template Json ToComponentMap<E>(const E&, std::span<const std::string_view>);                         \
  template Json ToComponentMapList<E>(std::vector<const E*>, std::span<const std::string_view>);        \
  template Json ToComponentMapList<E>(const entities::Group&, std::span<const std::string_view>);       \
  template int GetComponentIndex<E>(std::string_view);                                                  \
  template E* DeserializeEntity<E>(entities::Context&, const Json&, std::span<const std::string_view>); \
  template std::vector<E*> DeserializeGroup<E>(entities::Context&, const Json&, std::span<const std::string_view>);
ISLES_COMPONENT_MAPS(GameEntity)
ISLES_COMPONENT_MAPS(MetaEntity)
ISLES_COMPONENT_MAPS(QuestEntity)
#undef ISLES_COMPONENT_MAPS
