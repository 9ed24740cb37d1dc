/*
 * Covers a map area with clouds and fades them out when its entity is unlocked. Link stores the
 * entity, Show starts listening and sets the clouds to match the current state, and Hide stops
 * listening. While the fade runs the entity is flagged as unlocking, which UnlockMapAreaSystem's
 * queued popups wait on.
 */
#include "game/map/map_progression/MapAreaViewController.h"

#include <memory>
#include <utility>

#include "generated/GameEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

const engine::FieldTable<MapAreaViewController>& MapAreaViewController::Fields() {
  using T = MapAreaViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("clouds", &T::clouds).Field("index", &T::index);
  return table;
}

void MapAreaViewController::Link(GameEntity* entity, GameContext& context) {
  ViewController::Link(entity, context);
  entity_ = entities::EntityHandle<GameEntity>(entity);
}

void MapAreaViewController::Show() {
  ViewController::Show();
  GameEntity* entity = entity_.Get();
  if (entity == nullptr) return;
  entity->AddMapAreaUnlockedListener(this);
  // An area unlocked earlier shows clear at once, with no fade and no unlocking flag.
  SetCloudAlpha(entity->isMapAreaUnlocked() ? 0.0f : 1.0f);
}

void MapAreaViewController::OnMapAreaUnlocked(GameEntity* entity) {
  entity->isMapAreaUnlocking(true);
  // The entity may be gone when the last fade ends, so the callback holds a handle and not the
  // pointer.
  entities::EntityHandle<GameEntity> handle(entity);
  RemoveClouds([handle] {
    if (GameEntity* area = handle.Get()) area->isMapAreaUnlocking(false);
  });
}

void MapAreaViewController::Hide() {
  GameEntity* entity = entity_.Get();
  if (entity != nullptr && entity->hasMapAreaUnlockedListener()) entity->RemoveMapAreaUnlockedListener(this);
}

void MapAreaViewController::RemoveClouds(std::function<void()> onComplete) {
  // The last fade to end calls back; with no clouds that is at once.
  auto left = std::make_shared<size_t>(0);
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  // All clouds are counted before any fade starts, so an early end cannot bring the count to zero
  // while others are still to come.
  for (const auto& cloud : clouds)
    if (cloud) ++*left;
  if (*left == 0) {
    if (*done) (*done)();
    return;
  }
  engine::Random& random = engine::Engine::Current().random();
  for (const auto& cloud : clouds) {
    if (!cloud) continue;
    engine::Ref<engine::SpriteRenderer> target = cloud;
    const float start = static_cast<float>(cloud->color.a) / 255.0f;
    // A fade ends once, whether it completes or its cloud goes first.
    auto ended = std::make_shared<bool>(false);
    // Both OnComplete and OnKill lead here. Without the flag, one of two clouds could count twice
    // and call back while the other still fades.
    auto end = [left, done, ended] {
      if (*ended) return;
      *ended = true;
      if (--*left == 0 && *done) (*done)();
    };
    tween::Value(start, 0.0f, kFadeDuration,
                 [target](float alpha) {
                   // Adding 0.5 rounds to the nearest byte: 0.5 gives 128, and 1.0 gives 255.5,
                   // cut to 255.
                   if (target) target->color.a = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
                 })
        .SetDelay(random.Range(0.0f, kMaxFadeDelay))
        .SetLink(cloud->gameObject())
        .OnComplete(end)
        .OnKill(end);
  }
}

void MapAreaViewController::SetCloudAlpha(float alpha) {
  for (const auto& cloud : clouds)
    if (cloud) cloud->color.a = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
}
