/*
 * Turns load, unload and unlock components into chapter and task entities. Loading builds the
 * tasks from the configuration and the stored record, and the request entity itself becomes the
 * chapter. Unlocking marks the loaded chapter for unloading and places a new request for its
 * successor, which succeeds only if the unload is handled first. LoadNextChapterAction starts that
 * handover from an action queue and stays active until the flying chapter title is gone.
 */
#include "game/map/chapters/ChapterLoadSystems.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/map/chapters/DialogueSO.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/entities/Group.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/flying/TextFlyingObjectData.h"
#include "ui/system/UIManager.h"

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An empty path is normal and stays silent. A dialogue that fails to load only logs a warning: the
// task gets a null dialogue and the chapter still loads.
engine::Ref<DialogueSO> DialogueAt(const std::string& path, const std::string& taskId) {
  if (path.empty()) return nullptr;
  std::string error;
  DialogueSO* dialogue = DialogueSO::Load(path, error);
  if (dialogue == nullptr) Dbg::LogWarning("Task " + taskId + " has no dialogue: " + error);
  return dialogue;
}

// Refused requests go with the frame, so the unique request can come again.
void Refuse(GameEntity& request, const std::string& why) {
  // The id is logged first, because removing LoadChapter drops the component that holds it.
  Dbg::LogError("Chapter " + request.loadChapter().id + " is not loaded: " + why);
  request.RemoveLoadChapter();
  request.isDestroyed(true);
}

}  // namespace

UnloadChapterSystem::UnloadChapterSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::UnloadChapter())),
      tasks_(contexts.game().GetGroup(GameMatcher::ChapterTask())) {}

bool UnloadChapterSystem::Filter(GameEntity& entity) { return entity.isUnloadChapter(); }

void UnloadChapterSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& chapter = *entities.front();
  chapter.isUnloadChapterScene(true);
  // Destruction is only flagged below, so the unique chapter mark is cleared here at once.
  // LoadChapterSystem refuses new requests for as long as it is set.
  chapter.isChapter(false);
  std::vector<GameEntity*> tasks;
  // Works on a copy of the group, so flagging tasks cannot disturb the iteration. Every task
  // entity is taken, which relies on only one chapter being loaded at a time.
  for (GameEntity* task : tasks_.GetEntities(tasks)) task->isDestroyed(true);
  chapter.isDestroyed(true);
}

LoadChapterSystem::LoadChapterSystem(Contexts& contexts, ChapterServices services)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::LoadChapter())),
      contexts_(contexts),
      services_(services) {}

bool LoadChapterSystem::Filter(GameEntity& entity) { return entity.hasLoadChapter(); }

void LoadChapterSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& request = *entities.front();
  // Copied because the component is removed below while the id is still needed for the completed
  // chapters list.
  const std::string id = request.loadChapter().id;
  // A fault anywhere in the chain refuses every load, even of a chapter the fault does not touch.
  if (const std::string fault = ChapterExtensions::CheckChain(); !fault.empty()) return Refuse(request, fault);
  const ChapterConfigComponent* config = ChapterExtensions::ConfigOf(id);
  if (config == nullptr) return Refuse(request, "no chapter has that id");
  GameContext& game = contexts_.game();
  if (game.isChapter()) return Refuse(request, "another chapter is loaded");

  const std::optional<RenovationSaveData> record = ChapterExtensions::LoadRecord(services_.save, id);
  for (const auto& [taskId, data] : config->tasks) {
    GameEntity* task = game.CreateEntity();
    task->AddUniqueId(taskId);
    task->AddChapterTask(data.name, data.completeCostCurrency, data.completeCost, data.requiredTaskIds,
                         data.rewardFunctions, data.sceneElements, DialogueAt(data.dialogue, taskId));
    // If the record has t1 unlocked and t2 unlockable, t1 becomes completed, t2 available, and a
    // configured t3 neither. Recorded ids that are no longer in the configuration are ignored.
    // Without a record, neither flag is set here.
    if (record) {
      task->isChapterTaskCompleted(Contains(record->unlockeds, taskId));
      task->isChapterTaskAvailable(Contains(record->unlockables, taskId));
    }
  }

  // From here the request entity is the chapter, so unlike a refused request it is not destroyed.
  // Removing LoadChapter frees the unique request for the next chapter.
  request.AddConfigId(id);
  request.AddUniqueId(id);
  request.isChapter(true);
  request.AddLoadChapterScene(id);
  request.RemoveLoadChapter();
  // Has to be set before the completed list is built, since that list includes this chapter only
  // if the flag is up.
  if (record) request.isChapterCompleted(record->isCompleted);

  MetaContext& meta = contexts_.meta();
  // Built only while the list does not exist; later loads leave it as it is. Loading an unfinished
  // C after A and B stores and logs B,A.
  if (!meta.hasCompletedChapters()) {
    std::vector<std::string> ids = ChapterExtensions::CompletedChain(id, request.isChapterCompleted());
    std::string joined;
    for (const std::string& each : ids) joined += (joined.empty() ? "" : ",") + each;
    Dbg::Log("Creating completed chapters list " + joined);
    meta.SetCompletedChapters(std::move(ids));
  }
}

