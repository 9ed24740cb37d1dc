/*
 * Carries chapter tasks from available to paid, and the chapter from its last task to the next
 * chapter. A CompleteChapterTask request is checked and paid, which sets ChapterTaskCompleted;
 * that flag opens dependent tasks, updates the progress and, when no task is left, completes the
 * chapter. State, payment and saving happen at once, while animations, dialogue and popups are
 * pushed to the default action queue and play later. Both queue and save service may be absent, in
 * which case only their part is left out.
 */
#include "game/map/chapters/ChapterTaskSystems.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/FlyingObjectActions.h"
#include "core/action_queue/InputBlockActions.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/RewardActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "core/world_ui/ContextUIModule.h"
#include "ecs/Contexts.h"
#include "ecs/indices/GameEntityIndices.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/map/chapters/ChapterLoadSystems.h"
#include "game/map/chapters/ChapterReviewSystems.h"
#include "game/map/chapters/DialoguePopupProperties.h"
#include "game/map/chapters/DialogueSO.h"
#include "game/world/level/LevelRecord.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

// Null entries are skipped. The same record passes through the functions in turn and is afterwards
// turned into the reward data for the popup.
void RunRewards(const std::vector<std::shared_ptr<AbstractVelkScriptFunction>>& rewards, FunctionData& record) {
  for (const auto& reward : rewards)
    if (reward) reward->Execute(&record);
}

void ReactivateContextUIs() {
  if (!UIManager::IsInitialized()) return;
  if (auto* module = UIManager::GetModule<ContextUIModule>())
    if (engine::GameObject* parent = module->Parent()) parent->SetActive(true);
}

}  // namespace

// Removal is watched as well, because the totals in the chapter's progress change when a task
// goes.
AvailableChapterTaskSystem::AvailableChapterTaskSystem(Contexts& contexts, ChapterServices services)
    : ReactiveSystem(
          contexts.game().CreateCollector({{GameMatcher::ChapterTask(), entities::GroupEvent::Added},
                                           {GameMatcher::ChapterTask(), entities::GroupEvent::Removed},
                                           {GameMatcher::ChapterTaskCompleted(), entities::GroupEvent::Added}})),
      contexts_(contexts),
      services_(services),
      tasks_(contexts.game().GetGroup(GameMatcher::ChapterTask())),
      completed_(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::ChapterTask(), GameMatcher::ChapterTaskCompleted()))) {}

// A task without requirements passes. An id with no entity counts as not completed, so it keeps
// the task closed.
bool AvailableChapterTaskSystem::RequirementsComplete(GameContext& game, const GameEntity& task) {
  for (const std::string& id : task.chapterTask().requiredChapterTaskIds) {
    GameEntity* required = ContextsExtensions::GetEntityWithUniqueId(game, id);
    if (required == nullptr || !required->isChapterTaskCompleted()) return false;
  }
  return true;
}

void AvailableChapterTaskSystem::Execute(std::span<GameEntity* const> entities) {
  GameContext& game = contexts_.game();
  bool opened = false;
  for (GameEntity* entity : entities) {
    // A removed task has nothing to open; it only causes the progress below to be counted again.
    if (!entity->hasChapterTask()) continue;
    // A completed task opens others, not itself. If C requires A and B, completing A leaves C
    // closed because B is still missing, and completing B then opens it.
    if (entity->isChapterTaskCompleted()) {
      std::vector<GameEntity*> dependants;
      for (GameEntity* dependant :
           ContextsExtensions::GetEntitiesWithChapterTaskRequirement(game, entity->uniqueId().id))
        dependants.push_back(dependant);
      for (GameEntity* dependant : dependants)
        if (!dependant->isChapterTaskCompleted() && !dependant->isChapterTaskAvailable() &&
            RequirementsComplete(game, *dependant)) {
          dependant->isChapterTaskAvailable(true);
          opened = true;
        }
      continue;
    }
    // Does not set opened, so a task that becomes available by its own check causes no save.
    if (RequirementsComplete(game, *entity)) entity->isChapterTaskAvailable(true);
  }
  // Counted from the groups, not added up step by step: three completed tasks out of five give 3
  // and 5.
  if (GameEntity* chapter = game.chapterEntity())
    chapter->ReplaceChapterProgression(static_cast<int32_t>(completed_.count()), static_cast<int32_t>(tasks_.count()));
  if (opened && services_.save != nullptr) services_.save->SaveChapter(true);
}

CompleteChapterTaskSystem::CompleteChapterTaskSystem(Contexts& contexts, ChapterServices services)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::CompleteChapterTask())),
      contexts_(contexts),
      services_(services) {}

