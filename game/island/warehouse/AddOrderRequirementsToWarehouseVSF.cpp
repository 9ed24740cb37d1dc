/*
 * Works out a grant of order materials and credits it to the warehouse. GetContent gathers the
 * requirements of the open orders that are not yet satisfied, fills up with made-up orders when
 * there are too few, and flattens the result into id and amount pairs. Execute then stores each
 * pair, unless the run is a sandbox, and merges duplicates for the script's return value. Both
 * steps draw at random, so two calls with the same count can give different grants.
 */
#include "game/island/warehouse/AddOrderRequirementsToWarehouseVSF.h"

#include <algorithm>
#include <memory>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/RndUtil.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/orders/CompleteOrderSystem.h"
#include "game/world/orders/OrderExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/entities/Group.h"

namespace {

using Requirements = OrderExtensions::Requirements;

// At most this many distinct plants stand in for "all_materials".
constexpr int32_t kWarehouseMaxAllMaterialKinds = 10;
// The share of the final blocker that a grant covers.
constexpr float kLastBlockerShare = 0.1f;

// Replaces "all_materials" by up to ten distinct unlocked plants sharing it.
void SpreadAllMaterials(Requirements& requirements) {
  // The amount is copied before the erase, which invalidates the iterator. Each share is added
  // with += because the order may already ask for that plant by name. An amount of 30 with 12
  // plants unlocked gives ten plants 3 each.
  auto found = requirements.find(OrderExtensions::kAllMaterials);
  if (found == requirements.end()) return;
  const int32_t amount = found->second;
  requirements.erase(OrderExtensions::kAllMaterials);
  if (amount < 1) return;
  std::vector<std::string> plants = PlantExtensions::GetUnlockedPlants();
  // Bounding the kinds by the amount gives each chosen plant at least 1: an amount of 4 goes to at
  // most four plants. With no plant unlocked kinds is 0, so the loop and its division never run.
  const int32_t kinds = std::min({amount, kWarehouseMaxAllMaterialKinds, static_cast<int32_t>(plants.size())});
  for (int32_t i = 0; i < kinds; ++i) requirements[RndUtil::RandomPop(plants)] += amount / kinds;
}

}  // namespace

AddOrderRequirementsToWarehouseVSF::Grant AddOrderRequirementsToWarehouseVSF::GetContent(int32_t count) {
  std::vector<GameEntity*> orders;
  Contexts::sharedInstance().game().GetGroup(GameMatcher::Order()).GetEntities(orders);
  RandomUtils::Shuffle(orders);
  std::vector<Requirements> wanted;
  for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
    const GameEntity& order = **it;
    Requirements requirements = OrderExtensions::GetOrderRequirements(order.order());
    if (CompleteOrderSystem::IsAllRequirementsSatisfied(requirements)) continue;
    // The cut comes before "all_materials" is spread, so the spread divides the reduced amount.
    // The cast drops the fraction: 25 becomes 2.
    if (order.hasBlockerOrder() && order.blockerOrder().lastOrder)
      for (auto& entry : requirements)
        entry.second = static_cast<int32_t>(static_cast<float>(entry.second) * kLastBlockerShare);
    wanted.push_back(std::move(requirements));
  }
  for (Requirements& requirements : wanted) SpreadAllMaterials(requirements);

  // A negative count would turn into a huge size_t, so it is raised to 0 first, which yields an
  // empty grant.
  const auto target = static_cast<size_t>(std::max(count, 0));
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (wanted.size() < target && world != nullptr && world->orderFunc != nullptr) {
    const OrderLevelData row = WorldExtensions::GetOrderLevelData(*world, nullptr);
    // A made-up order asks for an amount a quarter of the way from the row's minimum to its
    // maximum: 10 and 30 give 7.5 + 7.5 = 15.
    const auto each =
        static_cast<int32_t>(0.75f * static_cast<float>(row.orderMinReq) + 0.25f * static_cast<float>(row.orderMaxReq));
    std::vector<std::string> plants = PlantExtensions::GetUnlockedPlants();
    // Plants are popped from one list shared by all the made-up orders, so none is used twice and
    // the loop ends when the list is empty. Five plants and three missing orders give orders of 2,
    // 2 and 1 plants.
    while (wanted.size() < target && !plants.empty()) {
      Requirements madeUp;
      for (int i = 0; i < 2 && !plants.empty(); ++i) madeUp[RndUtil::RandomPop(plants)] = each;
      wanted.push_back(std::move(madeUp));
    }
  }

  Grant grant;
  // Open orders were pushed first, so made-up ones are reached only after them. The list may hold
  // more orders than asked for, and the surplus is dropped here.
  for (size_t i = 0; i < std::min(target, wanted.size()); ++i)
    for (const auto& [id, amount] : wanted[i]) grant.emplace_back(id, static_cast<double>(amount));
  return grant;
}

ScriptValue AddOrderRequirementsToWarehouseVSF::Execute(FunctionData* data) const {
  const int32_t count = orderCount.GetValue(data);
  // Without function data the run counts as a real one: the warehouse is credited and only the
  // return record is skipped.
  const bool sandbox = data != nullptr && data->isSandbox;
  MetaContext& meta = Contexts::sharedInstance().meta();
  auto totals = std::make_shared<OrderedMap<std::string, double>>();
  for (const auto& [id, amount] : GetContent(count)) {
    if (!sandbox) WarehouseExtensions::AddToWarehouse(meta, id, CheckedCast<int32_t>(amount));
    (*totals)[id] += amount;
  }
  // Amounts are added to what the record already holds, so several reward functions can share one
  // record without overwriting each other.
  if (data != nullptr) {
    auto& materials = data->GetReturnData<OrderedMap<std::string, double>>(RewardKeys::kMaterials);
    for (const auto& [id, amount] : *totals) materials[id] += amount;
    const int32_t before = data->GetReturnData<int32_t>(RewardKeys::kOrderCount);
    data->returnData.Set(RewardKeys::kOrderCount, ScriptValue(before + count));
  }
  return ScriptValue(std::move(totals));
}

void AddOrderRequirementsToWarehouseVSF::DescribeFields(ScriptFields& fields) { fields.Add("orderCount", orderCount); }
