/*
 * Declares the plant picture as a component whose object references, scales and curves are filled
 * through reflection, while its running state stays private. Show and Hide bracket the time it
 * follows an entity, and the listener callbacks are meant for that span. Two optional members, one
 * for the falling seed and one for the scale curve, tell Update what to advance.
 */
#pragma once

#include <optional>
#include <vector>

#include "game/island/board/IBoardObjectView.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Curve.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class GameObject;
class SortingGroup;
}  // namespace engine
struct StatsData;

// A plant kind's own picture: a new plant's seed drops in, the ground grows
// with the plant and a ripe plant shows its ready marks and sparkles.
class PlantView final : public engine::Behaviour,
                        public engine::Reflectable,
                        public engine::IUnseen,
                        public IBoardObjectView,
                        public IPlantReadyToCollectListener,
                        public IPlantProducingListener,
                        public IGoldenSeedListener {
  ENGINE_REFLECT(PlantView)
  engine::Ref<engine::GameObject> seed;
  // Switched on at the start of a drop only while seed rain is active.
  engine::Ref<engine::GameObject> seedTrail;
  // Hidden while the seed falls, then grown from startScale to endScale.
  engine::Ref<engine::GameObject> ground;
  // Shown and hidden together as ripeness changes.
  std::vector<engine::Ref<engine::GameObject>> ready;
  // The z value equals that of endScale, so by default growth changes only width and height.
  engine::Vec3 startScale{0.3f, 0.3f, 1};
  engine::Vec3 endScale{1, 1, 1};
  engine::Ref<engine::GameObject> goldenSeedGlow;
  // For ripe plants that are not golden, and off in performance mode; goldenSparkles follows the
  // golden flag alone.
  engine::Ref<engine::GameObject> sparkles;
  engine::Ref<engine::GameObject> goldenSparkles;
  // Takes its order from the plant's configuration and keeps the template's order when there is
  // none.
  engine::Ref<engine::SortingGroup> sortingGroup;

  void Show(GameEntity* entity) override;
  void Hide(GameEntity* entity) override;
  void OnPlantReadyToCollect(GameEntity* entity) override;
  void OnPlantProducing(GameEntity* entity, float time, float currentTime) override;
  void OnGoldenSeed(GameEntity* entity) override;

  // Seconds a dropped seed falls, and the height it falls from.
  static constexpr float kDropDuration = 0.3f;
  static constexpr float kDropHeight = 9;

  const engine::Curve& SpawnCurve() const { return spawnCurve_; }
  // A running animation points at this member, so a new curve takes effect in the middle of it.
  void SetSpawnCurve(engine::Curve curve) { spawnCurve_ = std::move(curve); }
  void SetReadyCurve(engine::Curve curve) { readyCurve_ = std::move(curve); }
  bool IsDropping() const { return drop_.has_value(); }
  bool IsScaling() const { return scale_.has_value(); }
  // Advances the drop and the scale animation by the frame's time.
  void Update() override;

 protected:
  void OnDestroy() override;

 private:
  // Does not own the curve, which has to stay in place until the animation is reset.
  struct Animation {
    const engine::Curve* curve = nullptr;
    float time = 0;
  };
  std::vector<float> SpawnCurvePairs() const;
  void SetSpawnCurvePairs(const std::vector<float>& pairs);
  std::vector<float> ReadyCurvePairs() const;
  void SetReadyCurvePairs(const std::vector<float>& pairs);

  void ApplyReady(const GameEntity& entity);
  void UpdateSparkles();
  void StartDrop(bool dropped);
  void LandSeed();
  void StartScale(const engine::Curve& curve);
  void StopListening();
  void Subscribe(bool on);
  void OnPerformanceModeChanged(StatsData* stats);

  engine::Curve spawnCurve_;
  engine::Curve readyCurve_;
  // A handle rather than a pointer, as the entity may go before the view does; check Get() for
  // null.
  entities::EntityHandle<GameEntity> entity_;
  std::optional<float> drop_;  // seconds the seed has fallen
  // May be set while drop_ is too; it then waits until the seed has landed.
  std::optional<Animation> scale_;
  bool performanceMode_ = false;
  // Mirrors whether the static event holds this view's handler; only Subscribe changes it.
  bool subscribed_ = false;
};