void CompleteChapterTaskSystem::Execute(std::span<GameEntity* const> entities) {
  MetaContext& meta = contexts_.meta();
  for (GameEntity* task : entities) {
    if (!task->hasCompleteChapterTask()) continue;
    const ChapterTaskComponent& data = task->chapterTask();
    if (task->hasChapterTask() && task->isChapterTaskAvailable() &&
        CurrencyExtensions::CanAfford(meta, data.unlockCurrency, data.unlockCost))
      Complete(*task);
    // The request is used up whether or not it was paid, so one the player could not afford is not
    // tried again later. A second request for a paid task fails too, since Complete has taken its
    // availability away.
    task->RemoveCompleteChapterTask();
  }
}

void CompleteChapterTaskSystem::Complete(GameEntity& task) {
  MetaContext& meta = contexts_.meta();
  GameContext& game = contexts_.game();
  // Copies, not references, so the values used further down do not depend on what the flags and
  // reward functions below do to the task.
  const ChapterTaskComponent data = task.chapterTask();
  const std::string taskId = task.uniqueId().id;
  const engine::Vec2 target = task.completeChapterTask().targetViewportPosition;
  GameEntity* chapter = game.chapterEntity();
  const std::string chapterId = chapter && chapter->hasUniqueId() ? chapter->uniqueId().id : std::string();

  // AvailableChapterTaskSystem and ChapterProgressionSystem both react to this flag.
  task.isChapterTaskCompleted(true);
  CurrencyExtensions::SpendCurrency(meta, data.unlockCurrency, data.unlockCost,
                                    CurrencyEventData{"task_complete", taskId});
  task.isChapterTaskAvailable(false);
  FunctionData record;
  record.source = "task_completed";
  RunRewards(data.rewardFunctions, record);

  // Only the presentation depends on the queue. Without it the task is still paid, rewarded,
  // reported and saved.
  if (services_.queues != nullptr) {
    ActionQueue& queue = services_.queues->DefaultQueue();
    // Input stays blocked until the matching unblock below, which covers the cost flying to the
    // task, the hiding of the meta screen and the element's animation. An action that must not be
    // interrupted belongs between the two.
    queue.Push(std::make_unique<BlockInputAction>());
    queue.Push(
        std::make_unique<AnimateChapterTaskCostFlyingObjectsAction>(data.unlockCurrency, data.unlockCost, target));
    queue.Push(std::make_unique<SetBasePanelsAction>("PanelBases/Empty", false));
    queue.Push(std::make_unique<CallbackAction>([] {
      ChapterExtensions::HideMetaScreen(true);
      return true;
    }));
    queue.Push(std::make_unique<WaitForSecondsAction>(0.5f));
    queue.Push(std::make_unique<AnimateChapterSceneElementAction>(chapterId, data.sceneElements));
    queue.Push(std::make_unique<UnblockInputAction>());
    if (DialogueSO* dialogue = data.completeDialogue.get()) {
      // The callback holds its own reference to the asset, because the popup opens long after this
      // method has returned.
      engine::Ref<DialogueSO> asset(dialogue);
      queue.Push(std::make_unique<ShowPopupAction>(
          UIViews::Popup::Dialogue,
          std::function<void(DialoguePopupProperties&)>(
              [asset](DialoguePopupProperties& properties) { properties.dialogueAsset = asset; }),
          false, false));
    }
    // Taken now and captured by value: the record is a local and will be gone when the callback
    // runs.
    RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
    ActionQueue* queuePtr = &queue;
    // Mutable, so the captured rewards can be moved out; the callback is therefore good for a
    // single run. The popup is pushed only at that moment and so joins the queue behind the panels
    // action pushed below.
    queue.Push(std::make_unique<CallbackAction>([queuePtr, rewards]() mutable {
      ChapterExtensions::ShowMetaScreen(true);
      queuePtr->Push(std::make_unique<RewardsWithPopupAction>(std::move(rewards), "default"));
      ReactivateContextUIs();
      return true;
    }));
    queue.Push(std::make_unique<SetBasePanelsAction>("PanelBases/Chapter", true));
  }
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendTaskCompletedEvent(chapterId, taskId);
  // Paid is paid: the record follows each task, not only the periodic save.
  if (services_.save != nullptr) services_.save->SaveChapter(true);
}

ChapterProgressionSystem::ChapterProgressionSystem(Contexts& contexts, ChapterServices services)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::ChapterTaskCompleted())),
      contexts_(contexts),
      services_(services),
      tasks_(contexts.game().GetGroup(GameMatcher::ChapterTask())),
      completed_(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::ChapterTask(), GameMatcher::ChapterTaskCompleted()))) {}

// Looks at the chapter, not at the task that triggered it: without a loaded chapter, or once it is
// completed, further completions are ignored.
bool ChapterProgressionSystem::Filter(GameEntity&) {
  GameEntity* chapter = contexts_.game().chapterEntity();
  return chapter != nullptr && !chapter->isChapterCompleted();
}