UnlockNextChapterSystem::UnlockNextChapterSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::UnlockNextChapter())), contexts_(contexts) {}

bool UnlockNextChapterSystem::Filter(GameEntity& entity) { return entity.isUnlockNextChapter(); }

void UnlockNextChapterSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& entity = *entities.front();
  if (!entity.hasConfigId()) return;
  const ChapterConfigComponent* config = ChapterExtensions::ConfigOf(entity.configId().id);
  if (config == nullptr || config->nextChapterId.empty()) return;
  GameContext& game = contexts_.game();
  // LoadChapter is unique, so a second request cannot be added beside a pending one. Returning
  // before the unload mark also keeps the current chapter in place.
  if (game.hasLoadChapter()) {
    Dbg::LogWarning("Chapter " + config->nextChapterId + " is not requested: " + game.loadChapter().id +
                    " is being loaded");
    return;
  }
  // Both the unload mark and the new request are set in this call. UnloadChapterSystem must run
  // before LoadChapterSystem, or the request is refused because a chapter is still loaded.
  if (GameEntity* loaded = game.chapterEntity()) loaded->isUnloadChapter(true);
  game.CreateEntity()->AddLoadChapter(config->nextChapterId);
}

void LoadNextChapterAction::Start() {
  ChapterExtensions::HideMetaScreen(false);
  GameContext& game = Contexts::sharedInstance().game();
  // Read before the unlock flag goes up, while the loaded chapter is still the one whose successor
  // is wanted.
  const std::string nextId = ChapterExtensions::NextChapterId(game);
  if (GameEntity* chapter = game.chapterEntity(); chapter != nullptr && chapter->isChapterCompleted()) {
    chapter->isUnlockNextChapter(true);
    ChapterExtensions::PlayChapterUnlockEffect();
  }
  ConfigEntity* next = nullptr;
  FlyingObjectModule* flying = UIManager::IsInitialized() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  // With no flying module, no next chapter or no configuration for it, there is no title to wait
  // for, so the action completes at once.
  if (flying == nullptr || nextId.empty() || !ConfigManager::TryGetConfig(nextId, next)) {
    CompleteAction();
    return;
  }
  // The data is shared with the flying object module, and Update watches its isDestroyed flag to
  // learn when the title has gone.
  text_ = std::make_shared<TextFlyingObjectData>();
  text_->assetPath = kFlyingText;
  text_->startViewportPosition = engine::Vec3{0.5f, 0.5f, 0.5f};
  text_->text = InfoExtensions::GetInfoName(*next);
  flying->CreateFlyingObject(text_, false);
}

void LoadNextChapterAction::Update() {
  // The IsCompleted check keeps the action from completing twice after Start has already ended it.
  // A null text also completes it, so it cannot wait forever.
  if (!IsCompleted() && (!text_ || text_->isDestroyed)) CompleteAction();
}

// Brings back the meta screen that Start hid.
void LoadNextChapterAction::End() { ChapterExtensions::ShowMetaScreen(true); }
