#pragma once

#include <string>
#include <vector>

#include "platform/entities/MultiEntityIndex.h"

class ConfigContext;
class ConfigEntity;

// Configuration entities by tag: each is filed under every entry of its
// tagList, the empty string included.
class TagEntityIndex final : public entities::MultiEntityIndex<ConfigEntity, std::string> {
 public:
  explicit TagEntityIndex(ConfigContext& context);

 protected:
  void GetKeys(const ConfigEntity& entity, int index, const entities::IComponent* component,
               std::vector<std::string>& keys) const override;
};

namespace ContextsExtensions {
const entities::EntitySet<ConfigEntity>& GetEntitiesWithTag(ConfigContext& context, const std::string& tag);
}
