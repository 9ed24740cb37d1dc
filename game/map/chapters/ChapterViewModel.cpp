/*
 * Keeps a chapter card's bound properties in step with the game and meta contexts. Initialize
 * fixes which chapter the card shows and registers listeners for chapter, completion, progression
 * and star changes; their callbacks rerun the matching Update methods, which recompute fields and
 * raise the property changes. A card marked as current follows whichever chapter is loaded, while
 * other cards keep their id. The commands mostly act by creating or flagging game entities for
 * other code to pick up. Destroy undoes the registrations and has to run before the card is set up
 * again, which Initialize does itself.
 */
#include "game/map/chapters/ChapterViewModel.h"

#include <algorithm>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/map/chapters/ChapterExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

Contexts& All() { return Contexts::sharedInstance(); }

engine::SpritePtr SpriteOf(const std::string& path) { return path.empty() ? nullptr : SpriteLoader::GetSprite(path); }

}  // namespace

const engine::EnumInfo& ChapterViewModel::StatusNames() {
  static const engine::EnumInfo info{"ChapterViewModel.Status", {{"Locked", 0}, {"Current", 1}, {"Completed", 2}}};
  return info;
}

const engine::FieldTable<ChapterViewModel>& ChapterViewModel::Fields() {
  using T = ChapterViewModel;
  // CurrentStatus has no setter. Its null pointer is cast to a setter's type, as a bare nullptr
  // would carry no signature, and StatusNames supplies the names of the enum's values.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<const std::string&>("Name", &T::Name)
          .Property<const engine::SpritePtr&>("Banner", &T::Banner)
          .Property<bool>("HasNext", &T::HasNext)
          .Property<bool>("IsCompleted", &T::IsCompleted)
          .Property<bool>("HasNextAndIsCompleted", &T::HasNextAndIsCompleted)
          .Property<Status>("CurrentStatus", &T::CurrentStatus, static_cast<void (T::*)(Status)>(nullptr),
                            &StatusNames())
          .Property<int32_t>("AvailableTasks", &T::AvailableTasks)
          .Property<bool>("CanCompleteTask", &T::CanCompleteTask)
          .Property<int32_t>("CompletedTaskAmount", &T::CompletedTaskAmount)
          .Property<int32_t>("TotalTaskAmount", &T::TotalTaskAmount)
          .Method("OpenChapterView", &T::OpenChapterView)
          .Method("CloseChapterView", &T::CloseChapterView)
          .Method("OpenChapterTasksPopup", &T::OpenChapterTasksPopup)
          .Method("CompleteRenovationArea", &T::CompleteRenovationArea);
  return table;
}

void ChapterViewModel::Initialize(const BindingValue& arg) {
  // An argument that holds no string becomes an empty id, which the overload below takes to mean
  // the loaded chapter.
  const std::string* id = arg.get<std::string>();
  Initialize(id != nullptr ? *id : std::string());
}

void ChapterViewModel::Initialize(const std::string& chapterId) {
  // Releases the listener entity and star subscription of an earlier setup; otherwise the old
  // entity would go on calling this object alongside the new one.
  Destroy();
  GameContext& game = All().game();
  GameEntity* loaded = game.chapterEntity();
  const std::string loadedId = loaded && loaded->hasUniqueId() ? loaded->uniqueId().id : std::string();
  // With "a" loaded, both an empty id and "a" make the card current, and "b" doesn't. With nothing
  // loaded, an empty id still makes it current, with an empty area id until a chapter arrives
  // through OnAnyChapter.
  current_ = chapterId.empty() || chapterId == loadedId;
  UpdateContent(current_ ? loadedId : chapterId);

  // The three chapter listeners sit on an entity that belongs to this card, so destroying that one
  // entity in Destroy removes them together.
  GameEntity* listener = game.CreateEntity();
  listener->AddAnyChapterListener(this);
  listener->AddAnyChapterCompletedListener(this);
  listener->AddAnyChapterProgressionListener(this);
  listener_ = entities::EntityHandle<GameEntity>(listener);
  if (MetaEntity* star = ContextsExtensions::GetEntityWithUniqueId(All().meta(), kStar)) {
    star->AddCurrencyListener(this);
    star_ = entities::EntityHandle<MetaEntity>(star);
  }
  UpdateAvailableTasks();
}

