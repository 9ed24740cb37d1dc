/*
 * Fills the task page's rows, set and chests from quest and meta entities and announces each
 * change to the bound UI by property name. A set view model builds lists of small items; each item
 * then initializes a row or chest view model, which registers itself as a listener on its own
 * entity. Claims go the other way: a view model adds a request component to the task or set entity
 * and pays nothing itself. Rewards are found by running the configured reward functions on a
 * sandboxed FunctionData and collecting the result. Binding begins by calling Destroy, so a view
 * model can be reused for another entity without the old one still notifying it.
 */
#include "game/tasks/tasks/TaskViewModels.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/tasks/tasks/TaskSetExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/binding/EntityValue.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

// The rewards as one line: currencies with their pictures, set points as
// trophies, anything else by its id.
std::string RewardLine(const std::vector<RewardViewModel::Reward>& rewards) {
  // Entries without data are skipped. Parts are joined by two spaces, and the empty-line check
  // keeps the first part from getting a leading gap.
  std::string line;
  for (const auto& [rewardId, entry] : rewards) {
    if (!entry) continue;
    ConfigEntity* config = nullptr;
    // An id without a config is still shown, by its raw id, so `known` has to be tested before
    // `config` is read.
    const bool known = ConfigManager::TryGetConfig(rewardId, config);
    std::string part;
    if (known && config->hasCurrencyConfig())
      part = UIHelper::FormatCurrency(rewardId, entry->amount);
    else if (known && config->hasTasksConfig())
      part = NumberExtensions::FormatNumber(entry->amount, "0.##") + " " + UIHelper::Translate("Tasks/trophies");
    else
      part = NumberExtensions::FormatNumber(entry->amount, "0.##") + " " + rewardId;
    line += (line.empty() ? "" : "  ") + part;
  }
  return line;
}

// Where the pointer is, in the UI camera's viewport; the middle without one.
engine::Vec2 PointerViewportPosition() {
  // Each step may be absent: the manager may not be initialized, the module may be missing, or it
  // may have no camera. The manager is tested first because the module is asked from it.
  auto* cameras = UIManager::IsInitialized() ? UIManager::GetModule<UICameraModule>() : nullptr;
  engine::Camera* camera = cameras != nullptr ? cameras->Camera() : nullptr;
  if (camera == nullptr) return {0.5f, 0.5f};
  const engine::Vec2 pointer = engine::Engine::Current().input().mousePosition();
  const engine::Vec3 point = camera->ScreenToViewportPoint({pointer.x, pointer.y, 0});
  return {point.x, point.y};
}

