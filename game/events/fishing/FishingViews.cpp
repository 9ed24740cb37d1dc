/*
 * Shows the fishing entities on screen. The background view writes the rod tip's position into the
 * hook entity, and the hook view reads it there to draw the line from tip to hook. The hook view
 * also follows the session, hanging pooled fish under the hook as the catch grows and giving them
 * back when the session is removed or the view hides. The fish view sizes a fish by its kind's
 * value and turns it the way it swims.
 */
#include "game/events/fishing/FishingViews.h"

#include <algorithm>
#include <cmath>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

const engine::FieldTable<FishingBackgroundViewController>& FishingBackgroundViewController::Fields() {
  using T = FishingBackgroundViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(GameElementViewController::Fields()).Field("hookTarget", &T::hookTarget);
  return table;
}

void FishingBackgroundViewController::Update() {
  engine::GameObject* tip = hookTarget.get();
  GameEntity* hook = Contexts::sharedInstance().game().fishingHookEntity();
  if (tip == nullptr || hook == nullptr || !hook->hasFishingHook()) return;
  // In place: the hook's view reads it every frame.
  hook->fishingHook().hookPosition = tip->position().xy();
}

const engine::FieldTable<FishingHookViewController>& FishingHookViewController::Fields() {
  using T = FishingHookViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("lineRenderer", &T::lineRenderer)
                                                 .Field("caughtFishContainer", &T::caughtFishContainer)
                                                 .Field("container", &T::container);
  return table;
}

void FishingHookViewController::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddAnyFishingSessionListener(static_cast<IAnyFishingSessionListener*>(this));
  entity->AddAnyFishingSessionRemovedListener(static_cast<IAnyFishingSessionRemovedListener*>(this));
}

void FishingHookViewController::DeregisterListeners(GameEntity* entity) {
  // The entity may have lost a listener component already, so each is checked before removal. The
  // base class goes last, the reverse of registering.
  if (entity->hasAnyFishingSessionListener())
    entity->RemoveAnyFishingSessionListener(static_cast<IAnyFishingSessionListener*>(this));
  if (entity->hasAnyFishingSessionRemovedListener())
    entity->RemoveAnyFishingSessionRemovedListener(static_cast<IAnyFishingSessionRemovedListener*>(this));
  GameElementViewController::DeregisterListeners(entity);
}

// Point 0 of the line is the rod tip and point 1 the hook. Does nothing while there is no line,
// entity or hook component.
void FishingHookViewController::RefreshLineStart() {
  engine::LineRenderer* line = lineRenderer.get();
  const GameEntity* hook = gameEntity();
  if (line == nullptr || hook == nullptr || !hook->hasFishingHook()) return;
  const engine::Vec2 tip = hook->fishingHook().hookPosition;
  line->SetPosition(0, engine::Vec3{tip.x, tip.y, 0});
}

void FishingHookViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  GameElementViewController::OnPosition(entity, value);
  RefreshLineStart();
  if (engine::LineRenderer* line = lineRenderer.get()) line->SetPosition(1, gameObject()->position());
}

void FishingHookViewController::Update() {
  // Repeated each frame because the rod tip is changed in place, which raises no position event
  // that would redraw the line.
  RefreshLineStart();
  if (engine::LineRenderer* line = lineRenderer.get()) line->SetPosition(1, gameObject()->position());
}

