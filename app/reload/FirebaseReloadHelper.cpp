/*
 * Restarts the running game in place through a chain of scene operations in which the end of one
 * starts the next. Saving is switched off and the old game object destroyed, then a separate
 * object steps through: load "Reload", unload "Init" and "UI", reset the shared state, load
 * "Init", unload "Reload". The last step waits for the start-up event, queues the caller's
 * completion and destroys the object.
 */
#include "app/reload/FirebaseReloadHelper.h"

#include <memory>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/StartupEvents.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/offline/OfflineTimeExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/EntityLink.h"
#include "save/SaveService.h"

namespace FirebaseReloadHelper {

void StartReloadGame(const Completion& done) {
  engine::Engine& engine = engine::Engine::Current();
  OfflineTimeExtensions::ClearLastDate();
  // Nothing half-restored is written from here on: the services' final save
  // finds saving off.
  if (GameServices::IsInitialized()) GameServices::Save()->DisableSaving();
  // Comes after saving is disabled, as the order matters; a missing "_Game" is simply skipped.
  if (engine::GameObject* game = engine.Find("_Game")) engine.Destroy(game);
  engine::GameObject* holder = engine::GameObject::Create("_Reload");
  // Must precede the first scene step, since the holder has to outlive the unloading of "Init".
  engine.scenes().DontDestroyOnLoad(holder);
  holder->AddComponent<ReloadChain>()->Begin(done);
}

void UnlinkEntityLinks() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  std::vector<physics::EntityLink*> links;
  for (size_t s = 0; s < scenes.sceneCount(); ++s) {
    const engine::Scene* scene = scenes.GetSceneAt(s);
    for (size_t r = 0; r < scene->rootCount(); ++r) scene->GetRoot(r)->GetComponentsInChildren(links, true);
  }
  // Unlinking waits until the walk over all scenes and roots is finished, so it cannot disturb the
  // walk.
  for (physics::EntityLink* link : links) link->Unlink();
}

}  // namespace FirebaseReloadHelper

void ReloadChain::Info(const std::string& line) const { Dbg::Log(line, LogColor); }

// Covers destruction between subscribing and the event; after a normal finish the handler is
// already gone.
void ReloadChain::OnDestroy() {
  StartupEvents::InitializationCompleted.Unsubscribe(Event<>::Handler(this, &ReloadChain::OnInitializationCompleted));
}

void ReloadChain::Begin(FirebaseReloadHelper::Completion done) {
  done_ = std::move(done);
  LoadSceneReload();
}

// Hooks the next step to the operation's end. The steps ignore the result: without an operation no
// callback is attached, so the chain ends there and the completion is never queued.
bool ReloadChain::Then(const std::shared_ptr<engine::AsyncOperation>& operation, const char* nullLine,
                       void (ReloadChain::*next)()) {
  if (!operation) {
    // Saving stays off: the game stops here rather than write a half-restored state.
    Dbg::LogError(nullLine);
    return false;
  }
  operation->completed = engine::Delegate<void(engine::AsyncOperation&)>::From(
      [this, next](engine::AsyncOperation&) { (this->*next)(); }, this);
  return true;
}

void ReloadChain::LoadSceneReload() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  Then(scenes.LoadAsync("Reload", engine::LoadSceneMode::Additive), "Reload Scene Load Handle is null",
       &ReloadChain::UnloadSceneInit);
}

// Each step is named for what it starts, so its first log line reports the end of the step before.
void ReloadChain::UnloadSceneInit() {
  Info("Reload Scene Loaded");
  // Has to run while "Init" and "UI" are still loaded, because their objects are found through the
  // scene list.
  FirebaseReloadHelper::UnlinkEntityLinks();
  Then(engine::Engine::Current().scenes().UnloadAsync("Init"), "Init Scene Unload Handle is null",
       &ReloadChain::UnloadSceneUI);
}

void ReloadChain::UnloadSceneUI() {
  Info("Init Scene UnLoaded");
  Then(engine::Engine::Current().scenes().UnloadAsync("UI"), "UI Scene Unload Handle is null",
       &ReloadChain::LoadSceneInit);
}

void ReloadChain::LoadSceneInit() {
  Info("UI Scene UnLoaded");
  // Both resets sit between the old scenes' unloading and the new "Init", so neither side sees
  // them halfway.
  Contexts::sharedInstance().Reset();
  SceneObjectPool::Instance().Reset();
  Then(engine::Engine::Current().scenes().LoadAsync("Init", engine::LoadSceneMode::Additive),
       "Init Scene Load Handle is null", &ReloadChain::UnloadSceneReload);
}

void ReloadChain::UnloadSceneReload() {
  Info("Init Scene Loaded");
  Then(engine::Engine::Current().scenes().UnloadAsync("Reload"), "Reload Scene Unload Handle is null",
       &ReloadChain::SubscribeOnceForInitializationCompleted);
}

void ReloadChain::SubscribeOnceForInitializationCompleted() {
  Info("Reload Scene UnLoaded");
  Info("Load complete");
  Info("Subscribing to Init.InitializationCompleted");
  StartupEvents::InitializationCompleted.Subscribe(Event<>::Handler(this, &ReloadChain::OnInitializationCompleted));
}

void ReloadChain::OnInitializationCompleted() {
  FirebaseReloadHelper::Completion done = std::move(done_);
  // The callback is moved into the dispatcher's queue, so it no longer depends on this object,
  // destroyed below.
  if (done) AppServices::ThreadDispatcher()->Enqueue(std::move(done));
  Info("Unsubscribing from Init.InitializationCompleted");
  StartupEvents::InitializationCompleted.Unsubscribe(Event<>::Handler(this, &ReloadChain::OnInitializationCompleted));
  engine::Engine::Current().Destroy(gameObject());
}
