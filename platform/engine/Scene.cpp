/*
 * Keeps the list of open scenes and loads or unloads them, at once or from a queue. A load passes
 * Loadable, then Build makes an empty scene active and lets a registered builder or the fallback
 * loader fill it. Async requests only queue up; ProcessPending later sends them through the same
 * Load and Unload. Unloading destroys a scene's roots through the engine before the scene leaves
 * the list. Deferred objects wait in a separate list until TakeDeferred hands them over by parent.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

// Defined here, where GameObject is a complete type, as the owning pointers in roots_ need to
// delete it.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

DeferredObject::DeferredObject(GameObject& parent, std::string name, Builder build)
    : parent_(&parent), name_(std::move(name)), build_(std::move(build)) {}

GameObject* DeferredObject::parent() const { return parent_.get(); }

GameObject* DeferredObject::Build() {
  if (!build_) return nullptr;
  // The builder is taken out before it runs, so a repeated or nested call gets null, and a failed
  // build is not tried again.
  const Builder build = std::move(build_);
  build_ = nullptr;
  GameObject* parent = parent_.get();
  if (!parent) {
    Log::Error("\"" + name_ + "\" couldn't be built: its parent is gone");
    return nullptr;
  }
  std::string error;
  GameObject* made = build(*parent, error);
  if (!made) Log::Error(error);
  return made;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // Created first, so it sits at index 0 and DestroyAll, which counts down, reaches it last.
  persistent_ = CreateScene("DontDestroyOnLoad");
  active_ = CreateScene("Untitled");
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void SceneManager::SetFallbackLoader(std::function<bool(const std::string&, Scene&)> loader) {
  fallback_ = std::move(loader);
}

void SceneManager::SetFallbackCheck(std::function<bool(const std::string&, std::string&)> check) {
  fallbackCheck_ = std::move(check);
}

bool SceneManager::CanLoad(const std::string& name) const {
  std::string error;
  return Loadable(name, error);
}

// Fills the error only when it returns false. With a fallback loader but no check, every name
// passes here and a failure shows up only in Build.
bool SceneManager::Loadable(const std::string& name, std::string& error) const {
  if (builders_.contains(name)) return true;
  if (!fallback_) {
    error = "no scene of that name is registered";
    return false;
  }
  return !fallbackCheck_ || fallbackCheck_(name, error);
}

Scene* SceneManager::GetByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name && s->loaded_) return s.get();
  return nullptr;
}

Scene* SceneManager::CreateScene(const std::string& name) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(name, nextHandle_++)));
  return scenes_.back().get();
}

Scene* SceneManager::Build(const std::string& name) {
  auto builder = builders_.find(name);
  if (builder == builders_.end() && !fallback_) {
    Log::Error("Scene \"" + name + "\" couldn't be loaded: no scene of that name is registered");
    return nullptr;
  }
  Scene* previous = active_;
  Scene* scene = CreateScene(name);
  // Objects the builder creates land in the new scene.
  active_ = scene;
  bool ok = true;
  if (builder != builders_.end())
    builder->second(*scene);
  else
    ok = fallback_(name, *scene);
  if (!ok) {
    Log::Error("Scene \"" + name + "\" couldn't be loaded");
    // Restored before Unload, which would otherwise find the failed scene active and pick a
    // replacement itself.
    active_ = previous;
    Unload(scene);
    return nullptr;
  }
  return scene;
}

Scene* SceneManager::Load(const std::string& name, LoadSceneMode mode) {
  if (std::string error; !Loadable(name, error)) {
    Log::Error("Scene \"" + name + "\" couldn't be loaded: " + error);
    return nullptr;
  }
  Scene* previous = active_;
  if (mode == LoadSceneMode::Single) {
    // Gathered first because Unload erases from scenes_, which would invalidate the loop's
    // iterator.
    std::vector<Scene*> old;
    for (auto& s : scenes_)
      if (s.get() != persistent_ && s->loaded_) old.push_back(s.get());
    for (Scene* s : old) Unload(s);
    previous = nullptr;
  }
  Scene* scene = Build(name);
  // Build leaves the new scene active; an additive load hands that role back to the earlier one.
  if (mode == LoadSceneMode::Additive && previous) active_ = previous;
  if (!active_ || !active_->loaded_) active_ = scene ? scene : CreateScene("Untitled");
  return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name, LoadSceneMode mode) {
  if (std::string error; !Loadable(name, error)) {
    Log::Error("Scene \"" + name + "\" couldn't be loaded: " + error);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back(Pending{name, mode, false, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(const std::string& name) {
  if (!GetByName(name)) {
    Log::Error("Scene \"" + name + "\" cannot be unloaded: it is not loaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back(Pending{name, LoadSceneMode::Additive, true, op});
  return op;
}

void SceneManager::Unload(Scene* scene) {
  if (!scene || scene == persistent_) return;
  // Roots destroy their own subtrees; hooks may add roots, so drain.
  while (!scene->roots_.empty()) engine_.DestroyImmediate(scene->roots_.back().get());
  scene->loaded_ = false;
  if (active_ == scene) {
    active_ = nullptr;
    // The last match wins, so the newest loaded scene takes over: with A, B and C open, unloading
    // an active C activates B.
    for (auto& s : scenes_)
      if (s->loaded_ && s.get() != persistent_) active_ = s.get();
  }
  std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  if (!active_) active_ = CreateScene("Untitled");
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves: passing a child takes its root along.
  GameObject* root = object->root();
  if (root->scene_ == persistent_) return;
  root->AdoptInto(root->Detach(), nullptr, persistent_);
}

void SceneManager::Defer(DeferredObject object) {
  // Those of unloaded scenes go as others come.
  std::erase_if(deferred_, [](const DeferredObject& d) { return d.parent() == nullptr; });
  deferred_.push_back(std::move(object));
}

std::vector<DeferredObject> SceneManager::TakeDeferred(const GameObject& root) {
  std::vector<DeferredObject> taken;
  std::vector<DeferredObject> kept;
  for (DeferredObject& d : deferred_) {
    const GameObject* parent = d.parent();
    if (!parent) continue;
    bool below = false;
    // The walk starts at the parent itself, so an object directly under the root counts too.
    for (const GameObject* at = parent; at && !below; at = at->parent()) below = at == &root;
    (below ? taken : kept).push_back(std::move(d));
  }
  deferred_ = std::move(kept);
  return taken;
}

void SceneManager::ProcessPending() {
  if (pending_.empty()) return;
  // Moved out first, so requests queued by builders or callbacks during this pass wait for the
  // next call.
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& p : batch) {
    AsyncOperation& op = *p.op;
    if (!p.unload && !op.allowSceneActivation) {
      op.progress_ = 0.9f;
      // A held load does not block those behind it: with A held and B after it, B loads now while
      // A stays at 0.9 and is looked at again next call.
      pending_.push_back(std::move(p));
      continue;
    }
    if (p.unload)
      Unload(GetByName(p.name));
    else
      Load(p.name, p.mode);
    op.progress_ = 1;
    // Set whatever Load returned, so done means the request was handled, not that a scene opened.
    op.done_ = true;
    if (op.completed) op.completed(op);
  }
}

void SceneManager::DestroyAll() {
  // Newest scenes first, so the objects kept across scene changes go last.
  for (size_t i = scenes_.size(); i-- > 0;) {
    Scene* s = scenes_[i].get();
    while (!s->roots_.empty()) engine_.DestroyImmediate(s->roots_.back().get());
  }
}

}  // namespace engine
