#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class IMonoService;
class SceneObjectPool;
class VFXView;
struct VFXData;

namespace engine {
class GameObject;
}

// Visual effects from the object pool, known by an id that only grows; -1
// means nothing was played.
class VFXService final : public AbstractService {
 public:
  // The process-wide pool unless given.
  explicit VFXService(IMonoService* mono, SceneObjectPool* pool = nullptr);

  void OnInit() override;
  void OnDestroy() override;

  int32_t Play(const std::string& path, engine::Vec3 position, engine::GameObject* parent = nullptr);
  int32_t Play(const ObjectTemplateRef& prefab, engine::Vec3 position, engine::GameObject* parent = nullptr);
  int32_t Play(const VFXData& data);
  void Cancel(int32_t id);
  bool TryGetVFX(int32_t id, VFXView*& view) const;

  // Effects playing now.
  size_t count() const { return vfxMap.size(); }

 private:
  int32_t Add(engine::GameObject* instance, engine::GameObject* parent, engine::Vec3 position, engine::Vec3 scale,
              const engine::Vec3* angles);
  void OnCompleted(VFXView* view);
  // Drops the entry, keeping its room in spareEntries.
  void Forget(std::unordered_map<int32_t, engine::Ref<VFXView>>::const_iterator entry);

  IMonoService* mono;
  SceneObjectPool* pool;
  int32_t counter = 0;
  // A view destroyed with its scene reads as finished.
  std::unordered_map<int32_t, engine::Ref<VFXView>> vfxMap;
  // The entries of finished effects, kept for the next ones, so an effect
  // played once the game has warmed up allocates no entry.
  std::vector<std::unordered_map<int32_t, engine::Ref<VFXView>>::node_type> spareEntries;
};
