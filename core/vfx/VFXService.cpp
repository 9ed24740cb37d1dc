/*
 * Plays pooled effect objects and tracks them by id until they end. The Play forms take an
 * instance from the pool and pass it to Add, which checks it, enters it in vfxMap, places it and
 * shows its VFXView. The end, by itself or by Cancel, arrives as the view's Completed event, where
 * OnCompleted drops the entry and pools the object.
 */
#include "core/vfx/VFXService.h"

#include <algorithm>

#include "core/vfx/VFXData.h"
#include "core/vfx/VFXView.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/GameObject.h"

VFXService::VFXService(IMonoService* mono, SceneObjectPool* pool)
    : mono(mono), pool(pool != nullptr ? pool : &SceneObjectPool::Instance()) {}

void VFXService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void VFXService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

int32_t VFXService::Play(const std::string& path, engine::Vec3 position, engine::GameObject* parent) {
  return Add(pool->GetSceneObject(path), parent, position, engine::Vec3::One(), nullptr);
}

int32_t VFXService::Play(const ObjectTemplateRef& prefab, engine::Vec3 position, engine::GameObject* parent) {
  if (!prefab) return -1;
  return Add(pool->GetSceneObject(prefab), parent, position, engine::Vec3::One(), nullptr);
}

int32_t VFXService::Play(const VFXData& data) {
  return Add(pool->GetSceneObject(data.path), data.parent, data.pos, data.scale, &data.angles);
}

int32_t VFXService::Add(engine::GameObject* instance, engine::GameObject* parent, engine::Vec3 position,
                        engine::Vec3 scale, const engine::Vec3* angles) {
  if (instance == nullptr) return -1;
  auto* view = instance->GetComponent<VFXView>();
  if (view == nullptr) {
    Dbg::LogError(instance->name() + " doesn't have VFXView component.");
    pool->PoolSceneObject(instance);
    return -1;
  }
  if (mono == nullptr) {
    Dbg::LogError("Effect " + instance->name() + " not played: there is no engine-loop service");
    pool->PoolSceneObject(instance);
    return -1;
  }
  // Subscribed and mapped before Show, so a completion finds its handler and its entry.
  view->Completed.Subscribe({this, &VFXService::OnCompleted});
  const int32_t id = counter++;
  // A new node is made only when no spare is left, so every node is then in vfxMap; a fifth one
  // with room for 4 reserves max(5, 8) = 8.
  if (spareEntries.empty()) {
    vfxMap[id] = engine::Ref<VFXView>(view);
    // Room to keep this entry once it is done, taken while the new entry
    // allocates anyway.
    if (vfxMap.size() > spareEntries.capacity())
      spareEntries.reserve(std::max(vfxMap.size(), 2 * spareEntries.capacity()));
  } else {
    auto entry = std::move(spareEntries.back());
    spareEntries.pop_back();
    entry.key() = id;
    entry.mapped() = engine::Ref<VFXView>(view);
    vfxMap.insert(std::move(entry));
  }
  instance->SetParent(parent, false);
  instance->SetLocalPosition(position);
  instance->SetLocalScale(scale);
  // Only z is used; the other Play forms pass no angles and leave the rotation as it is.
  if (angles != nullptr) instance->SetLocalRotation(angles->z);
  view->Show(id, *mono);
  return id;
}

void VFXService::Forget(std::unordered_map<int32_t, engine::Ref<VFXView>>::const_iterator entry) {
  auto node = vfxMap.extract(entry);
  node.mapped() = nullptr;
  spareEntries.push_back(std::move(node));
}

void VFXService::OnCompleted(VFXView* view) {
  if (auto it = vfxMap.find(view->ID()); it != vfxMap.end()) Forget(it);
  // Without this, the next Play of the pooled view would subscribe a second time.
  view->Completed.Unsubscribe({this, &VFXService::OnCompleted});
  pool->PoolSceneObject(view->gameObject());
}

void VFXService::Cancel(int32_t id) {
  auto it = vfxMap.find(id);
  if (it == vfxMap.end()) return;
  // The view's Cancel raises Completed, so OnCompleted removes the entry and `it` must not be used
  // afterwards. A destroyed view raises nothing, so its entry is dropped directly.
  if (VFXView* view = it->second.get())
    view->Cancel();
  else
    Forget(it);
}

bool VFXService::TryGetVFX(int32_t id, VFXView*& view) const {
  auto it = vfxMap.find(id);
  view = it != vfxMap.end() ? it->second.get() : nullptr;
  return view != nullptr;
}