// Raises no property changes; after a new Initialize, UpdateContent raises those for the fields
// cleared here.
void ChapterViewModel::Destroy() {
  areaId_.clear();
  hasNext_ = false;
  isCompleted_ = false;
  name_.clear();
  if (GameEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
  if (MetaEntity* star = star_.Get())
    if (star->hasCurrencyListener()) star->RemoveCurrencyListener(this);
  star_.Reset();
}

void ChapterViewModel::UpdateContent(const std::string& areaId) {
  areaId_ = areaId;
  ConfigEntity* config = nullptr;
  // The config pointer is read only when the lookup succeeds; an empty or unknown id gives an
  // empty name.
  const bool known = !areaId.empty() && ConfigManager::TryGetConfig(areaId, config);
  name_ = known ? InfoExtensions::GetInfoName(*config) : std::string();
  OnPropertyChanged("Name");
  const ChapterConfigComponent* chapter = ChapterExtensions::ConfigOf(areaId);
  hasNext_ = chapter != nullptr && !chapter->nextChapterId.empty();
  OnPropertyChanged("HasNext");
  MetaContext& meta = All().meta();
  const std::vector<std::string>* completed = meta.hasCompletedChapters() ? &meta.completedChapters().ids : nullptr;
  isCompleted_ = completed && std::find(completed->begin(), completed->end(), areaId) != completed->end();
  OnPropertyChanged("IsCompleted");
  // Derived from hasNext_ and isCompleted_, so it is raised once both have their new values.
  OnPropertyChanged("HasNextAndIsCompleted");
  // Both calls work from state set earlier, areaId_ or current_, so they come after the assignment
  // at the top.
  UpdateStatus();
  UpdateProgression();
}

void ChapterViewModel::UpdateStatus() {
  MetaContext& meta = All().meta();
  // No list yet means no chapter was loaded this run: none counts as done.
  const std::vector<std::string>* completed = meta.hasCompletedChapters() ? &meta.completedChapters().ids : nullptr;
  GameEntity* loaded = All().game().chapterEntity();
  // Completion is tested before being loaded: a loaded chapter that is already in the completed
  // list shows as Completed, not Current.
  if (completed && std::find(completed->begin(), completed->end(), areaId_) != completed->end())
    status_ = Status::Completed;
  else if (loaded && loaded->hasUniqueId() && loaded->uniqueId().id == areaId_)
    status_ = Status::Current;
  else
    status_ = Status::Locked;
  OnPropertyChanged("CurrentStatus");
  const ChapterConfigComponent* chapter = ChapterExtensions::ConfigOf(areaId_);
  // The banner follows the status just computed. Current and Locked share the locked banner; only
  // Completed switches to the unlocked one.
  banner_ =
      chapter ? SpriteOf(status_ == Status::Completed ? chapter->unlockedBanner : chapter->lockedBanner) : nullptr;
  OnPropertyChanged("Banner");
}

void ChapterViewModel::UpdateProgression() {
  if (current_) {
    GameEntity* loaded = All().game().chapterEntity();
    // Until the loaded chapter has its progression, the last counts stay and nothing is raised.
    if (loaded == nullptr || !loaded->hasChapterProgression()) return;
    completedTaskAmount_ = loaded->chapterProgression().completedTasks;
    totalTaskAmount_ = loaded->chapterProgression().totalTasks;
  } else {
    // A card that isn't current reads 0 of 1, whatever its status, so a ratio of the two is 0 and
    // never divides by zero.
    completedTaskAmount_ = 0;
    totalTaskAmount_ = 1;
  }
  OnPropertyChanged("CompletedTaskAmount");
  OnPropertyChanged("TotalTaskAmount");
}

void ChapterViewModel::UpdateAvailableTasks() {
  const double stars = CurrencyExtensions::GetCurrency(All().meta(), kStar);
  std::vector<GameEntity*> tasks;
  All()
      .game()
      .GetGroup(GameMatcher::AllOf(GameMatcher::ChapterTask(), GameMatcher::ChapterTaskAvailable()))
      .GetEntities(tasks);
  // Each cost is held against the whole balance, not against what other tasks would leave. With 3
  // stars and costs of 2, 3 and 5 the count is 2, though paying for one rules out the other.
  availableTasks_ = static_cast<int32_t>(std::count_if(
      tasks.begin(), tasks.end(), [stars](GameEntity* task) { return task->chapterTask().unlockCost <= stars; }));
  OnPropertyChanged("AvailableTasks");
  OnPropertyChanged("CanCompleteTask");
}

void ChapterViewModel::OnAnyChapter(GameEntity* entity) {
  // Only a current card moves to the new chapter. Another card keeps its id, but its status can
  // still change, as the chapter it shows may have just been loaded or replaced.
  if (current_ && entity->hasUniqueId()) {
    UpdateContent(entity->uniqueId().id);
    UpdateAvailableTasks();
  }
  UpdateStatus();
}

// Passes areaId_ to a method that assigns it to areaId_; the self-assignment leaves the string as
// it was, and the rest is recomputed.
void ChapterViewModel::OnAnyChapterCompleted(GameEntity*) { UpdateContent(areaId_); }
void ChapterViewModel::OnCurrency(MetaEntity*, double) { UpdateAvailableTasks(); }
void ChapterViewModel::OnAnyChapterProgression(GameEntity*, int32_t, int32_t) { UpdateProgression(); }

void ChapterViewModel::OpenChapterView() {
  if (!areaId_.empty()) All().game().CreateEntity()->AddLoadChapterReview(areaId_, false);
}

void ChapterViewModel::CloseChapterView() {
  if (GameEntity* review = All().game().chapterReviewEntity()) review->isUnloadChapterReview(true);
}

void ChapterViewModel::OpenChapterTasksPopup() {
  // The click is reported before the checks below, so it counts even when nothing is queued.
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendUIClickEvent("tasks");
  // The coming-soon action is queued only for a completed chapter that has a config and names no
  // next chapter. Any other case returns quietly, including an area with no entity in the game
  // context.
  GameEntity* area = areaId_.empty() ? nullptr : ContextsExtensions::GetEntityWithUniqueId(All().game(), areaId_);
  if (area == nullptr || !area->isChapterCompleted()) return;
  const ChapterConfigComponent* chapter = ChapterExtensions::ConfigOf(areaId_);
  if (chapter == nullptr || !chapter->nextChapterId.empty()) return;
  ActionQueueService* queues = LevelRecord::TryService(&GameServices::ActionQueue);
  if (queues == nullptr) return;
  queues->DefaultQueue().Push(ChapterExtensions::ComingSoonAction());
}

void ChapterViewModel::CompleteRenovationArea() {
  GameEntity* loaded = All().game().chapterEntity();
  // Works on the loaded chapter, not on this card's areaId_, and does nothing until that chapter
  // is flagged completed.
  if (loaded == nullptr || !loaded->isChapterCompleted()) return;
  loaded->isUnlockNextChapter(true);
  ChapterExtensions::PlayChapterUnlockEffect();
}
