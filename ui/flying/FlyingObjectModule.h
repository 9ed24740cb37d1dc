#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/utils/Event.h"
#include "framework/utils/pools/ObjectPool.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Routine.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/system/UIModule.h"

class FlyingObjectTarget;

struct FlyingObjectEventArgs {
  std::shared_ptr<FlyingObjectData> data;
};

// Flies small UI objects from a start point to a target and tells the game
// when each was created, reached its target and was put away. Instances come
// from the scene object pool by the record's asset path.
class FlyingObjectModule final : public UIModule {
  ENGINE_REFLECT(FlyingObjectModule)
  using Record = std::shared_ptr<FlyingObjectData>;
  using FlyingObjectEvent = Event<FlyingObjectModule*, const FlyingObjectEventArgs&>;
  using TargetPosition = std::function<engine::Vec3()>;
  using TargetShown = std::function<bool()>;

  struct LayerData {
    std::string id;
    engine::Ref<engine::GameObject> transform;
  };

  FlyingObjectModule();

  FlyingObjectEvent OnFlyingObjectCreated;
  FlyingObjectEvent OnFlyingObjectReached;
  FlyingObjectEvent OnFlyingObjectDestroyed;
  engine::Ref<engine::GameObject> targetRoot;
  engine::Ref<engine::Camera> uiCamera;
  std::vector<LayerData> layers{LayerData{"Default", {}}};

  // A layer id listed twice throws: the scene is set up wrong.
  void Initialize() override;
  void OnFrameBuilt(engine::GameObject& frame) override;
  void Destroy() override {}

  void CreateFlyingObject(const Record& data, bool createPaused = false);
  // Once per record; a record created without pause counts as resumed.
  void ResumeFlyingObject(const Record& data);
  // Does nothing for a record already put away.
  void CancelFlyingObject(const Record& data, bool silent);
  void CancelAllFlyingObjects(bool silent);
  bool HasFlyingObject() const;
  // The module's own lists; null for a key never used.
  const std::vector<Record>* GetFlyingObjectsWithId(const std::string& id) const;
  const std::vector<Record>* GetFlyingObjectsWithTarget(const std::string& id) const;
  void RegisterTarget(const std::string& id, TargetPosition position);
  // A target that can be off the screen, as a counter the screen does not
  // show: while `shown` says so, flights to it end at the first of
  // `standIns` that is shown, or land at once when none is.
  void RegisterTarget(const std::string& id, TargetPosition position, TargetShown shown,
                      std::vector<std::string> standIns);
  bool HasTarget(const std::string& id) const { return targets.contains(id); }
  // Where a registered target on the screen stands now, in world space; none
  // for an id nobody registered or a target off the screen.
  std::optional<engine::Vec3> ShownTargetPosition(const std::string& id) const;
  // The "Default" layer for an empty name; the target root for an unknown one.
  engine::GameObject* GetLayerTransform(const std::string& layer) const;
  void OnTargetPositionChanged(const std::string& id);

  const engine::Rect& TargetRootRect() const { return targetRootRect; }

 private:
  std::vector<std::string> LayerIdColumn() const;
  void SetLayerIdColumn(std::vector<std::string> column);
  std::vector<engine::Ref<engine::GameObject>> LayerTransformColumn() const;
  void SetLayerTransformColumn(std::vector<engine::Ref<engine::GameObject>> column);

  // The canvas follows the screen, which the UI manager's wake-up may see
  // before the first layout; so the rectangle is read again where it is used.
  void RefreshCanvas();
  void Register(FlyingObjectTarget& target);
  engine::Vec3 Project(engine::Vec3 world) const;
  void TriggerEvent(const FlyingObjectEvent& event, const Record& data);
  engine::Routine StartFlying(engine::GameObject* instance, Record data);
  void RemoveFromIndexes(const Record& data);
  // Puts a record away that cannot fly, with the error that says why.
  void Fail(const Record& data, const std::string& error);
  // The place a registered target gives, or null; an id nobody registered
  // is reported once, as a flight to it lands where its record says.
  const TargetPosition* FindTarget(const std::string& id);
  // The registered id a flight to the registered `id` ends at: itself, or
  // the stand-in on the screen; null when it is off the screen and none is.
  const std::string* EndTarget(const std::string& id);

  struct Target {
    TargetPosition position;
    TargetShown shown;  // none: always on the screen
    std::vector<std::string> standIns;
    bool Shown() const { return !shown || shown(); }
  };

  engine::Rect targetRootRect;
  ObjectPool<std::unique_ptr<FlyingObjectEventArgs>> eventArgsPool;
  std::unordered_map<std::string, std::vector<Record>> activeObjects;
  std::unordered_map<std::string, std::vector<Record>> objectsByReachTarget;
  std::unordered_map<std::string, std::vector<Record>> objectsByTarget;
  std::unordered_map<std::string, Target> targets;
  std::unordered_set<std::string> reportedTargets;
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> layerMap;
};
