/*
 * Shares one rendered texture per prefab path among the handles lent out for it. GetPreview
 * attaches a handle to the path's entry and, for a new path or a larger size, queues a render.
 * Renders run singly as routines, and their result reaches the previews through the callbacks in
 * UpdateTexture. Once its last handle is returned, an entry counts down in Update and is then
 * dropped.
 */
#include "ui/previews/PrefabPreviewCache.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/previews/PrefabPreviewGenerator.h"
#include "ui/utils/VectorExtensions.h"

bool CacheData::AddHandle(TextureHandle* handle) {
  handles_.push_back(handle);
  // An existing texture is handed over even if too small, so the preview has a picture until the
  // larger render arrives.
  if (texture2D_ && handle->onTextureUpdate) handle->onTextureUpdate(texture2D_);
  if (VectorExtensions::IsBiggerOrEqual(definition_.size, handle->definition.size)) return false;
  definition_ = handle->definition;
  return true;
}

void CacheData::RemoveHandle(const TextureHandle* handle) {
  if (auto it = std::find(handles_.begin(), handles_.end(), handle); it != handles_.end()) handles_.erase(it);
}

void CacheData::UpdateTexture(engine::TexturePtr texture) {
  texture2D_ = std::move(texture);
  // A callback may return its handle (or take another) while this runs.
  const std::vector<TextureHandle*> handles = handles_;
  // Handles returned during the loop are skipped. One added during it is not in the copy, but
  // AddHandle has already given it the new texture.
  for (TextureHandle* handle : handles)
    if (std::find(handles_.begin(), handles_.end(), handle) != handles_.end() && handle->onTextureUpdate)
      handle->onTextureUpdate(texture2D_);
}

// Growing a deque at its end does not move its elements, so the pointers lent out stay valid.
PrefabPreviewCache::PrefabPreviewCache()
    : handlePool_([this] { return &handleStore_.emplace_back(); },
                  [](TextureHandle*& handle) {
                    handle->id = -1;
                    handle->definition = {};
                    handle->onTextureUpdate = nullptr;
                  }) {}

// Defined here because the unique_ptr needs the complete generator type to delete it.
PrefabPreviewCache::~PrefabPreviewCache() = default;

PrefabPreviewCache& PrefabPreviewCache::Instance() {
  if (PrefabPreviewCache* cache = instance_.get()) return *cache;
  engine::GameObject* object = engine::GameObject::Create("_PrefabPreviewCache");
  engine::Current().scenes().DontDestroyOnLoad(object);
  PrefabPreviewCache* cache = object->AddComponent<PrefabPreviewCache>();
  instance_ = cache;
  return *cache;
}

TextureHandle* PrefabPreviewCache::GetPreview(const PrefabPreviewDefinition& definition,
                                              TextureHandle::Callback onTextureUpdate) {
  if (!generator_) generator_ = std::make_unique<PrefabPreviewGenerator>();
  // Wraps to 0 after 2147483646, so the sum never overflows and no id in use equals the idle mark
  // -1.
  lastHandleId_ = (lastHandleId_ + 1) % 2147483647;
  TextureHandle* handle = handlePool_.Get();
  handle->id = lastHandleId_;
  handle->definition = definition;
  handle->onTextureUpdate = std::move(onTextureUpdate);
  AddToCache(handle);
  return handle;
}

void PrefabPreviewCache::AddToCache(TextureHandle* handle) {
  // A copy, because a callback run by AddHandle may return the handle and so clear its definition.
  const PrefabPreviewDefinition definition = handle->definition;
  auto it = cache_.find(definition.prefabPath);
  if (it == cache_.end()) {
    // The result is not needed: a new entry has no texture and is rendered in any case.
    cache_.emplace(definition.prefabPath, CacheData(definition)).first->second.AddHandle(handle);
    CreateNewTexture(definition);
    return;
  }
  if (it->second.AddHandle(handle)) CreateNewTexture(definition);
}

void PrefabPreviewCache::ReturnHandle(TextureHandle* handle) {
  // Pooled twice, a handle would be lent to two previews at once.
  if (!handle || handle->id == -1) return;
  if (auto it = cache_.find(handle->definition.prefabPath); it != cache_.end()) {
    it->second.RemoveHandle(handle);
    // Each time the last handle leaves, the countdown starts again from the full lifetime.
    if (!it->second.Used()) it->second.timeToDestroy = CacheData::kUnusedLifetime;
  }
  handlePool_.Pool(handle);
}

void PrefabPreviewCache::CreateNewTexture(const PrefabPreviewDefinition& definition) {
  bool waiting = false;
  for (PrefabPreviewDefinition& queued : operationQueue_) {
    if (queued.prefabPath != definition.prefabPath) continue;
    waiting = true;
    // Merges requests for one path: a waiting 64x64 raised to 128x128 keeps its place and is
    // rendered once. A render already running is no longer in this queue, so a larger request
    // waits for its own turn.
    if (!VectorExtensions::IsBiggerOrEqual(queued.size, definition.size)) queued.size = definition.size;
  }
  if (!waiting) operationQueue_.push_back(definition);
  DequeueNext();
}

void PrefabPreviewCache::DequeueNext() {
  if (activeOperation_ || operationQueue_.empty()) return;
  PrefabPreviewDefinition next = std::move(operationQueue_.front());
  operationQueue_.pop_front();
  StartRoutine(Render(std::move(next)));
}

engine::Routine PrefabPreviewCache::Render(PrefabPreviewDefinition op) {
  activeOperation_ = op;
  co_await engine::WaitForEndOfFrame{};
  engine::TexturePtr texture;
  std::string error;
  const bool rendered = generator_->RenderPreview(op.prefabPath, op.size.x, op.size.y, texture, error);
  // Searched only after the wait, as Update may have dropped the entry meanwhile; the new texture
  // is then discarded.
  auto it = cache_.find(op.prefabPath);
  if (!rendered) {
    engine::Log::Error("The preview of \"" + op.prefabPath + "\" at " + std::to_string(op.size.x) + "x" +
                       std::to_string(op.size.y) + " could not be rendered: " + error);
    if (it != cache_.end()) it->second.ForgetSize();
  } else if (it != cache_.end()) {
    it->second.UpdateTexture(std::move(texture));
  }
  // Cleared first, or DequeueNext would return at once and the queue would stall.
  activeOperation_.reset();
  DequeueNext();
}

void PrefabPreviewCache::Update() {
  const float delta = engine::Current().time().unscaledDeltaTime;
  removedCachedPreviewsBuffer_.clear();
  for (auto& [path, entry] : cache_) {
    if (entry.Used()) continue;
    entry.timeToDestroy -= delta;
    // Erasing here would invalidate the loop's iterator, so the paths are collected and erased
    // afterwards.
    if (entry.timeToDestroy <= 0) removedCachedPreviewsBuffer_.push_back(path);
  }
  for (const std::string& path : removedCachedPreviewsBuffer_) cache_.erase(path);
}

void PrefabPreviewCache::OnApplicationQuit() { engine::Current().Destroy(gameObject()); }
