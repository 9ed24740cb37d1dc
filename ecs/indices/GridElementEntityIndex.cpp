/*
 * Maps grid cells to the element covering them, with one key per covered cell. Changes of position
 * or definition arrive through the indexed group and GetKeys, while size changes arrive through a
 * watcher on a second group, which checks the new cells first and then refiles the entity. Both
 * paths record the keys in filed_, so removal never has to recompute them from components that may
 * have changed.
 */
#include "ecs/indices/GridElementEntityIndex.h"

#include <string>

#include "ecs/Contexts.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/grid/grid.ecs.h"
#include "platform/entities/FrameworkException.h"

namespace {

// Size is left out of the matcher because it is optional. Gaining Destroyed takes an entity out of
// the group, which frees its cells.
entities::Group& ElementGroup(GameContext& context) {
  return context.GetGroup(GameMatcher::AllOf(GameMatcher::GridElementPosition(), GameMatcher::GridElementDefinition())
                              .NoneOf({GameComponentsLookup::Destroyed}));
}

}  // namespace

GridElementEntityIndex::GridElementEntityIndex(GameContext& context)
    : PrimaryEntityIndex(std::string(Contexts::GridElementEntityIndex), ElementGroup(context)),
      sizes_(&context.GetGroup(GameMatcher::GridElementSize())),
      watcher_(*this) {}

// The size group holds on to the watcher, a member of this object, so it must let go before the
// member dies. The group must still be alive here.
GridElementEntityIndex::~GridElementEntityIndex() {
  sizes_->RemoveObserver(watcher_);
  sizes_->RemoveGuard(watcher_);
}

int32_t GridElementEntityIndex::CellKey(int32_t gridId, int32_t layer, int32_t x, int32_t y) {
  // Unsigned arithmetic makes overflow wrap, where signed overflow would be undefined. Grid 1, x
  // 2, y 3, layer 0 runs 714, 22136, 686219, 21272789.
  uint32_t key = 23u * 31u + static_cast<uint32_t>(gridId);
  key = key * 31u + static_cast<uint32_t>(x);
  key = key * 31u + static_cast<uint32_t>(y);
  key = key * 31u + static_cast<uint32_t>(layer);
  return static_cast<int32_t>(key);
}

GameEntity* GridElementEntityIndex::GetEntityAtCell(int32_t gridId, int32_t layer, engine::Vec2Int cell) const {
  return GetEntity(CellKey(gridId, layer, cell.x, cell.y));
}

void GridElementEntityIndex::Activate() {
  // Without this return a second call would register the watcher again.
  if (isActive()) return;
  PrimaryEntityIndex::Activate();
  // The watcher joins after the base is active, since its callbacks ignore everything until
  // isActive() holds.
  sizes_->AddObserver(watcher_);
  sizes_->AddGuard(watcher_);
}

void GridElementEntityIndex::Deactivate() {
  sizes_->RemoveObserver(watcher_);
  sizes_->RemoveGuard(watcher_);
  PrimaryEntityIndex::Deactivate();
}

engine::Vec2Int GridElementEntityIndex::SizeOf(const entities::IComponent* size) {
  return size != nullptr ? static_cast<const GridElementSizeComponent&>(*size).size : engine::Vec2Int{1, 1};
}

// A null definition or position means the entity's current one. Size is passed in by value because
// the guard needs keys for a size the entity does not have yet.
void GridElementEntityIndex::CellKeys(const GameEntity& entity, const entities::IComponent* definition,
                                      const entities::IComponent* position, engine::Vec2Int size,
                                      std::vector<int32_t>& keys) {
  const auto& def = definition != nullptr ? static_cast<const GridElementDefinitionComponent&>(*definition)
                                          : entity.gridElementDefinition();
  const auto& pos =
      position != nullptr ? static_cast<const GridElementPositionComponent&>(*position) : entity.gridElementPosition();
  // A 2 x 2 element at (3, 4) gives (3,4), (4,4), (3,5), (4,5). A zero or negative side gives no
  // keys, so the element is on no cell. The layer is the position's z.
  for (int32_t r = 0; r < size.y; ++r) {
    for (int32_t c = 0; c < size.x; ++c) {
      keys.push_back(CellKey(def.gridId, pos.position.z, pos.position.x + c, pos.position.y + r));
    }
  }
}