// The session brings totals, not additions, so this hangs just the difference: with a count of 3
// and one fish already hanging, two more are added. A lower count takes none away.
void FishingHookViewController::OnAnyFishingSession(GameEntity*, const OrderedMap<std::string, int32_t>& caughtFish,
                                                    DateTime) {
  engine::GameObject* parent = caughtFishContainer.get();
  if (parent == nullptr) return;
  engine::Random& random = engine::Engine::Current().random();
  bool added = false;
  for (const auto& [kind, count] : caughtFish) {
    const ConfigEntity* config = ConfigManager::GetConfig(kind);
    if (config == nullptr || !config->hasPrefab()) continue;
    std::vector<engine::GameObject*>& hanging = shown_[kind];
    while (static_cast<int32_t>(hanging.size()) < count) {
      engine::GameObject* fish = SceneObjectPool::Instance().GetSceneObject(config->prefab().path);
      // Leaves the loop when the pool has no object to give; the list would otherwise never reach
      // the count.
      if (fish == nullptr) break;
      fish->SetParent(parent, false);
      // A pooled fish may keep the transform of its last use, so position, scale and rotation are
      // all set anew, with a random tilt so the fish don't hang alike.
      fish->SetLocalPosition({});
      fish->SetLocalScale({1, 1, 1});
      fish->SetLocalRotation(static_cast<float>(random.Range(-20, 20)));
      fish->SetActive(true);
      hanging.push_back(fish);
      added = true;
    }
  }
  if (added && container) {
    engine::GameObject* target = container.get();
    // A catch can come while the last punch is still running. Stopping it and restoring scale 1
    // keeps the swollen size from becoming the new start; the two yoyo loops then go out to
    // kPunchScale and back.
    tween::Kill(target);
    target->SetLocalScale({1, 1, 1});
    tween::Scale(target, {kPunchScale, kPunchScale, kPunchScale}, kPunchSeconds).SetLoops(2, tween::LoopType::Yoyo);
  }
}

void FishingHookViewController::OnAnyFishingSessionRemoved(GameEntity*) { ReturnShown(); }

void FishingHookViewController::Hide() {
  // The hanging fish belong to the pool, so they go back before the view itself is hidden.
  ReturnShown();
  GameElementViewController::Hide();
}

void FishingHookViewController::ReturnShown() {
  for (auto& [kind, hanging] : shown_)
    for (engine::GameObject* fish : hanging) SceneObjectPool::Instance().PoolSceneObject(fish);
  // Forgets the returned objects, so the next session counts from zero and no pointer to a pooled
  // fish is kept.
  shown_.clear();
}

size_t FishingHookViewController::ShownCount(const std::string& kind) const {
  auto it = shown_.find(kind);
  return it == shown_.end() ? 0 : it->second.size();
}

const engine::FieldTable<FishViewController>& FishViewController::Fields() {
  using T = FishViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("visualContainer", &T::visualContainer);
  return table;
}

// The more a kind is worth, the smaller it is drawn. With a highest value of 10, a fish worth 0
// gets 1.9, one worth 5 gets 1.1 and one worth 10 gets 0.3. The first check avoids dividing by
// zero.
float FishViewController::SizeFor(float own, float highest) {
  if (highest <= 0) return 0.3f;
  return (highest - own) / highest * 1.6f + 0.3f;
}

void FishViewController::Show() {
  GameElementViewController::Show();
  float highest = 0;
  for (const ConfigEntity* kind :
       ConfigManager::GetConfig(ConfigMatcher::AllOf(ConfigMatcher::FishConfig(), ConfigMatcher::UniqueId())))
    highest = std::max(highest, kind->fishConfig().rarityPoint);
  const GameEntity* fish = gameEntity();
  const ConfigEntity* own =
      fish != nullptr && fish->hasConfigId() ? ConfigManager::GetConfig(fish->configId().id) : nullptr;
  // A fish whose kind is not found counts as worth 0, and so gets the largest size. The size goes
  // on the object itself, while mirroring uses the visual container, so neither overwrites the
  // other.
  const float size = SizeFor(own != nullptr && own->hasFishConfig() ? own->fishConfig().rarityPoint : 0, highest);
  gameObject()->SetLocalScale({size, size, 1});
}

// Undoes mirroring left from an earlier use, so the fish faces left until it moves.
void FishViewController::OnEnable() {
  if (engine::GameObject* visual = visualContainer.get())
    visual->SetLocalScale({kVisualScale, kVisualScale, kVisualScale});
}

void FishViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  // Measured before the base handler runs, while the object is still at its old place; afterwards
  // the difference would be lost.
  const float moved = value.x - gameObject()->position().x;
  GameElementViewController::OnPosition(entity, value);
  engine::GameObject* visual = visualContainer.get();
  // Steps of 0.001 or less sideways keep the current facing, so a fish that is still or moves only
  // vertically does not flip.
  if (visual == nullptr || std::abs(moved) <= 0.001f) return;
  // The art faces left; moving right mirrors it.
  visual->SetLocalScale({moved > 0 ? -kVisualScale : kVisualScale, kVisualScale, kVisualScale});
}
