/*
 * Passes the arrival and removal of sea crates on to the base class through OnProducedAdded and
 * OnProducedRemoved. Show registers the controller as a listener on its game entity and on a meta
 * entity made for this purpose; Hide and DeregisterListeners undo both through Unregister before
 * the base class does its part. The two handles remember where the listeners sit, so removal does
 * not depend on what gameEntity() returns by then.
 */
#include "game/world/level/SwimmingBuildingViewController.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"

const engine::FieldTable<SwimmingBuildingViewController>& SwimmingBuildingViewController::Fields() {
  using T = SwimmingBuildingViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(WorldBuildingViewController::Fields()).Field("buildingClip", &T::buildingClip);
  return table;
}

void SwimmingBuildingViewController::Show() {
  // Clears an earlier registration, so showing twice in a row leaves one set of listeners and one
  // meta entity.
  Unregister();
  if (GameEntity* entity = gameEntity()) {
    entity->AddAnySeaCrateListener(static_cast<IAnySeaCrateListener*>(this));
    entity->AddAnySeaCrateRemovedListener(static_cast<IAnySeaCrateRemovedListener*>(this));
    listened_ = entities::EntityHandle<GameEntity>(entity);
  }
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnySeaCrateBuildingBoostListener(static_cast<IAnySeaCrateBuildingBoostListener*>(this));
  listener->AddAnySeaCrateBuildingBoostRemovedListener(static_cast<IAnySeaCrateBuildingBoostRemovedListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  WorldBuildingViewController::Show();
}

void SwimmingBuildingViewController::Hide() {
  Unregister();
  WorldBuildingViewController::Hide();
}

void SwimmingBuildingViewController::DeregisterListeners(GameEntity* entity) {
  Unregister();
  WorldBuildingViewController::DeregisterListeners(entity);
}

void SwimmingBuildingViewController::Unregister() {
  if (GameEntity* entity = listened_.Get()) {
    // The listener component may already be gone from the entity, so it is checked before the
    // removal.
    if (entity->hasAnySeaCrateListener()) entity->RemoveAnySeaCrateListener(static_cast<IAnySeaCrateListener*>(this));
    if (entity->hasAnySeaCrateRemovedListener())
      entity->RemoveAnySeaCrateRemovedListener(static_cast<IAnySeaCrateRemovedListener*>(this));
  }
  listened_.Reset();
  // Show created this entity solely to carry the boost listeners, so it goes with them.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

entities::Group& SwimmingBuildingViewController::ProducedGroup() {
  // A crate already marked Destroyed no longer counts, even while its entity still exists.
  return Contexts::sharedInstance().game().GetGroup(
      GameMatcher::AllOf(GameMatcher::SeaCrate()).NoneOf(GameMatcher::Destroyed()));
}

size_t SwimmingBuildingViewController::MaximumProduced() const {
  const ConfigContext& config = Contexts::sharedInstance().config();
  // The limit is raised to at least 0 before the cast, since -1 would turn into a huge size_t.
  // Without a configuration the limit is 0.
  return config.hasSeaCrateConfig() ? static_cast<size_t>(std::max(config.seaCrateConfig().maxCrate, 0)) : 0;
}

void SwimmingBuildingViewController::OnAnySeaCrate(GameEntity*) { OnProducedAdded(); }

void SwimmingBuildingViewController::OnAnySeaCrateRemoved(GameEntity*) { OnProducedRemoved(); }
