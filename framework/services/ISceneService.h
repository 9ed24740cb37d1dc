#pragma once

#include <functional>
#include <string>

#include "framework/services/IService.h"

// Loads and unloads scenes by name, always additively and asynchronously.
class ISceneService : public virtual IService {
 public:
  using Completed = std::function<void()>;
  using Progression = std::function<void(float)>;

  // Returns at once. Progress (0 to 1) is reported every frame until the
  // scene has loaded, then its entity behaviours are bound and `onLoaded`
  // runs. Either callback may be empty. A scene the engine cannot load
  // (it logs why) never calls `onLoaded`; the same holds for unloading a
  // scene that is not loaded.
  virtual void LoadScene(const std::string& sceneName, Completed onLoaded = {}, Progression progression = {}) = 0;
  virtual void UnloadScene(const std::string& sceneName, Completed onUnloaded = {}, Progression progression = {}) = 0;
};
