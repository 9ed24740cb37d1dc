#pragma once

#include <span>

#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class SaveService;

// The world map's game state: building it on entering, starting to leave
// and taking it down once left. Each runs once a frame in which a map state
// reached its phase.
class EnteringMapGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kBoardPrefab = "Prefabs/Islands/MetaIslands";
  static constexpr const char* kMapAreaContextUI = "Prefabs/UI/ContextUIs/MapAreaContextUI";
  static constexpr const char* kIslandContextUI = "Prefabs/UI/ContextUIs/IslandContextUI";
  static constexpr const char* kPremiumLandContextUI = "Prefabs/UI/ContextUIs/PremiumLandMapBuildingContextUI";
  static constexpr const char* kPremiumLandId = "dv_map_building_premiumland";

  // The save service comes from the game's services.
  explicit EnteringMapGameStateSystem(Contexts& contexts);
  // `save` may be null: the map then has no record.
  EnteringMapGameStateSystem(Contexts& contexts, SaveService* save);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  SaveService* save_ = nullptr;
  bool fromServices_ = true;
};

class ExitingMapGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ExitingMapGameStateSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

class ExitedMapGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit ExitedMapGameStateSystem(Contexts& contexts);
  ExitedMapGameStateSystem(Contexts& contexts, SaveService* save);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
  SaveService* save_ = nullptr;
  bool fromServices_ = true;
};