void ChapterProgressionSystem::Execute(std::span<GameEntity* const>) {
  GameEntity* chapter = contexts_.game().chapterEntity();
  // With four of five tasks completed the counts differ and nothing happens; the fifth makes them
  // equal.
  if (chapter == nullptr || chapter->isChapterCompleted() || tasks_.count() != completed_.count()) return;
  const std::string chapterId = chapter->uniqueId().id;
  // Set before the rewards and the queue, so the sequence below is started once per chapter.
  chapter->isChapterCompleted(true);

  MetaContext& meta = contexts_.meta();
  // The component is created with the first completed chapter. Later ids are added to a copy that
  // then replaces it, and an id already listed is not added twice.
  if (!meta.hasCompletedChapters()) {
    meta.SetCompletedChapters({chapterId});
  } else {
    std::vector<std::string> ids = meta.completedChapters().ids;
    if (std::find(ids.begin(), ids.end(), chapterId) == ids.end()) {
      ids.push_back(chapterId);
      meta.ReplaceCompletedChapters(std::move(ids));
    }
  }

  const ChapterConfigComponent* config = ChapterExtensions::ConfigOf(chapterId);
  FunctionData record;
  record.source = "area_completed";
  // A chapter without configuration gives no rewards, yet it still counts as completed and is
  // saved.
  if (config != nullptr) RunRewards(config->rewardFunctions, record);
  // Saved before the queue is looked at, so the completion is kept even when there is nothing to
  // show it with.
  if (services_.save != nullptr) services_.save->SaveChapter(true);
  if (services_.queues == nullptr) return;

  // CompleteChapterTaskSystem runs earlier in the pass, so the last task's own actions are already
  // queued and play before these.
  ActionQueue& queue = services_.queues->DefaultQueue();
  queue.Push(std::make_unique<BlockInputAction>());
  // The three waits add up to 1.8 seconds of blocked input before the completion effect.
  queue.Push(std::make_unique<WaitForSecondsAction>(0.4f));
  queue.Push(std::make_unique<WaitForSecondsAction>(1.0f));
  queue.Push(std::make_unique<WaitForSecondsAction>(0.4f));
  queue.Push(std::make_unique<UnblockInputAction>());
  queue.Push(std::make_unique<CallbackAction>([] {
    ChapterExtensions::PlayChapterCompleteEffect();
    return true;
  }));
  queue.Push(std::make_unique<RewardsWithPopupAction>(RewardHelper::GetRewardData(&record), "default"));
  // Waits until the review is closed, so the step to the next chapter does not begin under it.
  queue.Push(std::make_unique<ChapterReviewAction>(chapterId));
  // An empty next id marks the last chapter, which ends with the coming soon action instead of a
  // load.
  if (config == nullptr || config->nextChapterId.empty()) {
    queue.Push(ChapterExtensions::ComingSoonAction());
  } else {
    queue.Push(std::make_unique<LoadNextChapterAction>());
  }
}

// Two collectors on one group record the tasks that became available and those that ceased to be,
// as the widgets are added and removed under different conditions.
ChapterTaskAvailableContextUISystem::ChapterTaskAvailableContextUISystem(Contexts& contexts)
    : available_(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::ChapterTask(), GameMatcher::ChapterTaskAvailable()))),
      animating_(contexts.game().GetGroup(GameMatcher::ChapterSceneElementAnimating())),
      entered_(std::make_unique<entities::Collector>(available_, entities::GroupEvent::Added)),
      left_(std::make_unique<entities::Collector>(available_, entities::GroupEvent::Removed)) {
  SetIdleWhenEmpty({entered_.get(), left_.get()});
}

void ChapterTaskAvailableContextUISystem::Initialize() {
  entered_->Activate();
  left_->Activate();
}

void ChapterTaskAvailableContextUISystem::Execute() {
  // Removal does not wait for animations, so a paid task loses its widget at once. The entities
  // are copied out before the clear empties the set, and availability is tested again because a
  // task may have come back since.
  if (left_->count() > 0) {
    std::vector<GameEntity*> left;
    for (GameEntity* entity : left_->GetCollectedEntities<GameEntity>()) left.push_back(entity);
    left_->ClearCollectedEntities();
    for (GameEntity* entity : left)
      if (!entity->isChapterTaskAvailable() && ContextUIExtensions::HasContextUI(*entity, kContextUI))
        ContextUIExtensions::RemoveContextUI(*entity, kContextUI);
  }
  // While any element is animating, the collector is left uncleared, so the new tasks stay pending
  // and their widgets appear on the first pass after the animation ends.
  if (entered_->count() == 0 || animating_.count() > 0) return;
  std::vector<GameEntity*> available;
  // Goes through the tasks available now, not those collected. One that left during the wait gets
  // no widget, and the test keeps a task from getting a second one.
  for (GameEntity* task : available_.GetEntities(available))
    if (!ContextUIExtensions::HasContextUI(*task, kContextUI)) ContextUIExtensions::AddContextUI(*task, kContextUI);
  entered_->ClearCollectedEntities();
}

void ChapterTaskAvailableContextUISystem::TearDown() {
  entered_->Deactivate();
  left_->Deactivate();
}
