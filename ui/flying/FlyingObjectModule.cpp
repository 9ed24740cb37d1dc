/*
 * Runs UI flights from creation to being put away. A record is first listed under its asset path
 * and target id, then resumed, which settles its start and end in viewport units, takes an
 * instance from the scene object pool and starts a routine on it. When the flight ends, or is
 * cancelled, the record leaves the lists and its instance returns to the pool. The isDestroyed
 * flag is shared by both endings, so a record is put away once. Targets must be registered before
 * a flight to them resumes, or it uses the positions in its record.
 */
#include "ui/flying/FlyingObjectModule.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "ui/flying/FlyingObject.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/system/UILayerColumns.h"

const engine::FieldTable<FlyingObjectModule>& FlyingObjectModule::Fields() {
  using T = FlyingObjectModule;
  // The layer list is exposed as two parallel columns, ids and transforms, which the property
  // pairs below read from and write back into the same vector.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIModule::Fields())
          .Field("targetRoot", &T::targetRoot)
          .Field("uiCamera", &T::uiCamera)
          .Property("layers.id", &T::LayerIdColumn, &T::SetLayerIdColumn)
          .Property("layers.transform", &T::LayerTransformColumn, &T::SetLayerTransformColumn);
  return table;
}

FlyingObjectModule::FlyingObjectModule()
    : eventArgsPool([] { return std::make_unique<FlyingObjectEventArgs>(); },
                    [](std::unique_ptr<FlyingObjectEventArgs>& args) { args->data.reset(); }) {}

std::vector<std::string> FlyingObjectModule::LayerIdColumn() const { return ui_columns::Get(layers, &LayerData::id); }

void FlyingObjectModule::SetLayerIdColumn(std::vector<std::string> column) {
  ui_columns::Set(layers, &LayerData::id, std::move(column));
}

std::vector<engine::Ref<engine::GameObject>> FlyingObjectModule::LayerTransformColumn() const {
  return ui_columns::Get(layers, &LayerData::transform);
}

void FlyingObjectModule::SetLayerTransformColumn(std::vector<engine::Ref<engine::GameObject>> column) {
  ui_columns::Set(layers, &LayerData::transform, std::move(column));
}

// Without a target root or its RectTransform the last rectangle stays in place.
void FlyingObjectModule::RefreshCanvas() {
  if (!targetRoot) return;
  if (auto* rect = ui::RectTransform::Of(*targetRoot)) targetRootRect = rect->rect();
}

// The dynamic flag is read here once; a target that becomes dynamic later is not followed.
void FlyingObjectModule::Register(FlyingObjectTarget& target) {
  target.OnRegistered(*this);
  if (target.IsDynamic())
    target.OnPositionChanged.Subscribe(
        Event<const std::string&>::Handler(this, &FlyingObjectModule::OnTargetPositionChanged));
}

void FlyingObjectModule::OnFrameBuilt(engine::GameObject& frame) {
  for (FlyingObjectTarget* target : frame.GetComponentsInChildren<FlyingObjectTarget>(true)) Register(*target);
}

void FlyingObjectModule::Initialize() {
  targetRootRect = {};
  if (targetRoot) {
    RefreshCanvas();
    for (FlyingObjectTarget* target : targetRoot->GetComponentsInChildren<FlyingObjectTarget>(true)) Register(*target);
  }
  layerMap.clear();
  // emplace leaves the first entry in place and reports false for a repeated id, which is what
  // raises the exception.
  for (const LayerData& layer : layers)
    if (!layerMap.emplace(layer.id, layer.transform).second)
      throw std::invalid_argument("The flying-object layer '" + layer.id + "' is listed twice");
}

void FlyingObjectModule::CreateFlyingObject(const Record& data, bool createPaused) {
  if (!data) throw std::invalid_argument("A flying object needs a record");
  // Listed before resuming, because resuming may end the record at once and must then find it in
  // the lists to remove it.
  activeObjects[data->assetPath].push_back(data);
  if (!data->targetId.empty()) objectsByReachTarget[data->targetId].push_back(data);
  if (!createPaused) ResumeFlyingObject(data);
  TriggerEvent(OnFlyingObjectCreated, data);
}