void GridElementEntityIndex::GetKeys(const GameEntity& entity, int index, const entities::IComponent* component,
                                     std::vector<int32_t>& keys) const {
  // At most one of these two is set, since index names a single component; the other is then read
  // from the entity.
  const entities::IComponent* definition = index == GameComponentsLookup::GridElementDefinition ? component : nullptr;
  const entities::IComponent* position = index == GameComponentsLookup::GridElementPosition ? component : nullptr;
  const entities::IComponent* size =
      entity.hasGridElementSize() ? static_cast<const entities::IComponent*>(&entity.gridElementSize()) : nullptr;
  CellKeys(entity, definition, position, SizeOf(size), keys);
}

void GridElementEntityIndex::AddEntry(GameEntity& entity, const int32_t& key) {
  // The base files first, so if it throws, filed_ does not list a key that was never taken.
  PrimaryEntityIndex::AddEntry(entity, key);
  filed_[&entity].push_back(key);
}

void GridElementEntityIndex::RemoveEntry(GameEntity& entity, const int32_t&) {
  auto it = filed_.find(&entity);
  // The first call for an entity clears all its keys, so further calls for its remaining keys end
  // here.
  if (it == filed_.end()) return;
  for (int32_t key : it->second) PrimaryEntityIndex::RemoveEntry(entity, key);
  filed_.erase(it);
}

void GridElementEntityIndex::ClearEntries() {
  PrimaryEntityIndex::ClearEntries();
  filed_.clear();
}

bool GridElementEntityIndex::Indexes(const entities::Entity& entity) const {
  // An entity may have a size without a position or definition, and CellKeys needs both; group
  // membership ensures they are there.
  return isActive() && group().ContainsEntity(&entity);
}

void GridElementEntityIndex::Refile(GameEntity& entity, engine::Vec2Int size) {
  // The key is ignored by this override, so 0 is only a filler. Old keys go first, so cells shared
  // by the old and new size can be filed again.
  RemoveEntry(entity, 0);
  scratch_.clear();
  CellKeys(entity, nullptr, nullptr, size, scratch_);
  for (int32_t key : scratch_) AddEntry(entity, key);
}

// Runs before a size change is applied and alters no entries, so a refusal leaves the index as it
// was.
void GridElementEntityIndex::CheckFree(const GameEntity& entity, engine::Vec2Int size) const {
  scratch_.clear();
  CellKeys(entity, nullptr, nullptr, size, scratch_);
  for (int32_t key : scratch_) {
    const GameEntity* holder = GetEntity(key);
    // Cells the entity already holds are fine: growing from 1 x 1 to 2 x 1 meets itself on the
    // first cell and needs only the second one free.
    if (holder != nullptr && holder != &entity) {
      throw entities::FrameworkException(
          "The entity index " + name() + " of context Game already holds entity " +
              std::to_string(holder->creationIndex()) + " under the key " + std::to_string(key) + "; entity " +
              std::to_string(entity.creationIndex()) + " cannot cover that cell too.",
          "Two grid elements cannot cover one cell of a grid and layer: move the other element first.");
    }
  }
}

void GridElementEntityIndex::SizeWatcher::OnEntityAdded(entities::Group&, entities::Entity& entity, int,
                                                        const entities::IComponent* c) {
  if (owner_.Indexes(entity)) owner_.Refile(static_cast<GameEntity&>(entity), SizeOf(c));
}

void GridElementEntityIndex::SizeWatcher::OnEntityRemoved(entities::Group&, entities::Entity& entity, int,
                                                          const entities::IComponent*) {
  // Losing the size component does not take the element off the grid; it shrinks to the 1 x 1
  // default.
  if (owner_.Indexes(entity)) owner_.Refile(static_cast<GameEntity&>(entity), SizeOf(nullptr));
}

void GridElementEntityIndex::SizeWatcher::OnEntityUpdated(entities::Group&, entities::Entity& entity, int,
                                                          const entities::IComponent*,
                                                          const entities::IComponent* current) {
  if (owner_.Indexes(entity)) owner_.Refile(static_cast<GameEntity&>(entity), SizeOf(current));
}

void GridElementEntityIndex::SizeWatcher::CheckEntering(const entities::Group&, const entities::Entity& entity, int,
                                                        const entities::IComponent* c) const {
  // The size comes from the incoming component, not the entity, so the check sees the cells about
  // to be covered.
  if (owner_.Indexes(entity)) owner_.CheckFree(static_cast<const GameEntity&>(entity), SizeOf(c));
}

void GridElementEntityIndex::SizeWatcher::CheckUpdating(const entities::Group&, const entities::Entity& entity, int,
                                                        const entities::IComponent*,
                                                        const entities::IComponent* next) const {
  if (owner_.Indexes(entity)) owner_.CheckFree(static_cast<const GameEntity&>(entity), SizeOf(next));
}
