#include "save/ComponentMaps.h"

#include <exception>
#include <string>
#include <vector>

#include "ecs/support/FreshComponent.h"
#include "framework/utils/Json.h"
#include "ecs/support/JsonCodec.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"

namespace {

const ComponentCodec& CodecOf(int index) { return MetaComponentsLookup::codecs()[static_cast<size_t>(index)]; }

struct Taken {
  int index;
  entities::IComponent* component;
};

}  // namespace

Json WriteComponentMap(const MetaEntity& entity, std::span<const std::string_view> only) {
  Json map = Json::object();
  auto write = [&](int index) {
    const ComponentCodec& codec = CodecOf(index);
    if (codec.write == nullptr || !entity.HasComponent(index)) return;
    map[std::string(MetaComponentsLookup::componentNames()[static_cast<size_t>(index)])] =
        codec.write(*entity.GetComponent(index));
  };
  if (only.empty()) {
    for (int index : entity.GetComponentIndices()) write(index);
  } else {
    for (std::string_view name : only) {
      const int index = MetaComponentsLookup::indexOf(name);
      if (index >= 0) write(index);
    }
  }
  return map;
}

MetaEntity* ReadComponentMap(MetaContext& context, const Json& map) {
  JsonRequireObject(map, "component map");
  MetaEntity* entity = context.CreateEntity();
  std::vector<Taken> taken;
  // Read everything before adding anything, so that groups and indices only
  // ever see the whole entity.
  try {
    for (const auto& [name, value] : map.items()) {
      const int index = MetaComponentsLookup::indexOf(name);
      if (index < 0 || CodecOf(index).read == nullptr) continue;
      taken.push_back({index, CreateFreshComponent(*entity, index)});
      try {
        CodecOf(index).read(value, *taken.back().component);
        if (CodecOf(index).load != nullptr) CodecOf(index).load(*taken.back().component);
      } catch (const std::exception& e) {
        throw JsonReadError(name + ": " + e.what());
      }
    }
  } catch (...) {
    for (const Taken& t : taken) entity->GetComponentPool(t.index).Push(t.component);
    entity->Destroy();
    throw;
  }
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