void FlyingObjectModule::ResumeFlyingObject(const Record& data) {
  if (!data || data->resumed || data->isDestroyed) return;
  // Set before any work, so a second call, even from an event raised below, does nothing.
  data->resumed = true;
  RefreshCanvas();
  if (!data->targetId.empty() && FindTarget(data->targetId)) {
    const std::string* end = EndTarget(data->targetId);
    // Nowhere on the screen to land: it counts as landed, without a flight.
    if (!end) return CancelFlyingObject(data, false);
    data->endTargetId = *end;
    data->endViewportPosition = Project(targets.at(*end).position());
    objectsByTarget[*end].push_back(data);
  }
  if (!data->startId.empty())
    if (const TargetPosition* start = FindTarget(data->startId)) {
      data->startViewportPosition = Project((*start)());
      objectsByTarget[data->startId].push_back(data);
    }
  // Runs after both viewport positions are settled, since the canvas positions are derived from
  // them.
  data->UpdateCanvasPositions(targetRootRect);

  engine::GameObject* instance = SceneObjectPool::Instance().GetSceneObject(data->assetPath);
  if (!instance) return Fail(data, "No flying object can be made from '" + data->assetPath + "'");
  // Stored before the checks below, so that a failure there can hand the instance back to the
  // pool.
  data->gameObject = engine::Ref<engine::GameObject>(instance);
  auto* kind = instance->GetComponent<IFlyingObject>();
  if (!kind) return Fail(data, "The template '" + data->assetPath + "' has no flying-object kind");
  if (!kind->Accepts(*data))
    return Fail(data, "The template '" + data->assetPath + "' flies " + kind->RecordTypeName() +
                          " records; this record is not one");
  instance->SetParent(GetLayerTransform(data->layer), true);
  // A pooled instance may still carry the scale and rotation of its last flight.
  instance->SetLocalScale(engine::Vec3::One());
  instance->SetLocalRotation(0);
  data->routine = StartRoutine(StartFlying(instance, data));
}

// Takes the record by value: the routine's own reference keeps it alive after the lists let go of
// it, and the reach callback refers to that copy.
engine::Routine FlyingObjectModule::StartFlying(engine::GameObject* instance, Record data) {
  auto* kind = instance->GetComponent<IFlyingObject>();
  const int64_t startFrame = gameObject()->engine().time().frameCount;
  // Kept here while the flight, which this routine awaits, runs.
  auto reach = [this, &data] {
    data->isReached = true;
    TriggerEvent(OnFlyingObjectReached, data);
  };
  engine::Routine flight = kind->StartFlying(data, reach);
  co_await std::move(flight);
  // A flight done within its first step is put away in the next frame, so
  // its creator hears of the creation before the record is gone.
  if (gameObject()->engine().time().frameCount == startFrame) co_await engine::NextFrame{};
  // The handle and the flag are settled before the event, so a subscriber that cancels this record
  // gets an early return instead of stopping this routine or pooling the instance twice.
  data->routine = {};
  data->isDestroyed = true;
  TriggerEvent(OnFlyingObjectDestroyed, data);
  RemoveFromIndexes(data);
  SceneObjectPool::Instance().PoolSceneObject(instance);
}

const FlyingObjectModule::TargetPosition* FlyingObjectModule::FindTarget(const std::string& id) {
  if (auto it = targets.find(id); it != targets.end()) return &it->second.position;
  // Once per id: a harvest sends dozens of flights to one missing target.
  if (reportedTargets.insert(id).second)
    engine::Log::Error("No flying-object target is registered under the id '" + id +
                       "'; flights to it land where their records say");
  return nullptr;
}

const std::string* FlyingObjectModule::EndTarget(const std::string& id) {
  auto it = targets.find(id);
  if (it == targets.end()) return nullptr;
  if (it->second.standIns.empty() || it->second.Shown()) return &it->first;
  for (const std::string& standIn : it->second.standIns) {
    if (!FindTarget(standIn)) continue;
    auto at = targets.find(standIn);
    if (at->second.Shown()) return &at->first;
  }
  return nullptr;
}

// Not silent, so whoever waits for the arrival still hears of it.
void FlyingObjectModule::Fail(const Record& data, const std::string& error) {
  engine::Log::Error(error);
  CancelFlyingObject(data, false);
}

void FlyingObjectModule::CancelFlyingObject(const Record& data, bool silent) {
  // A record put away already may have left its instance to another record.
  if (!data || data->isDestroyed) return;
  // Both flags go up before the events, so a nested cancel from a subscriber returns at once. A
  // paused record has neither routine nor instance, hence the checks further down.
  data->isReached = true;
  data->isDestroyed = true;
  if (!silent) {
    TriggerEvent(OnFlyingObjectReached, data);
    TriggerEvent(OnFlyingObjectDestroyed, data);
  }
  RemoveFromIndexes(data);
  if (data->routine) {
    StopRoutine(data->routine);
    data->routine = {};
  }
  if (data->gameObject) SceneObjectPool::Instance().PoolSceneObject(data->gameObject.get());
}

