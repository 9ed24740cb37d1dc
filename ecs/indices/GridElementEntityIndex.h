#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/entities/IGroupGuard.h"
#include "platform/entities/IGroupObserver.h"
#include "platform/entities/PrimaryEntityIndex.h"

class GameContext;
class GameEntity;

// The grid element standing on each cell: every entity with a grid position
// and a grid definition that is not destroyed is filed under one key per cell
// it covers (its size, 1 x 1 without one, spread from its first cell), on its
// grid and layer. Two elements may not cover one cell of a grid and layer.
class GridElementEntityIndex final : public entities::PrimaryEntityIndex<GameEntity, int32_t> {
 public:
  explicit GridElementEntityIndex(GameContext& context);
  ~GridElementEntityIndex() override;

  // (((23 * 31 + grid) * 31 + x) * 31 + y) * 31 + layer, wrapping in 32 bits.
  static int32_t CellKey(int32_t gridId, int32_t layer, int32_t x, int32_t y);

  GameEntity* GetEntityAtCell(int32_t gridId, int32_t layer, engine::Vec2Int cell) const;

  void Activate() override;
  void Deactivate() override;

 protected:
  void GetKeys(const GameEntity& entity, int index, const entities::IComponent* component,
               std::vector<int32_t>& keys) const override;
  void AddEntry(GameEntity& entity, const int32_t& key) override;
  // Takes the entity out under every key it was filed under, whatever the
  // change at hand computes, so no cell keeps naming an entity that left it.
  void RemoveEntry(GameEntity& entity, const int32_t& key) override;
  void ClearEntries() override;

 private:
  // A size change moves an element without touching the indexed group, so
  // the size group is watched (and vetted) too.
  class SizeWatcher final : public entities::IGroupObserver, public entities::IGroupGuard {
   public:
    explicit SizeWatcher(GridElementEntityIndex& owner) : owner_(owner) {}
    void OnEntityAdded(entities::Group&, entities::Entity& entity, int, const entities::IComponent* c) override;
    void OnEntityRemoved(entities::Group&, entities::Entity& entity, int, const entities::IComponent*) override;
    void OnEntityUpdated(entities::Group&, entities::Entity& entity, int, const entities::IComponent*,
                         const entities::IComponent* current) override;
    void CheckEntering(const entities::Group&, const entities::Entity& entity, int,
                       const entities::IComponent* c) const override;
    void CheckUpdating(const entities::Group&, const entities::Entity& entity, int, const entities::IComponent*,
                       const entities::IComponent* next) const override;

   private:
    GridElementEntityIndex& owner_;
  };

  static void CellKeys(const GameEntity& entity, const entities::IComponent* definition,
                       const entities::IComponent* position, engine::Vec2Int size, std::vector<int32_t>& keys);
  static engine::Vec2Int SizeOf(const entities::IComponent* size);
  bool Indexes(const entities::Entity& entity) const;
  void Refile(GameEntity& entity, engine::Vec2Int size);
  void CheckFree(const GameEntity& entity, engine::Vec2Int size) const;

  entities::Group* sizes_;
  SizeWatcher watcher_;
  std::unordered_map<const GameEntity*, std::vector<int32_t>> filed_;
  mutable std::vector<int32_t> scratch_;
};
