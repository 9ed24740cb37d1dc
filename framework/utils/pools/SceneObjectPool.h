#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/utils/pools/ObjectPool.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// Scene objects made from templates and reused: one pool of instances per
// template, templates loaded once per resource path. Instances leave and
// come back inactive; the taker parents, places and activates them. An
// instance destroyed by someone else while it waits is dropped, never handed
// out again.
class SceneObjectPool {
 public:
  // The process-wide pool, made on first use.
  static SceneObjectPool& Instance();

  SceneObjectPool() = default;
  SceneObjectPool(const SceneObjectPool&) = delete;
  SceneObjectPool& operator=(const SceneObjectPool&) = delete;

  // Makes `amount` idle instances of the path's template.
  void Warm(const std::string& resourcePath, int32_t amount);
  // Null, with the missing-resource line, when no template has that path;
  // nothing is remembered, so a later call looks again.
  engine::GameObject* GetSceneObject(const std::string& resourcePath);
  // Throws std::invalid_argument for a null template. Null when the template
  // cannot be built (the engine logs why).
  engine::GameObject* GetSceneObject(const ObjectTemplateRef& resource);
  // Takes back an instance this pool handed out; anything else is ignored.
  // Throws std::invalid_argument for null.
  void PoolSceneObject(engine::GameObject* usedInstance);
  // A copy without a parent, inactive.
  static engine::GameObject* CreateInstance(const ObjectTemplate& resource);
  // Forgets every pool and handed-out instance (destroying none); templates
  // stay loaded.
  void Reset();

  // Idle instances of the template; 0 for one without a pool.
  size_t IdleCount(const ObjectTemplateRef& resource) const;
  // The same for the template a path has loaded; 0 before it was asked for.
  size_t IdleCount(const std::string& resourcePath) const;

 private:
  using InstancePool = ObjectPool<engine::Ref<engine::GameObject>>;
  struct TemplatePool {
    ObjectTemplateRef resource;
    std::unique_ptr<InstancePool> pool;
  };

  ObjectTemplateRef TemplateOf(const std::string& resourcePath);
  InstancePool& PoolOf(const ObjectTemplateRef& resource);

  // Where an instance came from. Its record stays while it waits in the
  // pool, so handing it out again allocates nothing.
  struct InstanceRecord {
    ObjectTemplateRef resource;
    bool handedOut = false;
  };

  std::map<const ObjectTemplate*, TemplatePool> pools;
  // By the instance's id, which no later object reuses.
  std::unordered_map<uint64_t, InstanceRecord> instanceResourceMap;
  std::unordered_map<std::string, ObjectTemplateRef> pathResourceCache;
};
