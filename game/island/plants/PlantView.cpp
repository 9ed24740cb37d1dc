/*
 * Binds a plant's picture to its game entity and animates it. Show registers the listeners,
 * applies the entity's present state and starts the seed drop or the spawn scaling; entity events
 * then change the ground's scale and the ripe marks. Update advances the drop first and the scale
 * animation after it. Hide ends the listening and the animations, and the performance-mode
 * subscription runs beside them under its own flag.
 */
#include "game/island/plants/PlantView.h"

#include "core/config/ConfigManager.h"
#include "core/player_level/StatsDataExtensions.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SortingGroup.h"
#include "ui/flying/TextFlyingObject.h"

namespace {

bool IsPerformanceMode() {
  // Without a stats component the mode counts as off.
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasStats() && StatsDataExtensions::IsPerformanceModeEnabled(meta.stats().data);
}

bool IsSeedRainActive() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasSeedRain() && meta.seedRain().state == BoosterState::ACTIVE;
}

// Skips unset references, so a template may leave out optional parts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

const engine::FieldTable<PlantView>& PlantView::Fields() {
  using T = PlantView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("seed", &T::seed)
                                                 .Field("seedTrail", &T::seedTrail)
                                                 .Field("ground", &T::ground)
                                                 .Field("ready", &T::ready)
                                                 .Property("spawnCurve", &T::SpawnCurvePairs, &T::SetSpawnCurvePairs)
                                                 .Property("readyCurve", &T::ReadyCurvePairs, &T::SetReadyCurvePairs)
                                                 .Field("startScale", &T::startScale)
                                                 .Field("endScale", &T::endScale)
                                                 .Field("goldenSeedGlow", &T::goldenSeedGlow)
                                                 .Field("sparkles", &T::sparkles)
                                                 .Field("goldenSparkles", &T::goldenSparkles)
                                                 .Field("sortingGroup", &T::sortingGroup);
  return table;
}

// The field table exchanges curves as flat float lists; these accessors convert to and from the
// curve members.
std::vector<float> PlantView::SpawnCurvePairs() const { return PairsOf(spawnCurve_); }
void PlantView::SetSpawnCurvePairs(const std::vector<float>& pairs) { spawnCurve_ = CurveFromPairs(pairs); }
std::vector<float> PlantView::ReadyCurvePairs() const { return PairsOf(readyCurve_); }
void PlantView::SetReadyCurvePairs(const std::vector<float>& pairs) { readyCurve_ = CurveFromPairs(pairs); }

void PlantView::Show(GameEntity* entity) {
  // A view can be shown again for another entity, so it first leaves the old one and drops any
  // running animation; a null entity ends there, with the view unbound.
  StopListening();
  drop_.reset();
  scale_.reset();
  if (entity == nullptr) return;
  entity_ = entities::EntityHandle<GameEntity>(entity);
  const bool golden = entity->isGoldenSeed();
  SetActive(goldenSeedGlow, golden);
  SetActive(goldenSparkles, golden);
  entity->AddPlantReadyToCollectListener(static_cast<IPlantReadyToCollectListener*>(this));
  entity->AddPlantProducingListener(static_cast<IPlantProducingListener*>(this));
  entity->AddGoldenSeedListener(static_cast<IGoldenSeedListener*>(this));
  // Applies ripeness at once, so an already ripe plant gets its marks without waiting for an
  // event. It comes before StartDrop, so a spawn curve started on landing replaces the ready
  // curve.
  ApplyReady(*entity);
  StartDrop(entity->isNewPlant());
  if (sortingGroup && entity->hasConfigId())
    if (ConfigEntity* config = ConfigManager::GetConfig(*entity); config != nullptr && config->hasPlantConfig())
      sortingGroup->sortingOrder = config->plantConfig().sortingOrder;
  // ApplyReady has already set the sparkles using the previous flag, so they are worked out again
  // once the mode is read.
  performanceMode_ = IsPerformanceMode();
  UpdateSparkles();
  Subscribe(true);
}

void PlantView::Hide(GameEntity*) {
  // Works from the stored handle, not from the argument.
  Subscribe(false);
  StopListening();
  drop_.reset();
  scale_.reset();
}

// The event is static and can outlive this view, so the handler must not stay registered. After a
// Hide this does nothing.
void PlantView::OnDestroy() { Subscribe(false); }

void PlantView::Subscribe(bool on) {
  // The flag makes repeated calls harmless: two Shows in a row add the handler once, which one
  // removal undoes.
  if (on == subscribed_) return;
  subscribed_ = on;
  if (on)
    StatsDataExtensions::OnPerformanceModeChanged += {this, &PlantView::OnPerformanceModeChanged};
  else
    StatsDataExtensions::OnPerformanceModeChanged -= {this, &PlantView::OnPerformanceModeChanged};
}

