#pragma once

#include "framework/services/AbstractService.h"
#include "framework/services/ISceneService.h"

class GameContext;
class IMonoService;

// Scene loading. Each load or unload runs in its own routine on the
// engine-loop bridge; nothing cancels it.
class SceneService final : public AbstractService, public ISceneService {
 public:
  SceneService() = default;

  // Takes the game context and the engine-loop bridge.
  void OnInit() override;
  void OnDestroy() override;

  void LoadScene(const std::string& sceneName, Completed onLoaded = {}, Progression progression = {}) override;
  void UnloadScene(const std::string& sceneName, Completed onUnloaded = {}, Progression progression = {}) override;

 private:
  GameContext* gameContext = nullptr;
  IMonoService* monoService = nullptr;
};
