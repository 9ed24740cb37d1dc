#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/MetaEntity.h"
#include "generated/game/events/treasure_mine/treasure_mine.ecs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// A pool a floor's chests may come from, lit once the floor's chest was
// taken from it: the value a chest icon is bound to.
class TreasureMineRarity final : public engine::Object {
 public:
  TreasureMineRarity(std::string rarity, bool claimed) : rarity(std::move(rarity)), claimed(claimed) {}
  std::string rarity;
  bool claimed = false;
};

// One floor of the mine's track of treasure floors: what kind of floor it
// is, which pools its chests come from, whether the run is past it and which
// pool its taken chest came from.
class TreasureMineFloorViewModel final : public ViewModelBase, public ITreasureMineListener {
  ENGINE_REFLECT(TreasureMineFloorViewModel)
  enum class Type : int32_t { Normal = 0, TreasureRoom = 1, GrandPrize = 2 };
  static const engine::EnumInfo& TypeNames();
  static Type TypeOf(int32_t floor);
  using Rarity = std::pair<std::string, bool>;
  using RarityValues = std::vector<engine::Object*>;

  ~TreasureMineFloorViewModel() override;

  // With the floor number.
  void Initialize(const BindingValue& arg) override;
  void Initialize(int32_t floor);
  void Destroy() override;

  const std::string& FloorLevel() const { return floorLevel_; }
  Type FloorType() const { return type_; }
  const std::vector<Rarity>& RewardRarities() const { return rarities_; }
  // The same as values for a list binder.
  RarityValues RewardRarityValues() const;
  bool PassedLevel() const { return passed_; }

  void OnTreasureMine(MetaEntity*, int32_t, int32_t, const std::optional<TreasureMineFloorData>&,
                      const OrderedMap<int32_t, std::vector<TreasureMineComponent_RewardData>>&,
                      const RewardHelper_RewardData&, int32_t, int32_t, DateTime) override {
    UpdateStatus();
  }

 private:
  void UpdateStatus();
  void StopListening();

  entities::EntityHandle<MetaEntity> listener_;
  int32_t floor_ = 0;
  std::string floorLevel_;
  Type type_ = Type::Normal;
  std::vector<Rarity> rarities_;
  std::vector<std::unique_ptr<TreasureMineRarity>> values_;
  bool passed_ = false;
};

// A chest icon of a pool: the pool's chest picture, lit when taken.
class TreasureMineChestViewModel final : public ViewModelBase {
  ENGINE_REFLECT(TreasureMineChestViewModel)
  // With a TreasureMineRarity.
  void Initialize(const BindingValue& arg) override;
  void Initialize(const std::string& rarity, bool selected);

  const engine::SpritePtr& ChestSprite() const { return sprite_; }
  bool IsSelected() const { return selected_; }

 private:
  engine::SpritePtr sprite_;
  bool selected_ = false;
};