void PlantView::OnPerformanceModeChanged(StatsData* stats) {
  // Without stats the last known mode stays in force.
  if (stats == nullptr) return;
  performanceMode_ = StatsDataExtensions::IsPerformanceModeEnabled(*stats);
  UpdateSparkles();
}

void PlantView::StopListening() {
  // The pointer is taken before the handle is reset. Null means there is no entity left to
  // unregister from, and the has-checks skip listener components it no longer carries.
  GameEntity* entity = entity_.Get();
  entity_.Reset();
  if (entity == nullptr) return;
  if (entity->hasPlantReadyToCollectListener())
    entity->RemovePlantReadyToCollectListener(static_cast<IPlantReadyToCollectListener*>(this));
  if (entity->hasPlantProducingListener())
    entity->RemovePlantProducingListener(static_cast<IPlantProducingListener*>(this));
  if (entity->hasGoldenSeedListener()) entity->RemoveGoldenSeedListener(static_cast<IGoldenSeedListener*>(this));
}

void PlantView::OnPlantReadyToCollect(GameEntity* entity) {
  if (entity != nullptr) ApplyReady(*entity);
}

void PlantView::OnPlantProducing(GameEntity*, float time, float currentTime) {
  if (!ground) return;
  // A zero growth time is ripe at once.
  const float t = time > 0 ? currentTime / time : 1.0f;
  // Linear blend: with the default scales, time 10 and currentTime 5 give t = 0.5 and a ground
  // scale of 0.65 in x and y. t is not clamped; ApplyReady sets the exact end scale.
  ground->SetLocalScale(startScale + (endScale - startScale) * t);
}

void PlantView::OnGoldenSeed(GameEntity*) {}

void PlantView::ApplyReady(const GameEntity& entity) {
  const bool isReady = entity.isPlantReadyToCollect();
  // The marks are switched both ways, so a plant that stops being ripe loses them; the scaling
  // below is for ripe plants only.
  for (const auto& mark : ready) SetActive(mark, isReady);
  UpdateSparkles();
  if (!isReady) return;
  if (ground) ground->SetLocalScale(endScale);
  // The curve scales the view's own object, apart from the ground's growth scale set above.
  StartScale(readyCurve_);
}

void PlantView::UpdateSparkles() {
  const GameEntity* entity = entity_.Get();
  // Golden plants are left out because Show gives them their own sparkles. An unbound view counts
  // as not ripe.
  const bool show =
      entity != nullptr && entity->isPlantReadyToCollect() && !entity->isGoldenSeed() && !performanceMode_;
  SetActive(sparkles, show);
}

void PlantView::StartDrop(bool dropped) {
  // A plant that is not new, or a template without a seed, skips the fall but still goes through
  // landing, which shows the ground and plays the spawn curve.
  if (!dropped || !seed) {
    LandSeed();
    return;
  }
  seed->SetActive(true);
  SetActive(ground, false);
  seed->SetLocalPosition({0, kDropHeight, 0});
  SetActive(seedTrail, IsSeedRainActive());
  // Holding a value, even 0, is what marks the drop as running for Update.
  drop_ = 0.0f;
}

void PlantView::LandSeed() {
  // Ends the drop first, since Update does not touch the scale animation while one is running.
  drop_.reset();
  SetActive(seed, false);
  SetActive(ground, true);
  StartScale(spawnCurve_);
}

void PlantView::StartScale(const engine::Curve& curve) {
  // A template without the curve keeps its scale rather than vanish at 0.
  if (curve.empty()) return;
  // Only the curve's address is kept, so callers must pass one that outlives the animation, as the
  // member curves do.
  scale_ = Animation{&curve, 0};
  // Applies the first value now, so no frame shows the old scale before the next Update.
  gameObject()->SetLocalScale(engine::Vec3{1, 1, 1} * curve.Evaluate(0));
}

void PlantView::Update() {
  if (!drop_ && !scale_) return;
  const float dt = engine::GetTime().deltaTime;
  if (drop_) {
    *drop_ += dt;
    // The drop is timed even if the seed object has gone, so landing still happens. Frame time
    // beyond the duration is not passed on to the scaling.
    if (*drop_ >= kDropDuration) {
      LandSeed();
    } else if (seed) {
      // Falls at constant speed: 0.1 s into the 0.3 s drop the seed is at 9 - 9 * (1/3) = 6.
      seed->SetLocalPosition({0, kDropHeight - kDropHeight * (*drop_ / kDropDuration), 0});
    }
    return;
  }
  // scale_ must hold a value here, because the first check let the call through and no drop is
  // running.
  scale_->time += dt;
  const engine::Curve& curve = *scale_->curve;
  const float duration = curve.length();
  // Capped at the curve's end, so a long frame still finishes exactly on the last value.
  const float at = scale_->time < duration ? scale_->time : duration;
  gameObject()->SetLocalScale(engine::Vec3{1, 1, 1} * curve.Evaluate(at));
  if (scale_->time >= duration) scale_.reset();
}
