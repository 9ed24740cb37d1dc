#pragma once

#include <memory>
#include <string>
#include <vector>

#include "generated/core/rewards/rewards.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/rewards/RewardViewModel.h"

class AbstractVelkScriptFunction;
class FunctionData;
class MetaEntity;
enum class ItemRarity : int32_t;

// One item a reward script granted, as "items" of the return data lists it.
struct RewardItem {
  std::string id;
  ItemRarity rarity{};
  entities::EntityHandle<MetaEntity> entity;

  std::string ToString() const { return id; }
};

// The return-data keys the reward functions write.
namespace RewardKeys {
inline constexpr const char* kCurrencies = "currencies";
inline constexpr const char* kInfiniteCurrencies = "infinite_currencies";
inline constexpr const char* kItems = "items";
inline constexpr const char* kTaskSetPoint = "task_set_point";
inline constexpr const char* kRandomBlueprints = "random_blueprints";
inline constexpr const char* kMaterials = "materials";
inline constexpr const char* kOrderCount = "order_count";
inline constexpr const char* kCustomRewards = "custom_rewards";
}  // namespace RewardKeys

// Turns what reward scripts wrote into their call records into the reward
// data that popups and flights show.
namespace RewardHelper {
using RewardData = RewardHelper_RewardData;

// Extends `rewardData` by the record's return data; calling it for several
// runs accumulates them. Without a record it changes nothing.
RewardData& GetRewardData(const FunctionData* record, RewardData& rewardData);
RewardData GetRewardData(const FunctionData* record);

// Currencies, items, materials or custom rewards; task-set points and an
// order count alone are no reward.
bool HasAnyReward(const RewardData& rewardData);

// The first reward the functions would give, run in order on one sandbox
// record, so nothing is granted; an entry without an id when they give none.
std::pair<std::string, RewardEntry> PreviewFirstReward(
    const std::vector<std::shared_ptr<AbstractVelkScriptFunction>>& functions);

}  // namespace RewardHelper
