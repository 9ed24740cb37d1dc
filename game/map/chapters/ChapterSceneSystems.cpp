/*
 * Builds and removes chapter scenes and ties their elements to tasks. A LoadChapterScene request
 * on an owner becomes an instantiated prefab plus one entity per enabled element, keyed by the
 * owner's unique id. When the owner is the loaded chapter, InitializeChapterSystem then matches
 * the configured tasks with those elements. Unloading uses the same id to find the elements again,
 * so the owner's id must not change while its scene stands.
 */
#include "game/map/chapters/ChapterSceneSystems.h"

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/indices/GameEntityIndices.h"
#include "framework/utils/Dbg.h"
#include "game/map/chapters/ChapterExtensions.h"
#include "game/map/chapters/ChapterSceneElementBehaviour.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/meta/AreaView.h"

LoadChapterSceneSystem::LoadChapterSceneSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::LoadChapterScene())), contexts_(contexts) {}

bool LoadChapterSceneSystem::Filter(GameEntity& entity) { return entity.hasLoadChapterScene(); }

void LoadChapterSceneSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& owner = *entities.front();
  // Copied, because the component holding the id is removed on the next line.
  const std::string chapterId = owner.loadChapterScene().id;
  // Removed before anything can fail, so a scene that cannot be built leaves no request behind.
  owner.RemoveLoadChapterScene();
  const ChapterConfigComponent* config = ChapterExtensions::ConfigOf(chapterId);
  engine::GameObject* scene = nullptr;
  // An unknown chapter, no running engine or a missing template each leave the scene null and end
  // in the error below. The owner then gets no ChapterScene, and the systems that wait for one do
  // not start.
  if (config != nullptr && engine::Engine::HasCurrent() &&
      engine::Engine::Current().resources().HasTemplate(config->scenePrefab))
    scene = engine::Engine::Current().resources().Instantiate(config->scenePrefab);
  if (scene == nullptr) {
    // The chapter stays without a scene: its tasks can still be paid for.
    Dbg::LogError("Chapter " + chapterId + " has no scene at \"" + (config ? config->scenePrefab : "") + "\"");
    return;
  }
  // A review brings its own position, which keeps it beside the loaded scene; an owner without one
  // gets the default vector.
  scene->SetLocalPosition(owner.hasPosition() ? owner.position().value : engine::Vec3{});
  if (scene->GetComponent<AreaView>() == nullptr) scene->AddComponent<AreaView>();
  // A chapter already carries its chapter id here, whereas a review entity arrives without any.
  // Its own id keeps the review's elements apart from those of the loaded chapter, even when both
  // show the same chapter.
  if (!owner.hasUniqueId()) ConfigManager::AddUniqueId(owner);
  const std::string sceneId = owner.uniqueId().id;
  owner.AddChapterScene(engine::Ref<engine::GameObject>(scene));

  GameContext& game = contexts_.game();
  for (ChapterSceneElementBehaviour* behaviour : scene->GetComponentsInChildren<ChapterSceneElementBehaviour>()) {
    // A disabled behaviour gets no entity, so a task naming it finds no element.
    if (!behaviour->enabled()) continue;
    GameEntity* element = game.CreateEntity();
    element->AddChapterSceneElement(sceneId, behaviour->ID(), behaviour->OrderInSceneAnimation());
    element->AddPosition(behaviour->gameObject()->position());
    // Comes last, when the element entity has its components, as it registers the listeners and
    // shows the locked pose.
    behaviour->Initialize(element);
  }
}

UnloadChapterSceneSystem::UnloadChapterSceneSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::UnloadChapterScene())), contexts_(contexts) {}

bool UnloadChapterSceneSystem::Filter(GameEntity& entity) { return entity.isUnloadChapterScene(); }

void UnloadChapterSceneSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& owner = *entities.front();
  // The owner goes even if it never got a scene.
  owner.isDestroyed(true);
  if (owner.hasChapterScene()) {
    if (engine::GameObject* scene = owner.chapterScene().view.get(); scene && engine::Engine::HasCurrent())
      engine::Engine::Current().Destroy(scene);
    owner.RemoveChapterScene();
  }
  // Elements are keyed by the owner's id, so an owner without one cannot have any.
  if (!owner.hasUniqueId()) return;
  // The list is complete before any element is marked, which keeps the marking off the index's
  // result.
  std::vector<GameEntity*> elements;
  for (GameEntity* element :
       ContextsExtensions::GetEntitiesWithChapterSceneElement(contexts_.game(), owner.uniqueId().id))
    elements.push_back(element);
  for (GameEntity* element : elements) element->isDestroyed(true);
}

// A review has a scene but not the Chapter flag, so it does not match and its elements keep the
// locked pose until their time comes.
InitializeChapterSystem::InitializeChapterSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Chapter(), GameMatcher::ChapterScene()))),
      contexts_(contexts) {}

bool InitializeChapterSystem::Filter(GameEntity& entity) {
  return entity.isChapter() && entity.hasChapterScene() && entity.hasUniqueId();
}

void InitializeChapterSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& chapter = *entities.front();
  // For the loaded chapter the unique id is the chapter id, and it serves both as the key to the
  // configuration and as the scene id of the elements.
  const std::string& chapterId = chapter.uniqueId().id;
  const ChapterConfigComponent* config = ChapterExtensions::ConfigOf(chapterId);
  if (config == nullptr) return;
  GameContext& game = contexts_.game();
  for (const auto& [taskId, data] : config->tasks) {
    GameEntity* task = ContextsExtensions::GetEntityWithUniqueId(game, taskId);
    // A configured task without an entity is passed over.
    if (task == nullptr) continue;
    for (const std::string& elementId : data.sceneElements) {
      GameEntity* element = ContextsExtensions::GetEntityWithChapterSceneElement(game, chapterId, elementId);
      if (element == nullptr) {
        Dbg::LogWarning("Task " + taskId + " names the element " + elementId + ", which the scene of " + chapterId +
                        " lacks");
        continue;
      }
      // False means no animation: the element goes straight to its restored pose, and no
      // completion is reported.
      if (task->isChapterTaskCompleted()) element->ReplaceChapterSceneElementCompleted(false);
      // Each element found overwrites the one before. For elements a and b the task ends at b; if
      // the scene lacks b it stays at a, and with neither its position is untouched.
      task->ReplacePosition(element->position().value);
    }
  }
}
