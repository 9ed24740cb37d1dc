#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"

namespace engine {
class AsyncOperation;
}

// The restart in place after the local database was replaced: the running
// game goes, the start-up scene is loaded anew over a holding scene, and the
// whole start-up runs again on the replaced data. `done` is queued on the
// main thread once that start-up has completed.
namespace FirebaseReloadHelper {

using Completion = std::function<void()>;

void StartReloadGame(const Completion& done);
// Every view object forgets its entity, before the contexts are reset.
void UnlinkEntityLinks();

}  // namespace FirebaseReloadHelper

// The chain of scene steps. It lives on an object of its own, kept across
// scene changes, since unloading "Init" destroys the services that started
// it; it destroys itself once the completion is queued.
class ReloadChain final : public engine::Behaviour {
 public:
  static constexpr const char* LogColor = "00FFFF";

  void Begin(FirebaseReloadHelper::Completion done);

 private:
  void OnDestroy() override;
  void LoadSceneReload();
  void UnloadSceneInit();
  void UnloadSceneUI();
  void LoadSceneInit();
  void UnloadSceneReload();
  void SubscribeOnceForInitializationCompleted();
  void OnInitializationCompleted();
  // False, with the error line, when the engine gave no operation.
  bool Then(const std::shared_ptr<engine::AsyncOperation>& operation, const char* nullLine,
            void (ReloadChain::*next)());
  void Info(const std::string& line) const;

  FirebaseReloadHelper::Completion done_;
};