// Walks backwards because each cancel erases from the list. Subscribers may shorten it further, so
// the index is checked again, and the record is copied because a reference into the list would not
// survive the erase.
void FlyingObjectModule::CancelAllFlyingObjects(bool silent) {
  for (auto& [path, list] : activeObjects)
    for (size_t i = list.size(); i-- > 0;)
      if (i < list.size()) CancelFlyingObject(Record(list[i]), silent);
}

// A record that starts and ends at the same target is listed there twice; the two calls for
// objectsByTarget take out one entry each. Emptied lists keep their key.
void FlyingObjectModule::RemoveFromIndexes(const Record& data) {
  auto remove = [&data](std::unordered_map<std::string, std::vector<Record>>& map, const std::string& key) {
    if (key.empty()) return;
    auto it = map.find(key);
    if (it == map.end()) return;
    auto& list = it->second;
    if (auto at = std::find(list.begin(), list.end(), data); at != list.end()) list.erase(at);
  };
  remove(activeObjects, data->assetPath);
  remove(objectsByTarget, data->endTargetId);
  remove(objectsByTarget, data->startId);
  remove(objectsByReachTarget, data->targetId);
}

// Keys outlive their records, so the lists themselves are checked. Paused records count too.
bool FlyingObjectModule::HasFlyingObject() const {
  return std::any_of(activeObjects.begin(), activeObjects.end(),
                     [](const auto& entry) { return !entry.second.empty(); });
}

const std::vector<FlyingObjectModule::Record>* FlyingObjectModule::GetFlyingObjectsWithId(const std::string& id) const {
  auto it = activeObjects.find(id);
  return it == activeObjects.end() ? nullptr : &it->second;
}

const std::vector<FlyingObjectModule::Record>* FlyingObjectModule::GetFlyingObjectsWithTarget(
    const std::string& id) const {
  auto it = objectsByReachTarget.find(id);
  return it == objectsByReachTarget.end() ? nullptr : &it->second;
}

std::optional<engine::Vec3> FlyingObjectModule::ShownTargetPosition(const std::string& id) const {
  auto it = targets.find(id);
  if (it == targets.end() || !it->second.Shown() || !it->second.position) return std::nullopt;
  return it->second.position();
}

void FlyingObjectModule::RegisterTarget(const std::string& id, TargetPosition position) {
  // A repeated id replaces the earlier registration. With no shown function the target counts as
  // shown.
  targets[id] = Target{std::move(position), {}, {}};
}

void FlyingObjectModule::RegisterTarget(const std::string& id, TargetPosition position, TargetShown shown,
                                        std::vector<std::string> standIns) {
  targets[id] = Target{std::move(position), std::move(shown), std::move(standIns)};
}

// An entry whose transform is unset also falls back to the target root.
engine::GameObject* FlyingObjectModule::GetLayerTransform(const std::string& layer) const {
  auto it = layerMap.find(layer.empty() ? std::string("Default") : layer);
  if (it != layerMap.end() && it->second) return it->second.get();
  return targetRoot.get();
}

void FlyingObjectModule::OnTargetPositionChanged(const std::string& id) {
  auto listed = objectsByTarget.find(id);
  auto target = targets.find(id);
  if (listed == objectsByTarget.end() || target == targets.end()) return;
  RefreshCanvas();
  const engine::Vec3 end = Project(target->second.position());
  // Only ends follow: a record starting at this target keeps its start.
  for (const Record& data : listed->second)
    if (data->endTargetId == id) {
      data->endViewportPosition = end;
      data->UpdateCanvasPositions(targetRootRect);
    }
}

// For a rectangle with x -960 and width 1920, a local x of 480 gives (480 + 960) / 1920 = 0.75. An
// empty rectangle returns zero rather than dividing by zero.
engine::Vec3 FlyingObjectModule::Project(engine::Vec3 world) const {
  if (uiCamera) return uiCamera->WorldToViewportPoint(world);
  // Without a UI camera the canvas is the screen: viewport units follow from
  // the point's place in the target root's rectangle.
  if (!targetRoot || targetRootRect.empty()) return {};
  const engine::Vec3 local = targetRoot->InverseTransformPoint(world);
  return {(local.x - targetRootRect.x) / targetRootRect.width, (local.y - targetRootRect.y) / targetRootRect.height, 0};
}

// Each event takes its own args, so an event raised inside a handler does not overwrite them. They
// return to the pool afterwards: a subscriber should keep the record, not the args.
void FlyingObjectModule::TriggerEvent(const FlyingObjectEvent& event, const Record& data) {
  std::unique_ptr<FlyingObjectEventArgs> args = eventArgsPool.Get();
  args->data = data;
  if (event.HasSubscribers()) event.Raise(this, *args);
  eventArgsPool.Pool(std::move(args));
}
