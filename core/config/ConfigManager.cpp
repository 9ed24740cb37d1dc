/*
 * Turns JSON shaped like {"recordId": {"componentName": value}} into entities of the shared config
 * context and finds them again by unique id. LoadJsonData finds or creates one entity per record,
 * so several files can build up the same entity. LoadJsonFile wraps it and destroys the entities a
 * failing file created. GetConfig and GetMetaEntity log a miss, while TryGetConfig and HasConfig
 * stay silent so callers can probe for optional entries.
 */
#include "core/config/ConfigManager.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "ecs/support/FreshComponent.h"
#include "framework/services/AppServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Guid.h"
#include "framework/utils/Json.h"
#include "generated/ConfigComponentsLookup.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/ComponentPool.h"
#include "platform/entities/Group.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"

// Throws on a malformed record or component, and the entities created up to then stay in the
// context. LoadJsonFile relies on this split: it does the clean-up and the logging.
std::optional<std::vector<ConfigEntity*>> ConfigManager::LoadJsonData(std::string_view data) {
  if (data.empty()) return std::nullopt;
  // Empty text has returned before this point, so having no data is not treated as a parse error.
  const Json records = Json::parse(data);
  if (!records.is_object()) throw std::invalid_argument("Configuration data is not an object of records");
  ConfigContext& config = Contexts::sharedInstance().config();
  const auto codecs = ConfigComponentsLookup::codecs();
  std::vector<ConfigEntity*> loaded;
  loaded.reserve(records.size());
  for (const auto& [id, components] : records.items()) {
    ConfigEntity* entity = ContextsExtensions::GetEntityWithUniqueId(config, id);
    if (!entity) {
      entity = config.CreateEntity();
      entity->AddUniqueId(id);
    }
    if (!components.is_object()) throw std::invalid_argument("Configuration record " + id + " is not an object");
    for (const auto& [name, value] : components.items()) {
      const int index = ConfigComponentsLookup::indexOf(name);
      // Must come before the cast below: a negative index turned into size_t would point far
      // outside the codec table.
      if (index < 0) continue;
      const ComponentCodec& codec = codecs[static_cast<size_t>(index)];
      // A null value makes no component, so it cannot clash with one either.
      if (!codec.read || value.is_null()) continue;
      // Checked before a component is made, so a duplicate has nothing to hand back to the pool.
      if (entity->HasComponent(index)) {
        Dbg::LogError(name + " component is already added to " + id + " data!");
        continue;
      }
      entities::IComponent* component = CreateFreshComponent(*entity, index);
      try {
        codec.read(value, *component);
        // Runs after read because it works on the fields that read has just filled.
        if (codec.load) codec.load(*component);
      } catch (const std::exception& e) {
        // The component is not attached to the entity yet, so nothing else would return it to its
        // pool when reading fails.
        entity->GetComponentPool(index).Push(component);
        throw std::invalid_argument("Configuration record " + id + ", component " + name + ": " + e.what());
      }
      // Attached only once it is filled, so nothing that finds the entity sees a half-read
      // component.
      entity->AddComponent(index, component);
    }
    loaded.push_back(entity);
  }
  return loaded;
}

std::optional<std::vector<ConfigEntity*>> ConfigManager::LoadJsonFile(const std::string& resourcePath) {
  auto text = engine::Engine::Current().resources().LoadText(resourcePath);
  if (!text) return std::nullopt;
  ConfigContext& config = Contexts::sharedInstance().config();
  // Highest creation index before the load, or -1 in an empty context so that every new entity
  // lies above it. With entities 0 to 41 present the mark is 41; if the file creates 42 and 43 and
  // then fails, exactly those two are destroyed.
  int64_t mark = -1;
  for (const entities::Entity* entity : config.GetEntities<entities::Entity>())
    mark = std::max<int64_t>(mark, entity->creationIndex());
  try {
    return LoadJsonData(*text);
  } catch (const std::exception& e) {
    // The run goes on without this file: the records it began go, what
    // earlier files loaded stays.
    std::vector<entities::Entity*> begun;
    // Collected first and destroyed in a second loop, so entities do not leave the context while
    // it is being walked.
    for (entities::Entity* entity : config.GetEntities<entities::Entity>())
      if (entity->creationIndex() > mark) begun.push_back(entity);
    for (entities::Entity* entity : begun) entity->Destroy();
    Dbg::LogError("The data file " + resourcePath + " does not load and is left out: " + e.what());
    return std::nullopt;
  }
}

ConfigEntity* ConfigManager::GetConfig(const std::string& id) {
  if (id.empty()) {
    Dbg::LogError("Config id cannot be null");
    return nullptr;
  }
  if (ConfigEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), id))
    return entity;
  const std::string message = "Config entry not found " + id;
  Dbg::LogError(message);
  // Without a service locator the miss goes to the log only.
  if (AppServices::GetLocator()) AppServices::ErrorReporting()->Log(message, nullptr);
  return nullptr;
}

bool ConfigManager::TryGetConfig(const std::string& id, ConfigEntity*& entity) {
  // The output is written on every call, so a miss leaves null and not the caller's earlier
  // pointer.
  entity = id.empty() ? nullptr : ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), id);
  return entity != nullptr;
}

bool ConfigManager::HasConfig(const std::string& id) {
  ConfigEntity* entity = nullptr;
  return TryGetConfig(id, entity);
}

// The vector belongs to the caller, but the entities in it still belong to the context.
std::vector<ConfigEntity*> ConfigManager::GetConfig(const entities::Matcher& matcher) {
  std::vector<ConfigEntity*> out;
  Contexts::sharedInstance().config().GetGroup(matcher).GetEntities(out);
  return out;
}

// Same lookup as GetConfig but in the meta context, and a miss is logged without going to error
// reporting.
MetaEntity* ConfigManager::GetMetaEntity(const std::string& id) {
  if (id.empty()) {
    Dbg::LogError("Meta id cannot be null");
    return nullptr;
  }
  if (MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), id))
    return entity;
  Dbg::LogError("Meta entry not found " + id);
  return nullptr;
}

GuidText ConfigManager::NewId() { return NewGuidText(); }

bool TagExtensions::HasTag(const ConfigEntity& entity, const std::string& tag) {
  if (!entity.hasTag()) return false;
  // Compares with the split list and not the raw text: LoadTag turns "a, b" into [a, b], so "b"
  // matches and "a, b" does not.
  const auto& list = entity.tag().tagList;
  return std::find(list.begin(), list.end(), tag) != list.end();
}
