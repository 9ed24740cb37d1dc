/*
 * Moves the HeroNearby mark between objects by comparing their distances to the hero. Two
 * collectors gather the hero and the objects as they change; Execute makes one full pass when
 * either holds something and then empties both, so a frame without movement ends after two counts.
 * Initialize has to run first, since it fetches the group and switches the collectors on.
 */
#include "game/world/interactables/HeroNearbySystem.h"

#include <limits>

#include "ecs/Contexts.h"
#include "game/world/interactables/ICheckHeroNearbyShape.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIViews.h"

HeroNearbySystem::HeroNearbySystem(Contexts& contexts) : game_(contexts.game()) {
  // Made here for the systems group to watch; they collect from Initialize on.
  heroMoves_ = game_.CreateCollector(GameMatcher::AllOf(GameMatcher::Hero(), GameMatcher::Position()));
  heroMoves_->Deactivate();
  objectMoves_ = game_.CreateCollector(GameMatcher::AllOf(GameMatcher::CheckHeroNearby(), GameMatcher::Position()));
  objectMoves_->Deactivate();
  SetIdleWhenEmpty({heroMoves_.get(), objectMoves_.get()});
}

// Defined here, where Collector is a complete type, because the header only forward-declares it
// and the unique_ptr members must be able to delete it.
HeroNearbySystem::~HeroNearbySystem() = default;

void HeroNearbySystem::Initialize() {
  objects_ = &game_.GetGroup(GameMatcher::AllOf(GameMatcher::CheckHeroNearby(), GameMatcher::Position()));
  heroMoves_->Activate();
  objectMoves_->Activate();
}

void HeroNearbySystem::Execute() {
  if (objects_ == nullptr) return;
  // One pass answers for the hero and every object that moved this frame.
  if (heroMoves_->count() == 0 && objectMoves_->count() == 0) return;
  UpdateNearby();
  heroMoves_->ClearCollectedEntities();
  objectMoves_->ClearCollectedEntities();
}

void HeroNearbySystem::TearDown() {
  if (heroMoves_ != nullptr) heroMoves_->Deactivate();
  if (objectMoves_ != nullptr) objectMoves_->Deactivate();
}

void HeroNearbySystem::UpdateNearby() {
  GameEntity* hero = game_.heroEntity();
  if (hero == nullptr || !hero->hasPosition()) return;
  const engine::Vec3 h = hero->position().value;
  GameEntity* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (GameEntity* object : objects_->GetEntities<GameEntity>()) {
    const auto& shape = object->checkHeroNearby().shape;
    if (shape == nullptr || !shape->IsInRange(*hero, *object)) {
      if (object->hasHeroNearby()) object->RemoveHeroNearby();
      continue;
    }
    // Measured from the object's own position, with z and without the shape's offset, so the
    // ranking can differ from how deep the hero stands inside each shape.
    const engine::Vec3 d = object->position().value - h;
    const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    // Marks come off during the pass. With squared distances 9, 4 and 6, the second object takes
    // over from the first, and the third loses its mark in the branch below. On a tie the earlier
    // object stays.
    if (distance < best) {
      if (nearest != nullptr && nearest->hasHeroNearby()) nearest->RemoveHeroNearby();
      nearest = object;
      best = distance;
    } else if (object->hasHeroNearby()) {
      object->RemoveHeroNearby();
    }
  }
  // An open popup still takes marks away but gives none.
  if (nearest == nullptr || UIPopupShortcutBase::HasActivePopup()) return;
  const bool stopped = !hero->hero().collect;
  // The mark is rewritten just when its flag differs, so a hero walking about beside the same
  // object leaves it alone.
  if (!nearest->hasHeroNearby())
    nearest->AddHeroNearby(stopped);
  else if (nearest->heroNearby().isHeroStopped != stopped)
    nearest->ReplaceHeroNearby(stopped);
}
