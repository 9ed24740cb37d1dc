#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/utils/pools/ObjectPool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprites.h"
#include "ui/previews/PrefabPreviewDefinition.h"

class PrefabPreviewGenerator;

// A preview's claim on a shared texture. Pooled: id -1, no definition and no
// callback while idle.
struct TextureHandle {
  using Callback = std::function<void(const engine::TexturePtr&)>;
  int id = -1;
  PrefabPreviewDefinition definition;
  Callback onTextureUpdate;
};

// One template's shared texture and the handles that use it.
class CacheData {
 public:
  static constexpr float kUnusedLifetime = 10;  // seconds of real time

  explicit CacheData(PrefabPreviewDefinition definition) : definition_(std::move(definition)) {}

  bool Used() const { return !handles_.empty(); }
  size_t UsageCount() const { return handles_.size(); }
  const PrefabPreviewDefinition& Definition() const { return definition_; }
  const engine::TexturePtr& Texture2D() const { return texture2D_; }

  // Hands the handle the texture at once when there is one. True when it
  // asks for more in both directions than any handle before: the entry then
  // takes its size.
  bool AddHandle(TextureHandle* handle);
  void RemoveHandle(const TextureHandle* handle);
  // Replaces the texture and hands it to every handle, in the order added.
  void UpdateTexture(engine::TexturePtr texture);
  // After a render that failed: the next request renders again.
  void ForgetSize() { definition_.size = {}; }

  float timeToDestroy = 0;

 private:
  std::vector<TextureHandle*> handles_;
  PrefabPreviewDefinition definition_;
  engine::TexturePtr texture2D_;
};

// The process's rendered template pictures, one per template path: rendered
// one at a time in request order, again when a larger one is asked for,
// dropped ten seconds of real time after their last user lets go.
class PrefabPreviewCache final : public engine::Behaviour, public engine::IUnseen {
 public:
  PrefabPreviewCache();
  ~PrefabPreviewCache() override;

  // Made on first use, on "_PrefabPreviewCache", kept across scene loads.
  static PrefabPreviewCache& Instance();
  // The cache if one exists, without making one.
  static PrefabPreviewCache* Existing() { return instance_.get(); }

  // The callback runs at once when the texture exists, else when it is
  // rendered, and again after every larger render.
  TextureHandle* GetPreview(const PrefabPreviewDefinition& definition, TextureHandle::Callback onTextureUpdate);
  // A handle that is not out (already returned) is left alone.
  void ReturnHandle(TextureHandle* handle);

  const std::unordered_map<std::string, CacheData>& Cache() const { return cache_; }
  const std::deque<PrefabPreviewDefinition>& operationQueue() const { return operationQueue_; }
  const std::optional<PrefabPreviewDefinition>& activeOperation() const { return activeOperation_; }
  PrefabPreviewGenerator* generator() const { return generator_.get(); }

 protected:
  void Update() override;
  void OnApplicationQuit() override;

 private:
  void AddToCache(TextureHandle* handle);
  void CreateNewTexture(const PrefabPreviewDefinition& definition);
  void DequeueNext();
  engine::Routine Render(PrefabPreviewDefinition op);

  static inline engine::Ref<PrefabPreviewCache> instance_;

  int lastHandleId_ = 0;
  std::unordered_map<std::string, CacheData> cache_;
  std::optional<PrefabPreviewDefinition> activeOperation_;
  std::unique_ptr<PrefabPreviewGenerator> generator_;
  std::deque<PrefabPreviewDefinition> operationQueue_;
  std::vector<std::string> removedCachedPreviewsBuffer_;
  // Every handle ever made lives here; the pool lends them out.
  std::deque<TextureHandle> handleStore_;
  ObjectPool<TextureHandle*> handlePool_;
};
