#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ecs/Feature.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameEntity;

// The dungeon's state, room change, tap gate and tap handlers, in this order.
class DarkestDungeonSystems final : public Feature {
 public:
  static constexpr const char* kBackgroundPrefab = "Prefabs/DarkestDungeon/DarkestDungeon";
  static constexpr const char* kHeroPrefab = "Prefabs/DarkestDungeon/Hero";
  static constexpr const char* kFireballPrefab = "Prefabs/DarkestDungeon/Fireball";

  explicit DarkestDungeonSystems(Contexts& contexts);
};

// A reactive system over the game entities that gain `Tapped` (or another
// trigger) while holding its component; Run acts on each one kept.
class DarkestDungeonReactiveSystem : public entities::ReactiveSystem<GameEntity> {
 public:
  using ReactiveSystem::Execute;

 protected:
  DarkestDungeonReactiveSystem(Contexts& contexts, std::unique_ptr<entities::Collector> collector)
      : ReactiveSystem(std::move(collector)), contexts_(contexts) {}
  void Execute(std::span<GameEntity* const> entities) override;
  virtual void Run(GameEntity& entity) = 0;
  Contexts& contexts_;
};

#define ISLES_DARKEST_DUNGEON_SYSTEM(Name)                 \
  class Name final : public DarkestDungeonReactiveSystem { \
   public:                                                 \
    explicit Name(Contexts& contexts);                     \
                                                           \
   protected:                                              \
    bool Filter(GameEntity& entity) override;              \
    void Run(GameEntity& entity) override;                 \
  }

ISLES_DARKEST_DUNGEON_SYSTEM(EnteringDarkestDungeonGameStateSystem);
ISLES_DARKEST_DUNGEON_SYSTEM(ExitedDarkestDungeonGameStateSystem);
ISLES_DARKEST_DUNGEON_SYSTEM(TappedDarkestDungeonDoorSystem);
ISLES_DARKEST_DUNGEON_SYSTEM(TappedDarkestDungeonTorchStatueSystem);
ISLES_DARKEST_DUNGEON_SYSTEM(TappedDarkestDungeonTraderSystem);
ISLES_DARKEST_DUNGEON_SYSTEM(TappedDarkestDungeonCheckpointSystem);
ISLES_DARKEST_DUNGEON_SYSTEM(TappedDarkestDungeonEnemySystem);
ISLES_DARKEST_DUNGEON_SYSTEM(TappedDarkestDungeonGamblerSystem);
ISLES_DARKEST_DUNGEON_SYSTEM(DarkestDungeonFireballSystem);

// The tap gate: a tap counts only on the lowest priority among the
// tappable dungeon objects, and none while the rooms change.
class DarkestDungeonTapPrioritySystem final : public DarkestDungeonReactiveSystem {
 public:
  explicit DarkestDungeonTapPrioritySystem(Contexts& contexts);
  static bool CanTapTo(const GameEntity& entity);

 protected:
  bool Filter(GameEntity& entity) override;
  void Run(GameEntity& entity) override;
};

class TappedDarkestDungeonChestSystem final : public DarkestDungeonReactiveSystem {
 public:
  explicit TappedDarkestDungeonChestSystem(Contexts& contexts);
  // Pays an instant chest or adds it to the pending rewards, shows what it
  // holds and marks it collected.
  static void OpenChest(GameEntity& chest);

 protected:
  bool Filter(GameEntity& entity) override;
  void Run(GameEntity& entity) override;
};

// Walks the hero to the chosen door, swaps the rooms in the dark and walks
// the hero in.
class ChangeDarkestDungeonRoomSystem final : public entities::IExecuteSystem {
 public:
  explicit ChangeDarkestDungeonRoomSystem(Contexts& contexts);
  void Execute() override;
  // The room types of the next three doors, drawn by weight among those whose
  // conditions hold; a unique type shows on one door at most.
  static std::vector<int32_t> GetNextRooms();

 private:
  void LoadNextRoom(GameEntity& changing);
  Contexts& contexts_;
};
