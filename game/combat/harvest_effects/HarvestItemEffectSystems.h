#pragma once

#include <span>
#include <vector>

#include "generated/GameEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class EffectContext;
class EffectEntity;
class GameContext;
namespace entities {
class Group;
}

// A blueprint starting to fly to its collector speeds the hero up: one
// boost for all such effects at once, extended (not restarted) by the next
// blueprint.
class SpeedMulOnCollectBlueprintItemEffectSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit SpeedMulOnCollectBlueprintItemEffectSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  EffectContext& effect_;
  entities::Group& effects_;
};

// The same boost for a collected butterfly.
class SpeedMulOnCollectEventItemEffectSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit SpeedMulOnCollectEventItemEffectSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  EffectContext& effect_;
  entities::Group& effects_;
};

// Every cooldown the hero harvests and pulls in all round for half a
// second, the scythe sweeping round it. Cooldowns stand still while the
// hero swims; a completed world starts no super harvest.
class SuperHarvestItemEffectSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kDuration = 0.5f;
  static constexpr const char* kScythePrefab = "Prefabs/VFX/VFX_Scythe";

  explicit SuperHarvestItemEffectSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group& effects_;
  std::vector<EffectEntity*> buffer_;
};

// Every cooldown plants rain round the hero, as many as the hero's
// DROP_MATERIALS_AMOUNT on the effect's amount and as the board still holds;
// golden seeds while a golden buff runs.
class DropMaterialsItemEffectSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kSpread = 2;
  static constexpr float kFlight = 0.5f;

  explicit DropMaterialsItemEffectSystem(Contexts& contexts);
  void Execute() override;

  // Up to the hero's DROP_MATERIALS_AMOUNT (on `amount`) plants from
  // `position`, each flying to a board point nearby, while the board is below
  // the hero's BOARD_LIMIT.
  static void DropMaterials(GameContext& game, engine::Vec3 position, int32_t amount, bool golden);

 private:
  GameContext& game_;
  entities::Group& effects_;
  entities::Group& goldenBuffs_;
  std::vector<EffectEntity*> buffer_;
};

// A harvest drops the gold of one gold effect, picked by their chances, the
// rest of the weight (if any) dropping nothing.
class DropGoldOnHarvestItemEffectSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kGoldPrefab = "Prefabs/CollectibleGold";

  explicit DropGoldOnHarvestItemEffectSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  entities::Group& effects_;
  std::vector<EffectEntity*> active_;
  std::vector<float> weights_;
};

// A harvested plant drops `extraAmount` more of its material per material
// it gave, each effect keeping the fractions per material.
class DropExtraMaterialOnHarvestItemEffectSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit DropExtraMaterialOnHarvestItemEffectSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  entities::Group& effects_;
};
