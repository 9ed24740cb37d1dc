#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Object.h"

namespace engine {

class Engine;
class GameObject;

// A named set of root objects.
class Scene {
 public:
  ~Scene();
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  size_t rootCount() const { return roots_.size(); }
  GameObject* GetRoot(size_t index) const { return roots_.at(index).get(); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;
  Scene(std::string name, int handle);

  std::string name_;
  int handle_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load or unload. It completes during the
// engine's scene phase of a later frame; `completed` is called then.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // Defers activation of a loaded scene while false (progress stops at 0.9).
  bool allowSceneActivation = true;
  Delegate<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  bool done_ = false;
  float progress_ = 0;
};

// An object of a scene file that its scene leaves unbuilt until something
// asks for it (a popup before it first shows): a scene with many such
// objects starts in the time of what it shows.
class DeferredObject {
 public:
  using Builder = std::function<GameObject*(GameObject& parent, std::string& error)>;
  DeferredObject(GameObject& parent, std::string name, Builder build);

  const std::string& name() const { return name_; }
  // Null once the parent is destroyed.
  GameObject* parent() const;
  // Builds the object as the last child of its parent, once; null, with the
  // fault logged, when the parent is gone or the build fails.
  GameObject* Build();

 private:
  Ref<GameObject> parent_;
  std::string name_;
  Builder build_;
};

// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name. Builders are registered by name; the data-driven scene
// format plugs in as a fallback loader.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(const std::string& name, SceneBuilder builder);
  // Consulted for names without a registered builder; returns false when it
  // does not know the name either.
  void SetFallbackLoader(std::function<bool(const std::string& name, Scene&)> loader);
  // Asked before a single-mode load unloads the open scenes, so a scene that
  // cannot load (a missing or unreadable file) leaves them as they were.
  void SetFallbackCheck(std::function<bool(const std::string& name, std::string& error)> check);
  bool CanLoad(const std::string& name) const;

  Scene* active() const { return active_; }
  void SetActive(Scene* scene) { active_ = scene; }
  Scene* persistent() const { return persistent_; }
  Scene* GetByName(const std::string& name) const;
  Scene* CreateScene(const std::string& name);
  size_t sceneCount() const { return scenes_.size(); }
  Scene* GetSceneAt(size_t index) const { return scenes_.at(index).get(); }

  // Returns null (and logs why) for an unknown scene.
  Scene* Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadAsync(const std::string& name);
  void Unload(Scene* scene);

  // Moves a root object into the scene kept across scene changes.
  void DontDestroyOnLoad(GameObject* object);

  // Held until the code that owns the parent takes them.
  void Defer(DeferredObject object);
  // The deferred objects whose parent is `root` or below it, in file order.
  std::vector<DeferredObject> TakeDeferred(const GameObject& root);

  // Engine hooks.
  void ProcessPending();
  void DestroyAll();

 private:
  bool Loadable(const std::string& name, std::string& error) const;
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    bool unload;
    std::shared_ptr<AsyncOperation> op;
    int framesWaited = 0;
  };

  Scene* Build(const std::string& name);

  Engine& engine_;
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::function<bool(const std::string&, Scene&)> fallback_;
  std::function<bool(const std::string&, std::string&)> fallbackCheck_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<DeferredObject> deferred_;
  int nextHandle_ = 1;
};

}  // namespace engine
