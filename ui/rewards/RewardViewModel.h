#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "generated/core/rewards/rewards.ecs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class ConfigEntity;
class MetaEntity;
enum class ItemRarity : int32_t;

using RewardEntry = std::shared_ptr<RewardViewModel_RewardData>;

// A reward entry as a bound value: a reward-progression bar hands its next
// reward to the cell that shows it through a view-model binder.
class RewardValue final : public engine::Object {
 public:
  std::pair<std::string, RewardEntry> reward;
};

// Reward entries as the bound values a list binder hands its reward cells.
class RewardValues {
 public:
  RewardValues();
  ~RewardValues();
  void Set(std::vector<std::pair<std::string, RewardEntry>> rewards);
  std::vector<RewardValue*> Values() const;
  bool empty() const { return values_.empty(); }

 private:
  std::vector<std::unique_ptr<RewardValue>> values_;
};

// One reward entry a view model shows, as the bound value a nested reward
// cell reads: null (absent) while the entry has no id.
class BoundReward {
 public:
  BoundReward();
  ~BoundReward();
  void Set(std::pair<std::string, RewardEntry> reward);
  const std::pair<std::string, RewardEntry>& Get() const { return value_->reward; }
  RewardValue* Value() const { return value_->reward.first.empty() ? nullptr : value_.get(); }

 private:
  std::unique_ptr<RewardValue> value_;
};

// What a cell's item is, as a bound value: the granted item, or an item id
// with the rarity it comes in.
class RewardItemData final : public engine::Object {
 public:
  entities::EntityHandle<MetaEntity> entity;
  std::string id;
  ItemRarity rarity{};
};

// One reward cell: the reward's picture, name and amount, counted up, and
// the reward's prepared flights released when the list is collected.
class RewardViewModel final : public ViewModelBase {
  ENGINE_REFLECT(RewardViewModel)
  enum class Type : int32_t { Item = 0, Worker = 1, Currency = 2 };
  static const engine::EnumInfo& TypeNames();
  using RewardData = RewardViewModel_RewardData;
  using Reward = std::pair<std::string, RewardEntry>;
  // The item entity, or an item id with the rarity it comes in, or none.
  using ItemDataValue = std::variant<std::monostate, MetaEntity*, std::pair<std::string, ItemRarity>>;

  // The four ways an entry is made, each without flights; the flying-object
  // helper prepares them.
  static RewardEntry FromAmount(double amount);
  // The amounts of the entries together; entries without a record count 0.
  static double TotalAmount(const std::vector<Reward>& rewards);
  static RewardEntry FromItem(MetaEntity& item);
  static RewardEntry FromRarity(ItemRarity rarity);
  static RewardEntry FromCustom(engine::SpritePtr sprite, double amount);

  bool showRandomBlueprint = false;
  bool animateText = true;

  // With a RewardValue; anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  // An entry without an id changes nothing.
  void Initialize(const Reward& reward);
  // Forgets the entry, announcing nothing.
  void Destroy() override;
  // Shows the amount, counting up from 0 unless `animateText` is off. A new
  // count leaves a running one to finish.
  void AnimateContent();
  // Releases the entry's paused flights from the cell.
  void Collect();
  // Starts the entry's paused flights from `origin` (world): the first from
  // it, each further one from a random point around it.
  static void ReleaseFlights(const RewardData& entry, engine::Vec3 origin);
  void Double();

  const RewardEntry& Data() const { return record_; }
  Type RewardType() const { return rewardType_; }
  const ItemDataValue& ItemData() const { return itemData_; }
  // The same for binders; null for none.
  RewardItemData* ItemDataObject() const { return itemDataObject_.get(); }
  const std::string& Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const std::string& Amount() const { return amount_; }
  double AmountNumber() const { return amountNumber_; }
  const engine::SpritePtr& Sprite() const { return sprite_; }
  bool HasAmount() const { return hasAmount_; }
  const std::vector<float>& PieceLimits() const { return pieceLimits_; }
  float CumulativePieceBefore() const { return cumulativePieceBefore_; }
  float CumulativePieceNow() const { return cumulativePieceNow_; }
  bool IsWorkerUpgraded() const { return isWorkerUpgraded_; }

 private:
  void InitializeWorker(const ConfigEntity& config);
  void ShowCount(double counter);

  RewardEntry record_;
  double target_ = 0;
  Type rewardType_ = Type::Currency;
  ItemDataValue itemData_;
  std::unique_ptr<RewardItemData> itemDataObject_;
  std::string id_;
  std::string name_;
  std::string amount_;
  double amountNumber_ = 0;
  engine::SpritePtr sprite_;
  bool hasAmount_ = false;
  std::vector<float> pieceLimits_;
  float cumulativePieceBefore_ = 0;
  float cumulativePieceNow_ = 0;
  bool isWorkerUpgraded_ = false;
};
