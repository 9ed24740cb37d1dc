/*
 * Reads rarity lists, gathers candidate workers with their weights and hands out the workers a
 * script has settled on. Groups returns a reference to a map kept in the object, so a later call
 * rewrites the weights a caller may still be reading. Grant works from counts by id and does no
 * choosing itself. Ownership is looked up in the meta context each time, so items made by one
 * grant count in the next call.
 */
#include "game/world/workers/WorkerRewardVSF.h"

#include <charconv>
#include <memory>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "ecs/indices/TagEntityIndex.h"
#include "ecs/support/ConfigText.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptError.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"

namespace {

// Any meta entity with this config id counts here, while FirstOwned also asks for an item
// component.
bool Owns(MetaContext& meta, const std::string& id) {
  return !ContextsExtensions::GetEntitiesWithConfigId(meta, id).empty();
}

// The first owned item of the kind: the one made first.
MetaEntity* FirstOwned(MetaContext& meta, const std::string& id) {
  MetaEntity* first = nullptr;
  // Compares creation indices, so the result doesn't depend on the order in which the index lists
  // its entities.
  for (MetaEntity* entity : ContextsExtensions::GetEntitiesWithConfigId(meta, id))
    if (entity->hasItem() && (first == nullptr || entity->creationIndex() < first->creationIndex())) first = entity;
  return first;
}

}  // namespace

std::vector<std::pair<ItemRarity, double>> WorkerRewardVSF::ParseRarityValues(std::string_view function,
                                                                              std::string_view text) {
  std::vector<std::pair<ItemRarity, double>> values;
  for (const std::string& piece : config_text::SplitComma(text)) {
    // Blank pieces are passed over, so "Common: 5, Rare: 1," still gives two pairs.
    if (config_text::Trim(piece).empty()) continue;
    const size_t colon = piece.find(':');
    ItemRarity rarity{};
    double value = 0;
    bool ok =
        colon != std::string::npos && TryParse(config_text::Trim(std::string_view(piece).substr(0, colon)), rarity);
    if (ok) {
      const std::string_view number = config_text::Trim(std::string_view(piece).substr(colon + 1));
      // from_chars skips no leading blanks, hence the trim above, and may stop early. Asking for
      // the end of the text refuses "5x", which would otherwise read as 5.
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      ok = error == std::errc() && end == number.data() + number.size() && !number.empty();
    }
    if (!ok)
      throw ScriptError(std::string(function) + ": \"" + piece + "\" in \"" + std::string(text) +
                        "\" is not a rarity and a number");
    values.emplace_back(rarity, value);
  }
  return values;
}

namespace {

// The workers tagged `tag` that name a minimum rarity, joined under it.
void AddTagged(OrderedMap<ItemRarity, WorkerRewardVSF::Candidates>& groups, const std::string& tag, bool ownedOnly) {
  Contexts& contexts = Contexts::sharedInstance();
  for (ConfigEntity* config : ContextsExtensions::GetEntitiesWithTag(contexts.config(), tag)) {
    // The rarity is dereferenced and the id read further on, here and in Groups, so a config
    // lacking either must not get in.
    if (!config->hasItemConfig() || !config->itemConfig().minRarity || !config->hasUniqueId()) continue;
    if (ownedOnly && !Owns(contexts.meta(), config->uniqueId().id)) continue;
    // Reached after the filters, so no rarity gains an empty group.
    WorkerRewardVSF::Candidates& group = groups[*config->itemConfig().minRarity];
    // The weight is a placeholder that Groups overwrites before it returns.
    if (!group.contains(config)) group.insert_or_assign(config, 1.0f);
  }
}

}  // namespace

OrderedMap<ItemRarity, WorkerRewardVSF::Candidates>& WorkerRewardVSF::Groups(bool withSpecial,
                                                                             float duplicateMul) const {
  if (!built_) {
    AddTagged(rarityItemMap_, "basic_worker", false);
    built_ = true;
  }
  // Gathered again on each such call, because the player may have gained a special worker since
  // the last one.
  if (withSpecial) AddTagged(rarityItemMap_, "special_worker", true);
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Both ownership and the multiplier can differ between calls, so the weights are set afresh.
  // With 0.25 an owned worker weighs 0.25 and a new one 1.
  for (auto& [rarity, group] : rarityItemMap_)
    for (auto& [config, weight] : group) weight = Owns(meta, config->uniqueId().id) ? duplicateMul : 1.0f;
  return rarityItemMap_;
}

ScriptValue WorkerRewardVSF::Grant(const Counts& counts, FunctionData* data) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A call without data has no sandbox flag to read and grants for real.
  const bool grants = data == nullptr || !data->isSandbox;
  for (const auto& [id, count] : counts) {
    // Creation comes before listing, so the lookup below can find an item made just now.
    if (grants)
      for (int32_t i = 0; i < count; ++i) ItemExtensions::CreateItem(meta, id, ItemRarity::Common, false);
    if (data == nullptr) continue;
    auto& items = data->GetReturnData<std::vector<RewardItem>>(RewardKeys::kItems);
    for (int32_t i = 0; i < count; ++i) {
      // With a count of 3 the list gets three entries, each pointing at the same oldest item of
      // that id.
      if (MetaEntity* owned = FirstOwned(meta, id)) {
        items.push_back(RewardItem{id, owned->item().rarity, entities::EntityHandle<MetaEntity>(owned)});
      } else {
        // With no item to point at, as in a preview of a worker not yet owned, the entry takes the
        // config's minimum rarity and an empty handle.
        ConfigEntity* config = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), id);
        const ItemRarity rarity = config != nullptr && config->hasItemConfig() && config->itemConfig().minRarity
                                      ? *config->itemConfig().minRarity
                                      : ItemRarity::Common;
        items.push_back(RewardItem{id, rarity, {}});
      }
    }
  }
  return ScriptValue::Make<Counts>(counts);
}
