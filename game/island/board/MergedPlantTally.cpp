/*
 * Keeps a running total by observing the group of entities that have both Plant and MergedPlant.
 * Each group event is turned into a difference against the amount last counted for that entity, so
 * the total always equals the sum of the map's values. Activate must run before events are
 * counted, and Deactivate clears the count.
 */
#include "game/island/board/MergedPlantTally.h"

#include <memory>

#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "platform/entities/Group.h"

MergedPlantTally& MergedPlantTally::Of(GameContext& game) {
  // The index is looked up by name, so a context gets one tally however often this is called.
  if (!game.HasEntityIndex(kName)) return game.AddEntityIndex(std::make_unique<MergedPlantTally>(game));
  return game.GetEntityIndex<MergedPlantTally>(kName);
}

MergedPlantTally::MergedPlantTally(GameContext& game)
    : EntityIndex(kName),
      group_(&game.GetGroup(GameMatcher::AllOf(GameMatcher::Plant(), GameMatcher::MergedPlant()))) {}

MergedPlantTally::~MergedPlantTally() {
  // The group holds a reference to this observer, which must not outlast the object.
  if (active_) group_->RemoveObserver(*this);
}

void MergedPlantTally::Activate() {
  // A second activation would add the observer twice.
  if (active_) return;
  group_->AddObserver(*this);
  active_ = true;
  // Entities that joined before the observer was added raise no event, so they are counted here.
  for (entities::Entity* e : *group_) Set(*e, static_cast<GameEntity*>(e)->mergedPlant().amount);
}

void MergedPlantTally::Deactivate() {
  if (active_) group_->RemoveObserver(*this);
  active_ = false;
  amounts_.clear();
  total_ = 0;
}

void MergedPlantTally::Set(const entities::Entity& entity, int32_t amount) {
  // A new entity starts at 0 through operator[], so one formula serves both first count and
  // change: 0 to 3 adds 3, then 3 to 5 adds 2, for a total of 5.
  int32_t& counted = amounts_[&entity];
  total_ += amount - counted;
  counted = amount;
}

void MergedPlantTally::OnEntityAdded(entities::Group&, entities::Entity& entity, int index,
                                     const entities::IComponent* component) {
  // An entity also joins when Plant is the component added last; the component passed in is then
  // not a MergedPlant and casting it would be wrong, so the amount is read from the entity.
  const auto& merged = index == GameComponentsLookup::MergedPlant && component != nullptr
                           ? static_cast<const MergedPlantComponent&>(*component)
                           : static_cast<GameEntity&>(entity).mergedPlant();
  Set(entity, merged.amount);
}

void MergedPlantTally::OnEntityRemoved(entities::Group&, entities::Entity& entity, int, const entities::IComponent*) {
  const auto it = amounts_.find(&entity);
  if (it == amounts_.end()) return;
  // Subtracts the remembered amount instead of asking the entity.
  total_ -= it->second;
  amounts_.erase(it);
}

void MergedPlantTally::OnEntityUpdated(entities::Group&, entities::Entity& entity, int index,
                                       const entities::IComponent*, const entities::IComponent* current) {
  // Changes to the Plant component are reported here too and do not affect the amount.
  if (index != GameComponentsLookup::MergedPlant || current == nullptr) return;
  Set(entity, static_cast<const MergedPlantComponent&>(*current).amount);
}
