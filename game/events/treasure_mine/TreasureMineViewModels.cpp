/*
 * Supplies the bound values for the track of floors and for the chest icons on it. Initialize
 * builds a floor's list of rarities from the config and subscribes to the mine entity; from then
 * on each change of the mine runs UpdateStatus. That recomputes the passed and lit flags and
 * rebuilds the TreasureMineRarity objects handed to the list binder, and a chest view model turns
 * one such object into a sprite and a selected flag. The subscription holds a plain pointer to the
 * view model, so both Destroy and the destructor end it.
 */
#include "game/events/treasure_mine/TreasureMineViewModels.h"

#include <algorithm>
#include <cmath>

#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/events/treasure_mine/TreasureMineExtensions.h"
#include "generated/MetaContext.h"
#include "ui/overlays/SpriteLoader.h"

// ---- TreasureMineFloorViewModel ----

const engine::EnumInfo& TreasureMineFloorViewModel::TypeNames() {
  // The numbers repeat those of the Type enum and have to change together with it.
  static const engine::EnumInfo info{"TreasureMineFloorType", {{"Normal", 0}, {"TreasureRoom", 1}, {"GrandPrize", 2}}};
  return info;
}

const engine::FieldTable<TreasureMineFloorViewModel>& TreasureMineFloorViewModel::Fields() {
  using T = TreasureMineFloorViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("FloorLevel", &T::FloorLevel)
                                                 .Field("FloorType", &T::type_, &TypeNames())
                                                 .Property("RewardRarities", &T::RewardRarityValues)
                                                 .Property("PassedLevel", &T::PassedLevel);
  return table;
}

TreasureMineFloorViewModel::Type TreasureMineFloorViewModel::TypeOf(int32_t floor) {
  // Zero is a multiple of everything, so without this test floor 0 would come out as a treasure
  // room.
  if (floor == 0) return Type::Normal;
  // Stands before the multiple test, so the grand prize wins on a floor that satisfies both.
  if (floor == TreasureMineExtensions::kGrandPrizeFloor) return Type::GrandPrize;
  if (floor % TreasureMineExtensions::kTreasureRoomEvery == 0) return Type::TreasureRoom;
  return Type::Normal;
}

TreasureMineFloorViewModel::~TreasureMineFloorViewModel() { StopListening(); }

void TreasureMineFloorViewModel::Initialize(const BindingValue& arg) {
  // A bound value that is not an int32_t is ignored and the view model keeps its floor.
  if (const int32_t* floor = arg.get<int32_t>()) Initialize(*floor);
}

void TreasureMineFloorViewModel::Initialize(int32_t floor) {
  // A view model may be given another floor; leaving the old subscription first keeps it from
  // being registered twice.
  StopListening();
  floor_ = floor;
  floorLevel_ = std::to_string(floor);
  type_ = TypeOf(floor);
  OnPropertyChanged("FloorLevel");
  OnPropertyChanged("FloorType");
  rarities_.clear();
  const TreasureMineConfigComponent* config = TreasureMineExtensions::Config();
  // A floor missing from the config leaves the list empty, so it shows no chest icons.
  if (config != nullptr && config->floors.contains(floor))
    for (const auto& [rarity, weight] : config->floors.at(floor).rewardPoolWeights) {
      if (weight <= 0) continue;
      // The weight becomes a number of icons, rounded up: 2.5 gives three entries of the same
      // rarity, 0.2 gives one. Weights of zero or less were skipped above.
      const int count = std::max(1, CheckedCast<int>(std::ceil(weight)));
      for (int i = 0; i < count; ++i) rarities_.emplace_back(rarity, false);
    }
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Without a run there is nothing to subscribe to, and a run created later is not picked up until
  // Initialize is called again.
  if (MetaEntity* mine = meta.hasTreasureMine() ? meta.treasureMineEntity() : nullptr) {
    mine->AddTreasureMineListener(static_cast<ITreasureMineListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(mine);
  }
  UpdateStatus();
}

// The pointers are borrowed from values_, which UpdateStatus empties and refills, so they must not
// be kept past the next change of the mine.
TreasureMineFloorViewModel::RarityValues TreasureMineFloorViewModel::RewardRarityValues() const {
  RarityValues out;
  for (const auto& value : values_) out.push_back(value.get());
  return out;
}

void TreasureMineFloorViewModel::Destroy() { StopListening(); }

void TreasureMineFloorViewModel::StopListening() {
  // The entity may be gone or may have lost its listener component by now, so both are checked
  // before removal. Resetting the handle makes a second call harmless.
  if (MetaEntity* mine = listener_.Get(); mine != nullptr && mine->hasTreasureMineListener())
    mine->RemoveTreasureMineListener(static_cast<ITreasureMineListener*>(this));
  listener_.Reset();
}

void TreasureMineFloorViewModel::UpdateStatus() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // The current floor itself does not count as passed: with currentFloor 5, floor 4 is passed and
  // floor 5 is not.
  passed_ = meta.hasTreasureMine() && floor_ < meta.treasureMine().currentFloor;
  // The list outlives a single update, so old marks are cleared before the taken rarity is looked
  // up again.
  for (Rarity& rarity : rarities_) rarity.second = false;
  if (meta.hasTreasureMine()) {
    const auto& rewards = meta.treasureMine().rewards;
    if (rewards.contains(floor_) && !rewards.at(floor_).empty()) {
      const std::string& taken = rewards.at(floor_).front().rarity;
      // A rarity can stand in the list several times because of its weight, but one chest was
      // taken, so one icon is lit: for A, A, B with A taken, the first A.
      const auto lit = std::ranges::find_if(rarities_, [&](const Rarity& r) { return r.first == taken; });
      if (lit != rarities_.end()) lit->second = true;
    }
  }
  values_.clear();
  for (const auto& [rarity, claimed] : rarities_)
    values_.push_back(std::make_unique<TreasureMineRarity>(rarity, claimed));
  // Announced after both the flags and the values are complete, so a binding that reads back at
  // once sees the new state.
  OnPropertyChanged("PassedLevel");
  OnPropertyChanged("RewardRarities");
}

// ---- TreasureMineChestViewModel ----

const engine::FieldTable<TreasureMineChestViewModel>& TreasureMineChestViewModel::Fields() {
  using T = TreasureMineChestViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const engine::SpritePtr&>("ChestSprite", &T::ChestSprite)
                                                 .Property("IsSelected", &T::IsSelected);
  return table;
}

void TreasureMineChestViewModel::Initialize(const BindingValue& arg) {
  // Anything other than a TreasureMineRarity is ignored, and the icon keeps its sprite and flag.
  if (const auto* value = dynamic_cast<const TreasureMineRarity*>(arg.object()))
    Initialize(value->rarity, value->claimed);
}

void TreasureMineChestViewModel::Initialize(const std::string& rarity, bool selected) {
  const TreasureMineRewardPoolConfig* pool = TreasureMineExtensions::Pool(rarity);
  // A rarity without a pool clears the sprite, so the previous one does not linger.
  sprite_ = pool != nullptr ? SpriteLoader::GetSprite(pool->chestSprite) : nullptr;
  selected_ = selected;
  OnPropertyChanged("ChestSprite");
  OnPropertyChanged("IsSelected");
}