// The config entry of one chest, or null when the set has no config, the config has no chests or
// the index is out of range. The negative test comes before the cast to size_t, where -1 would
// turn into a huge number. The pointer leads into the config's own list, so callers use it at once
// and don't store it.
const TasksConfigComponent_RewardData* Chest(const std::string& setId, int32_t index) {
  const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(setId);
  if (config == nullptr || !config->tasksConfig().rewards || index < 0) return nullptr;
  const auto& chests = *config->tasksConfig().rewards;
  return static_cast<size_t>(index) < chests.size() ? &chests[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Task rows.

const engine::EnumInfo& TaskViewModel::StatusNames() {
  // CurrentStatus is bound as the raw field together with this table, so the numbers have to stay
  // in step with the enumerators of Status.
  static const engine::EnumInfo info{"TaskViewModel.Status", {{"Active", 0}, {"Ready", 1}, {"Completed", 2}}};
  return info;
}

// The names bindings use to reach this row. OnPropertyChanged is called with the same strings, so
// renaming an entry means renaming it in the notices too. The table is a function-local static,
// built at the first call and shared by all rows.
const engine::FieldTable<TaskViewModel>& TaskViewModel::Fields() {
  using T = TaskViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("CurrentStatus", &T::status_, &StatusNames())
          .Property<const std::string&>("Description", &T::Description)
          .Property("ProgressionNormalized", &T::ProgressionNormalized)
          .Property("CurrentAmount", &T::CurrentAmount)
          .Property("GoalAmount", &T::GoalAmount)
          .Property<const std::string&>("CurrentAmountFormatted", &T::CurrentAmountFormatted)
          .Property<const std::string&>("GoalAmountFormatted", &T::GoalAmountFormatted)
          .Property("Rewards", &T::RewardCells)
          .Property<const std::string&>("RewardText", &T::RewardText)
          .Method("CompleteTask", &T::CompleteTask)
          .Method("CompleteTaskWithDoubleReward", &T::CompleteTaskWithDoubleReward);
  return table;
}

void TaskViewModel::Initialize(const BindingValue& arg) {
  if (const auto* item = dynamic_cast<const TaskItem*>(arg.object())) Initialize(item->entity.Get());
}

void TaskViewModel::Initialize(QuestEntity* task) {
  // An entity that is null or no task leaves the row bound to what it showed before, because this
  // return comes ahead of Destroy.
  if (task == nullptr || !task->hasTask()) return;
  Destroy();
  ++rebuilds_;
  task_ = entities::EntityHandle<QuestEntity>(task);
  description_ = TaskExtensions::GetTaskDescription(*task);
  OnPropertyChanged("Description");
  // Announces everything, since the values left from the previous task may happen to equal the new
  // ones while the binders still need a first notice.
  UpdateProgression(true);
  UpdateRewards();
  task->AddTaskListener(this);
  task->AddTaskCompletedListener(this);
}

void TaskViewModel::Destroy() {
  // Listeners are removed just when the entity is still there and still has the listener
  // component. Resetting the handle makes a second call harmless and turns later claim requests
  // into no-ops.
  if (QuestEntity* task = task_.Get()) {
    if (task->hasTaskListener()) task->RemoveTaskListener(this);
    if (task->hasTaskCompletedListener()) task->RemoveTaskCompletedListener(this);
  }
  task_.Reset();
}

void TaskViewModel::CompleteTask() { Request(false); }

void TaskViewModel::CompleteTaskWithDoubleReward() { Request(true); }

// The request is a component on the task, so one that is already there means a claim is pending
// and a second click is dropped. The pointer position is taken now, at the click, and travels with
// the request.
void TaskViewModel::Request(bool doubleReward) {
  QuestEntity* task = task_.Get();
  if (task == nullptr || task->hasCompleteTask()) return;
  task->AddCompleteTask(PointerViewportPosition(), doubleReward);
}

void TaskViewModel::OnTask(QuestEntity*, double, double) {
  ++rebuilds_;
  UpdateProgression(false);
}

// Completion changes the status but not the amounts, so the progress is not worked out again.
void TaskViewModel::OnTaskCompleted(QuestEntity*) {
  ++rebuilds_;
  UpdateStatus(false);
}

void TaskViewModel::UpdateProgression(bool announceAll) {
  const QuestEntity* task = task_.Get();
  if (task == nullptr) return;
  // A progress step moves the current amount; the goal and the status
  // rarely change, and the row's binders redo their work on every notice.
  const double current = task->task().current, goal = task->task().goal;
  // The comparisons need the old values, so they come before the fields are overwritten.
  const bool currentChanged = announceAll || current != current_;
  const bool goalChanged = announceAll || goal != goal_;
  current_ = current;
  goal_ = goal;
  // A goal of 0 gives 0 instead of a division by zero. The quotient is not clamped: 3 of 4 gives
  // 0.75, 5 of 4 gives 1.25.
  const double progression = goal_ != 0 ? current_ / goal_ : 0;
  const bool progressionChanged = announceAll || progression != progression_;
  progression_ = progression;
  if (currentChanged) currentText_ = NumberExtensions::FormatNumber(current_, "0.##");
  if (goalChanged) goalText_ = NumberExtensions::FormatNumber(goal_, "0.##");
  // Notices start after all amounts and texts are stored, so a binder that reads several
  // properties on the first notice gets values that belong together.
  if (progressionChanged) OnPropertyChanged("ProgressionNormalized");
  if (currentChanged) OnPropertyChanged("CurrentAmount");
  if (goalChanged) OnPropertyChanged("GoalAmount");
  if (currentChanged) OnPropertyChanged("CurrentAmountFormatted");
  if (goalChanged) OnPropertyChanged("GoalAmountFormatted");
  // Has to come last: the status is derived from current_ and goal_ as stored above.
  UpdateStatus(announceAll);
}

void TaskViewModel::UpdateStatus(bool announceAll) {
  const QuestEntity* task = task_.Get();
  if (task == nullptr) return;
  // The completed flag wins over the amounts. With a goal of 5, a current amount of 3 is Active
  // and 5 is Ready; once the task is flagged completed it is Completed, whatever the amounts say.
  const Status status = task->isTaskCompleted() ? Status::Completed
                        : current_ >= goal_     ? Status::Ready
                                                : Status::Active;
  if (!announceAll && status == status_) return;
  status_ = status;
  OnPropertyChanged("CurrentStatus");
}

void TaskViewModel::UpdateRewards() {
  // Cleared first so that a task without a usable config ends with an empty list. The notices
  // below go out in that case too and remove the previous task's rewards from the row.
  rewards_.clear();
  const QuestEntity* task = task_.Get();
  const ConfigEntity* config = task != nullptr ? ConfigManager::GetConfig(task->configId().id) : nullptr;
  if (config != nullptr && config->hasTaskConfig()) {
    FunctionData preview;
    // The sandbox flag and the source are set before the functions run, because the functions get
    // them through this object. GetRewardData then reads what the run left in it.
    preview.isSandbox = true;
    preview.source = task->configId().id;
    for (const auto& function : config->taskConfig().rewardFunctions)
      if (function) function->Execute(&preview);
    rewards_ = RewardHelper::GetRewardData(&preview).allRewards;
  }
  rewardCells_.Set(rewards_);
  OnPropertyChanged("Rewards");
  rewardText_ = RewardLine(rewards_);
  OnPropertyChanged("RewardText");
}

// Task sets.

const engine::FieldTable<TaskSetViewModel>& TaskSetViewModel::Fields() {
  using T = TaskSetViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("id", &T::id)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("HasRemainingTime", &T::HasRemainingTime)
                                                 .Property("CurrentPoint", &T::CurrentPoint)
                                                 .Property("MaxPoint", &T::MaxPoint)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property("Tasks", &T::Tasks)
                                                 .Property("HasReadyTask", &T::HasReadyTask)
                                                 .Property("IsLocked", &T::IsLocked)
                                                 .Property<const std::string&>("LockedText", &T::LockedText);
  return table;
}

// Looks for the set in a fixed order: an entity in the argument, then a string id in the argument,
// then the `id` field. An id that finds no entity leads to the locked page; with neither an entity
// nor an id nothing changes.
void TaskSetViewModel::Initialize(const BindingValue& arg) {
  MetaEntity* set = EntityValue::Of(arg);
  std::string setId;
  if (set == nullptr) {
    const std::string* named = arg.get<std::string>();
    setId = named != nullptr ? *named : id;
    if (!setId.empty()) set = ContextsExtensions::GetEntityWithUniqueId(Meta(), setId);
  }
  if (set == nullptr && !setId.empty()) {
    ShowLocked(setId);
    return;
  }
  Initialize(set);
}

void TaskSetViewModel::ShowLocked(const std::string& setId) {
  // A set is made when the player reaches its level: until then the page
  // says when that is instead of showing an empty sheet.
  const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(setId);
  // An id without a task set config is not a set waiting for its level, so the page is left as it
  // is.
  if (config == nullptr) return;
  locked_ = true;
  lockedText_ = UIHelper::Translate("Tasks/opens_at_level");
  // Puts the level in place of the three characters "{0}": with an unlock level of 5, "{0}"
  // becomes "5". A translation without the placeholder is shown unchanged.
  if (const size_t at = lockedText_.find("{0}"); at != std::string::npos)
    lockedText_.replace(at, 3, std::to_string(config->tasksConfig().unlockLevel));
  OnPropertyChanged("IsLocked");
  OnPropertyChanged("LockedText");
}

void TaskSetViewModel::Initialize(MetaEntity* set) {
  if (set == nullptr || !set->hasUniqueId()) return;
  Destroy();
  // A page that showed the locked text before its set existed drops it here, and both properties
  // are announced so the lock disappears.
  if (locked_) {
    locked_ = false;
    lockedText_.clear();
    OnPropertyChanged("IsLocked");
    OnPropertyChanged("LockedText");
  }
  set_ = entities::EntityHandle<MetaEntity>(set);
  // Stored before the updates below, which use it to find the set's config and its tasks.
  setId_ = set->uniqueId().id;
  UpdateProgression();
  UpdateRewards();
  UpdateTasks();
  UpdateReadyStatus();
  lastTimeUpdate_ = ShopExtensions::UtcNow();
  UpdateRemainingTime();
  set->AddTaskProgressionListener(this);
  // The listeners for changes of any task need an entity to sit on, so this view model makes one
  // of its own in the quest context. Destroying that entity in Destroy removes all four at once.
  QuestEntity* listener = Contexts::sharedInstance().quest().CreateEntity();
  listener->AddAnyTaskSetTaskListener(this);
  listener->AddAnyTaskSetTaskRemovedListener(this);
  listener->AddAnyTaskCompletedListener(this);
  listener->AddAnyTaskListener(this);
  listener_ = entities::EntityHandle<QuestEntity>(listener);
}

void TaskSetViewModel::Destroy() {
  // With nothing bound there are no lists to empty and no listeners to remove, so the first
  // Initialize passes through here without sending notices.
  if (!set_.Get() && !listener_.Get()) return;
  // The lists are emptied before they are announced, so binders that read them again on the notice
  // get empty lists, not items this object no longer owns.
  Clear();
  OnPropertyChanged("Tasks");
  OnPropertyChanged("Rewards");
  if (MetaEntity* set = set_.Get(); set != nullptr && set->hasTaskProgressionListener())
    set->RemoveTaskProgressionListener(this);
  if (QuestEntity* listener = listener_.Get()) listener->Destroy();
  set_.Reset();
  listener_.Reset();
}

void TaskSetViewModel::Clear() {
  tasks_.clear();
  taskItems_.clear();
  chests_.clear();
  chestItems_.clear();
}

void TaskSetViewModel::Update() {
  const MetaEntity* set = set_.Get();
  if (set == nullptr || !set->hasTaskSet() || !set->taskSet().expireTime) return;
  const DateTime now = ShopExtensions::UtcNow();
  // Compares whole seconds by integer division, so the text is worked out at most once for each
  // second of the clock. Times of 10.2 and 10.9 seconds both give 10 and are skipped; 11.0 gives
  // 11 and updates.
  if (now.ticks / DateTime::kTicksPerSecond == lastTimeUpdate_.ticks / DateTime::kTicksPerSecond) return;
  lastTimeUpdate_ = now;
  UpdateRemainingTime();
}

// The pointers are borrowed: chestItems_ owns the items, and the next UpdateRewards or Clear frees
// them.
std::vector<engine::Object*> TaskSetViewModel::Rewards() const {
  std::vector<engine::Object*> items;
  for (const auto& item : chestItems_) items.push_back(item.get());
  return items;
}

// Borrowed in the same way from taskItems_, which UpdateTasks replaces as a whole each time.
std::vector<engine::Object*> TaskSetViewModel::Tasks() const {
  std::vector<engine::Object*> items;
  for (const auto& item : taskItems_) items.push_back(item.get());
  return items;
}

// Points can make a chest claimable and a claim can use one up, so the ready mark is worked out
// again along with the points.
void TaskSetViewModel::OnTaskProgression(MetaEntity*, int32_t, const std::vector<int32_t>&) {
  UpdateProgression();
  UpdateReadyStatus();
}

void TaskSetViewModel::OnAnyTaskSetTask(QuestEntity*, const std::string&) { UpdateTasks(); }

void TaskSetViewModel::OnAnyTaskSetTaskRemoved(QuestEntity*) { UpdateTasks(); }

// Fires for tasks of other sets too. There is no filter here; the lookup by setId_ in UpdateTasks
// keeps foreign tasks out of the list.
void TaskSetViewModel::OnAnyTaskCompleted(QuestEntity*) {
  UpdateTasks();
  UpdateReadyStatus();
}

// Does not sort the list again, so a task that becomes ready through progress keeps its place
// until a task is added, removed or completed.
void TaskSetViewModel::OnAnyTask(QuestEntity* task, double, double) {
  // Only this task changed, so the set's answer moves only with it: a scan
  // of every task is needed just when a ready one may have stopped being so.
  if (task == nullptr || !task->hasTaskSetTask() || task->taskSetTask().setId != setId_) return;
  // Remembers the latest ready task even when the mark is already on. If A is remembered and B
  // stops being ready, A still answers and no scan runs; if A stops, UpdateReadyStatus looks for
  // another. When the mark comes from a chest, no task is remembered, so a change of an unready
  // task leads to a scan.
  if (TaskExtensions::IsReady(*task)) {
    readyTask_ = entities::EntityHandle<QuestEntity>(task);
    if (hasReadyTask_) return;
    hasReadyTask_ = true;
    OnPropertyChanged("HasReadyTask");
  } else if (hasReadyTask_ && !StillReady(readyTask_.Get())) {
    UpdateReadyStatus();
  }
}

// Tests the set again as well as readiness, because the remembered task may be gone or may have
// left this set since it was found.
bool TaskSetViewModel::StillReady(const QuestEntity* task) const {
  return task != nullptr && task->hasTaskSetTask() && task->taskSetTask().setId == setId_ &&
         TaskExtensions::IsReady(*task);
}

void TaskSetViewModel::UpdateProgression() {
  const MetaEntity* set = set_.Get();
  if (set == nullptr || !set->hasTaskProgression()) return;
  currentPoint_ = set->taskProgression().currentPoint;
  OnPropertyChanged("CurrentPoint");
  // The highest requirement among the chests, whatever their order: 20, 100 and 60 give 100. It
  // stays 0 for a set without chests.
  maxPoint_ = 0;
  const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(setId_);
  if (config != nullptr && config->tasksConfig().rewards)
    for (const auto& chest : *config->tasksConfig().rewards) maxPoint_ = std::max(maxPoint_, chest.requiredPoint);
  OnPropertyChanged("MaxPoint");
}

void TaskSetViewModel::UpdateRewards() {
  chests_.clear();
  chestItems_.clear();
  const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(setId_);
  if (config != nullptr && config->tasksConfig().rewards)
    for (size_t i = 0; i < config->tasksConfig().rewards->size(); ++i) {
      // chests_ and chestItems_ are filled in step, so the same position in both means the same
      // chest, and that position is also its index in the config.
      chests_.emplace_back(setId_, static_cast<int32_t>(i));
      chestItems_.push_back(std::make_unique<TaskChestItem>(setId_, static_cast<int32_t>(i)));
    }
  OnPropertyChanged("Rewards");
}

void TaskSetViewModel::UpdateTasks() {
  tasks_.clear();
  taskItems_.clear();
  for (QuestEntity* task : ContextsExtensions::GetEntitiesWithTaskSetTask(Contexts::sharedInstance().quest(), setId_))
    tasks_.push_back(task);
  // Ready tasks come first, then unfinished ones, then completed ones. The stable sort keeps the
  // order of the lookup within each group, so rows of equal rank don't swap places at a rebuild.
  std::stable_sort(tasks_.begin(), tasks_.end(), [](const QuestEntity* a, const QuestEntity* b) {
    const bool readyA = TaskExtensions::IsReady(*a), readyB = TaskExtensions::IsReady(*b);
    if (readyA != readyB) return readyA;
    return !a->isTaskCompleted() && b->isTaskCompleted();
  });
  // Made after the sort, so the items have the same order as tasks_.
  for (QuestEntity* task : tasks_) taskItems_.push_back(std::make_unique<TaskItem>(task));
  OnPropertyChanged("Tasks");
}

void TaskSetViewModel::UpdateReadyStatus() {
  // TaskExtensions::HasReadyTask's answer, keeping the ready task it finds:
  // while that one stays ready, another task's change cannot end the answer.
  const MetaEntity* set = set_.Get();
  // An unclaimed chest is enough to set the mark, so the tasks are searched just when there is
  // none. readyTask_ then holds the found task, or nothing when a chest gave the answer.
  const bool chest = set != nullptr && TaskSetExtensions::HasUnclaimedTaskSetChest(*set);
  QuestEntity* ready = set != nullptr && !chest ? TaskExtensions::FindReadyTask(*set) : nullptr;
  readyTask_ = entities::EntityHandle<QuestEntity>(ready);
  hasReadyTask_ = chest || ready != nullptr;
  OnPropertyChanged("HasReadyTask");
}

void TaskSetViewModel::UpdateRemainingTime() {
  const MetaEntity* set = set_.Get();
  if (set == nullptr || !set->hasTaskSet() || !set->taskSet().expireTime) {
    // A set that never expires has nothing to count each second.
    if (remainingTime_.empty()) return;
    remainingTime_.clear();
    OnPropertyChanged("RemainingTime");
    OnPropertyChanged("HasRemainingTime");
    return;
  }
  // Clamped at 0, so a set past its expiry shows no negative time while it still exists.
  const double seconds = std::max(0.0, set->taskSet().expireTime->SecondsSince(ShopExtensions::UtcNow()));
  const std::string text = BoosterOverlay::FormatTimeChars(seconds, true, 2);
  // The shown text may stay the same over several seconds, so a notice goes out when the text
  // differs, not each time the clock is read.
  if (text == remainingTime_) return;
  // HasRemainingTime is derived from the text being non-empty, so it changes here just when the
  // old text was empty. It has to be read before the text is replaced.
  const bool had = !remainingTime_.empty();
  remainingTime_ = text;
  ++remainingTimeChanges_;
  OnPropertyChanged("RemainingTime");
  if (!had) OnPropertyChanged("HasRemainingTime");
}

// Chests.

const engine::EnumInfo& TaskChestViewModel::StateNames() {
  // Same rule as for the task status: the numbers have to match the enumerators of State, since
  // the raw field is bound with this table.
  static const engine::EnumInfo info{"DailyRewardExtensions.State",
                                     {{"Claimed", 0}, {"Claimable", 1}, {"NonClaimable", 2}}};
  return info;
}

const engine::FieldTable<TaskChestViewModel>& TaskChestViewModel::Fields() {
  using T = TaskChestViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("RequiredPoint", &T::RequiredPoint)
                                                 .Field("CurrentState", &T::state_, &StateNames())
                                                 .Property("Rewards", &T::RewardCells)
                                                 .Property<const std::string&>("RewardText", &T::RewardText)
                                                 .Method("Claim", &T::Claim);
  return table;
}

void TaskChestViewModel::Initialize(const BindingValue& arg) {
  if (const auto* item = dynamic_cast<const TaskChestItem*>(arg.object())) Initialize(item->setId, item->chestIndex);
}

void TaskChestViewModel::Initialize(const std::string& setId, int32_t chestIndex) {
  // Checked before Destroy, so an unknown set or an index out of range leaves the earlier binding
  // in place.
  const TasksConfigComponent_RewardData* chest = Chest(setId, chestIndex);
  if (chest == nullptr) return;
  Destroy();
  setId_ = setId;
  index_ = chestIndex;
  requiredPoint_ = chest->requiredPoint;
  OnPropertyChanged("RequiredPoint");
  // Needs setId_, index_ and requiredPoint_, so it runs after all three are stored.
  UpdateState();
  MetaEntity* set = ContextsExtensions::GetEntityWithUniqueId(Meta(), setId_);
  // The set may not exist yet. The chest then still shows its points and rewards from the config,
  // stays NonClaimable and gets no progress notices.
  if (set != nullptr) set->AddTaskProgressionListener(this);
  FunctionData preview;
  preview.isSandbox = true;
  preview.source = setId_;
  // The seed comes from the set's expire time and the chest index and has to be in place before
  // the reward functions run. A set that is absent or has no expiry leaves the seed at its
  // default.
  if (set != nullptr && set->hasTaskSet() && set->taskSet().expireTime)
    preview.seed = TaskSetExtensions::ChestSeed(*set->taskSet().expireTime, index_);
  for (const auto& function : chest->rewards)
    if (function) function->Execute(&preview);
  rewards_ = RewardHelper::GetRewardData(&preview).allRewards;
  rewardCells_.Set(rewards_);
  OnPropertyChanged("Rewards");
  rewardText_ = RewardLine(rewards_);
  OnPropertyChanged("RewardText");
}

void TaskChestViewModel::Destroy() {
  // An empty id means nothing is bound. The set is looked up again by id because no handle to it
  // is kept, and it may be gone by now.
  if (setId_.empty()) return;
  MetaEntity* set = ContextsExtensions::GetEntityWithUniqueId(Meta(), setId_);
  if (set != nullptr && set->hasTaskProgressionListener()) set->RemoveTaskProgressionListener(this);
  setId_.clear();
  // With -1 UpdateState skips the lookup and gives NonClaimable, so a Claim after Destroy does
  // nothing.
  index_ = -1;
}

void TaskChestViewModel::Claim() {
  // Worked out again at the click, so the decision rests on the set's present points and claims
  // and not on the last notice.
  UpdateState();
  if (state_ != State::Claimable) return;
  MetaEntity* set = ContextsExtensions::GetEntityWithUniqueId(Meta(), setId_);
  // The request component sits on the set, not on the chest, so while one chest's claim is pending
  // the other chests of the set can't add theirs.
  if (set == nullptr || set->hasClaimTaskSetReward()) return;
  set->AddClaimTaskSetReward(index_);
}

void TaskChestViewModel::OnTaskProgression(MetaEntity*, int32_t, const std::vector<int32_t>&) { UpdateState(); }

void TaskChestViewModel::UpdateState() {
  const MetaEntity* set = index_ >= 0 ? ContextsExtensions::GetEntityWithUniqueId(Meta(), setId_) : nullptr;
  if (set == nullptr || !set->hasTaskProgression()) {
    state_ = State::NonClaimable;
  } else {
    const auto& claimed = set->taskProgression().claimedRewards;
    // A claimed chest stays Claimed whatever the points are. Otherwise the points decide, and
    // reaching the requirement exactly is enough: with 50 required, 49 is NonClaimable and 50 is
    // Claimable.
    state_ = std::find(claimed.begin(), claimed.end(), index_) != claimed.end() ? State::Claimed
             : set->taskProgression().currentPoint < requiredPoint_             ? State::NonClaimable
                                                                                : State::Claimable;
  }
  OnPropertyChanged("CurrentState");
}
