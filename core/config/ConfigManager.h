#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/Guid.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"

namespace entities {
class Matcher;
}

// Turns configuration text into configuration entities, and finds a
// configuration entity (or the meta entity holding the player's progress for
// it) by identifier. Works on the shared contexts.
class ConfigManager {
 public:
  // The entities named in the text, in text order; none for empty text. A
  // record id seen before (in an earlier file) adds to the same entity; a
  // component given twice keeps the first (logged); unknown names are skipped.
  static std::optional<std::vector<ConfigEntity*>> LoadJsonData(std::string_view data);
  // The same for a resource file; none when it is missing. A file that does
  // not load is logged and left out whole, and never throws.
  static std::optional<std::vector<ConfigEntity*>> LoadJsonFile(const std::string& resourcePath);

  // Null, logged, for an empty or unknown id.
  static ConfigEntity* GetConfig(const std::string& id);
  static bool TryGetConfig(const std::string& id, ConfigEntity*& entity);
  static bool HasConfig(const std::string& id);
  // The configuration of an entity that has a ConfigId.
  template <class TEntity>
  requires requires(const TEntity& e) { e.configId(); }
  static ConfigEntity* GetConfig(const TEntity& entity) { return GetConfig(entity.configId().id); }
  static std::vector<ConfigEntity*> GetConfig(const entities::Matcher& matcher);

  static MetaEntity* GetMetaEntity(const std::string& id);
  static MetaEntity* GetMetaEntity(const GameEntity& entity) { return GetMetaEntity(entity.configId().id); }

  // A new random unique id on an entity that can hold one.
  template <class TEntity>
  static void AddUniqueId(TEntity& entity) {
    entity.AddUniqueId(NewId());
  }

 private:
  // Written into the entity's own id, so a reused component keeps its room.
  static GuidText NewId();
};

// Whether a configuration entity carries `tag` (exact, case-sensitive).
namespace TagExtensions {
bool HasTag(const ConfigEntity& entity, const std::string& tag);
}
