/*
 * Splits the totems off a reward: item entries whose configuration has the type "Totem" are erased
 * from the caller's data and looked up among the player's entities.
 */
#include "core/rewards/TotemExtensions.h"

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"

namespace TotemExtensions {

std::vector<MetaEntity*> ExtractTotems(RewardHelper_RewardData& rewardData) {
  std::vector<MetaEntity*> totems;
  if (!RewardHelper::HasAnyReward(rewardData)) return totems;
  MetaContext& meta = Contexts::sharedInstance().meta();
  auto& items = rewardData.items;
  // Going backwards keeps the indices still to be visited valid after an erase, and makes the
  // result run in reverse item order.
  for (size_t i = items.size(); i-- > 0;) {
    // A copy, because the erase destroys the entry before the id is used for the lookup.
    const std::string id = items[i].first;
    ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config == nullptr || !config->hasItemConfig() || config->itemConfig().type != "Totem") continue;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    MetaEntity* last = nullptr;
    for (MetaEntity* owned : ContextsExtensions::GetEntitiesWithConfigId(meta, id)) last = owned;
    // A totem without an owned entity still leaves the items but adds nothing here; two entries of
    // one id add the same entity twice.
    if (last != nullptr) totems.push_back(last);
  }
  return totems;
}

}  // namespace TotemExtensions
