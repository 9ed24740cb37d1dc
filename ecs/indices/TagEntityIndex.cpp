#include "ecs/indices/TagEntityIndex.h"

#include "ecs/Contexts.h"
#include "generated/ConfigComponentsLookup.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/core/config/config.ecs.h"

TagEntityIndex::TagEntityIndex(ConfigContext& context)
    : MultiEntityIndex(std::string(Contexts::TagEntityIndex), context.GetGroup(ConfigMatcher::Tag())) {}

void TagEntityIndex::GetKeys(const ConfigEntity& entity, int index, const entities::IComponent* component,
                             std::vector<std::string>& keys) const {
  // The handed-in instance, when it is the tag, so a replace files the old
  // keys out and the new ones in.
  const auto& tag = index == ConfigComponentsLookup::Tag && component != nullptr
                        ? static_cast<const TagComponent&>(*component)
                        : entity.tag();
  keys.insert(keys.end(), tag.tagList.begin(), tag.tagList.end());
}

namespace ContextsExtensions {

const entities::EntitySet<ConfigEntity>& GetEntitiesWithTag(ConfigContext& context, const std::string& tag) {
  return context.GetEntityIndex<TagEntityIndex>(Contexts::TagEntityIndex).GetEntities(tag);
}

}  // namespace ContextsExtensions
