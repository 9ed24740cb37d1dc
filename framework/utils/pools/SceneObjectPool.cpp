/*
 * Hands out inactive scene objects built from templates and takes them back for reuse. A path goes
 * through the template cache first, and the template then selects its pool, which is created on
 * first use. Every object handed out gets a record under its instance id that names its template
 * and says whether it is out. That record is how a returned object finds its way back to the right
 * pool, so the pools and the records are cleared together.
 */
#include "framework/utils/pools/SceneObjectPool.h"

#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "platform/engine/GameObject.h"

SceneObjectPool& SceneObjectPool::Instance() {
  static SceneObjectPool* instance = new SceneObjectPool();  // lives to the end of the process
  return *instance;
}

ObjectTemplateRef SceneObjectPool::TemplateOf(const std::string& resourcePath) {
  if (auto it = pathResourceCache.find(resourcePath); it != pathResourceCache.end()) return it->second;
  ObjectTemplateRef resource = ObjectTemplate::Load(resourcePath);
  if (!resource) {
    Dbg::Log("Resource can not found. Path: " + resourcePath, "FF0000");
    return nullptr;
  }
  pathResourceCache.emplace(resourcePath, resource);
  return resource;
}

SceneObjectPool::InstancePool& SceneObjectPool::PoolOf(const ObjectTemplateRef& resource) {
  // The key is the template's address, so two paths share a pool only if they resolve to the same
  // template object.
  auto it = pools.find(resource.get());
  if (it == pools.end()) {
    const ObjectTemplate* raw = resource.get();
    auto pool = std::make_unique<InstancePool>([raw] { return engine::Ref<engine::GameObject>(CreateInstance(*raw)); },
                                               [](engine::Ref<engine::GameObject>& instance) {
                                                 // The pool holds a reference that can go dead when
                                                 // the object is destroyed elsewhere, hence the null
                                                 // check before deactivating.
                                                 if (engine::GameObject* o = instance.get()) o->SetActive(false);
                                               });
    // The ref is stored beside the pool because the map key and the factory carry only the raw
    // pointer.
    it = pools.emplace(raw, TemplatePool{resource, std::move(pool)}).first;
  }
  return *it->second.pool;
}

void SceneObjectPool::Warm(const std::string& resourcePath, int32_t amount) {
  if (ObjectTemplateRef resource = TemplateOf(resourcePath)) PoolOf(resource).Warm(amount);
}

engine::GameObject* SceneObjectPool::GetSceneObject(const std::string& resourcePath) {
  ObjectTemplateRef resource = TemplateOf(resourcePath);
  return resource ? GetSceneObject(resource) : nullptr;
}

engine::GameObject* SceneObjectPool::GetSceneObject(const ObjectTemplateRef& resource) {
  if (!resource) throw std::invalid_argument("GetSceneObject needs a template");
  InstancePool& pool = PoolOf(resource);
  for (;;) {
    // Read before Get, which changes the count. With two idle instances that were both destroyed,
    // two passes drop them, the third sees a count of 0 and builds a fresh one, and only a failure
    // of that one returns null.
    const bool idle = pool.Count() > 0;
    engine::Ref<engine::GameObject> instance = pool.Get();
    if (engine::GameObject* object = instance.get()) {
      InstanceRecord& record = instanceResourceMap[object->GetInstanceId()];
      record.resource = resource;
      record.handedOut = true;
      return object;
    }
    // A fresh instance that failed ends the search; a dead idle one is dropped.
    if (!idle) return nullptr;
  }
}

void SceneObjectPool::PoolSceneObject(engine::GameObject* usedInstance) {
  if (!usedInstance) throw std::invalid_argument("PoolSceneObject needs an instance");
  auto record = instanceResourceMap.find(usedInstance->GetInstanceId());
  // An instance returned twice is ignored the second time; otherwise it would wait in the pool
  // twice and could go to two takers.
  if (record == instanceResourceMap.end() || !record->second.handedOut) return;
  auto it = pools.find(record->second.resource.get());
  if (it == pools.end()) return;
  record->second.handedOut = false;
  it->second.pool->Pool(engine::Ref<engine::GameObject>(usedInstance));
}

engine::GameObject* SceneObjectPool::CreateInstance(const ObjectTemplate& resource) {
  engine::GameObject* instance = resource.Instantiate();
  if (instance) instance->SetActive(false);
  return instance;
}

void SceneObjectPool::Reset() {
  pools.clear();
  // Instances still out lose their records here, so handing one back after a reset does nothing.
  instanceResourceMap.clear();
}

size_t SceneObjectPool::IdleCount(const ObjectTemplateRef& resource) const {
  auto it = pools.find(resource.get());
  // Counts references, so an idle instance destroyed elsewhere is included until a Get drops it.
  return it == pools.end() ? 0 : it->second.pool->Count();
}

size_t SceneObjectPool::IdleCount(const std::string& resourcePath) const {
  auto it = pathResourceCache.find(resourcePath);
  return it == pathResourceCache.end() ? 0 : IdleCount(it->second);
}
