/*
 * Looks up a dungeon event's config and runs its reward scripts, for previews and for real. The
 * scripts of a level's free or paid side run against a FunctionData record, and RewardHelper turns
 * that record into reward data. MakeRecord fixes the record's seed and sandbox flag, so it has to
 * come before RunScripts, and GetRewardData after it. Checking and recording claims is left to the
 * callers.
 */
#include "game/combat/dungeon_event/DungeonEventExtensions.h"

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/TextHash.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace DungeonEventExtensions {

MetaEntity* FindEvent(MetaContext& meta) {
  return meta.GetGroup(MetaMatcher::DungeonEventProgression()).GetSingleEntity<MetaEntity>();
}

// Null when the event has no id, the id has no config or the config has no dungeon event part. The
// pointer leads into the config entity, so callers must not keep it longer than that.
const DungeonEventConfigComponent* GetConfig(const MetaEntity& event) {
  if (!event.hasUniqueId()) return nullptr;
  const ConfigEntity* config = ConfigManager::GetConfig(event.uniqueId().id);
  return config != nullptr && config->hasDungeonEventConfig() ? &config->dungeonEventConfig() : nullptr;
}

// The requirement is the exact key of a level, not its place in the list.
const DungeonEventConfigComponent_LevelData* GetLevel(const MetaEntity& event, int32_t requirement) {
  const DungeonEventConfigComponent* config = GetConfig(event);
  if (config == nullptr) return nullptr;
  const auto found = config->levels.find(requirement);
  return found != config->levels.end() ? &found->second : nullptr;
}

// Compares all keys, so it does not lean on their order; 0 means there are no levels.
int32_t GetLastRequirement(const DungeonEventConfigComponent& config) {
  int32_t last = 0;
  for (const auto& [requirement, level] : config.levels) last = std::max(last, requirement);
  return last;
}

// Rotation 2, paid, requirement 5 hashes the text "2_paid_5". The free side and the next rotation
// give different texts, while the same reward gives the same seed however often it is asked for.
// Changing this text would change the seeds of rewards already previewed.
int32_t GetSeed(const MetaEntity& event, bool paid, int32_t requirement) {
  const int32_t rotation = event.hasRotatingInGameEvent() ? event.rotatingInGameEvent().index : 0;
  return TextHash::Seed(std::to_string(rotation) + (paid ? "_paid_" : "_free_") + std::to_string(requirement));
}

FunctionData MakeRecord(const MetaEntity& event, bool paid, int32_t requirement, bool sandbox) {
  FunctionData record;
  record.source = event.hasUniqueId() ? event.uniqueId().id : std::string();
  record.item = std::to_string(requirement);
  record.seed = GetSeed(event, paid, requirement);
  record.isSandbox = sandbox;
  return record;
}

// The scripts share one record, so it gathers the results of all of them. Empty entries in the
// list are skipped.
void RunScripts(const Scripts& scripts, FunctionData& record, const std::string& eventId) {
  for (const auto& script : scripts)
    if (script) InGameEventExtensions::RunScript(*script, &record, eventId);
}

namespace {

// Null means that the level does not exist; a level without rewards still gives a pointer, to an
// empty list.
const Scripts* ScriptsOf(const MetaEntity& event, bool paid, int32_t requirement) {
  const DungeonEventConfigComponent_LevelData* level = GetLevel(event, requirement);
  if (level == nullptr) return nullptr;
  return paid ? &level->paidRewards : &level->freeRewards;
}

std::string IdOf(const MetaEntity& event) { return event.hasUniqueId() ? event.uniqueId().id : std::string(); }

}  // namespace

std::vector<Reward> Preview(const MetaEntity& event, bool paid, int32_t requirement) {
  const Scripts* scripts = ScriptsOf(event, paid, requirement);
  if (scripts == nullptr) return {};
  // The sandbox flag marks the run as a trial for the scripts.
  FunctionData record = MakeRecord(event, paid, requirement, true);
  RunScripts(*scripts, record, IdOf(event));
  return RewardHelper::GetRewardData(&record).allRewards;
}

// Lists rewards in level order, free before paid. Flags of (true, false) at requirement 5 give
// only {5, true}, and an event without progression gives both sides of every level. passedLevels
// is not looked at, so levels not yet reached are listed too.
std::vector<UnclaimedReward> GetUnclaimedRewards(const MetaEntity& event) {
  const DungeonEventConfigComponent* config = GetConfig(event);
  if (config == nullptr) return {};
  std::vector<UnclaimedReward> rewards;
  for (const auto& [requirement, level] : config->levels) {
    std::pair<bool, bool> claimed{false, false};
    if (event.hasDungeonEventProgression()) {
      const auto& records = event.dungeonEventProgression().claimedRewards;
      if (const auto found = records.find(requirement); found != records.end()) claimed = found->second;
    }
    if (!claimed.first) rewards.push_back({requirement, false});
    if (!claimed.second) rewards.push_back({requirement, true});
  }
  return rewards;
}

// Every reward gets a fresh record with its own seed, and the results add up in `collected`. A
// reward whose level is no longer in the config is passed over.
RewardHelper_RewardData RunUnclaimedRewards(const MetaEntity& event, const std::vector<UnclaimedReward>& rewards,
                                            bool sandbox, const std::string& source) {
  RewardHelper::RewardData collected;
  for (const UnclaimedReward& reward : rewards) {
    const Scripts* scripts = ScriptsOf(event, reward.paid, reward.requirement);
    if (scripts == nullptr) continue;
    FunctionData record = MakeRecord(event, reward.paid, reward.requirement, sandbox);
    // Changes only the source named in the record; the scripts still run under the event's own id.
    if (!source.empty()) record.source = source;
    RunScripts(*scripts, record, IdOf(event));
    RewardHelper::GetRewardData(&record, collected);
  }
  return collected;
}

void ShowRewards(const RewardHelper_RewardData& rewards, const std::string& titleVisual) {
  if (!RewardHelper::HasAnyReward(rewards)) return;
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  // The lambda holds both parameters by reference, so it must run before ShowRewards returns.
  UIViews::Popup::Reward.Show([&rewards, &titleVisual](RewardPopupProperties& popup) {
    popup.currencies = rewards.currencies;
    popup.items = rewards.items;
    popup.materials = rewards.materials;
    // Without a title visual the popup keeps the one it already has.
    if (!titleVisual.empty()) popup.titleVisual = titleVisual;
    popup.autoOpen = true;
    popup.title.clear();
    popup.description.clear();
  });
}

// Both ends of a range count, and the last match wins: with 0 to 5 followed by 5 to 10, 5 wins
// give the second product. No match gives an empty string.
std::string GetOfferProductId(const DungeonEventConfigComponent& config, int32_t wins) {
  std::string product;
  for (const auto& [range, id] : config.offerIds)
    if (range.min <= static_cast<float>(wins) && static_cast<float>(wins) <= range.max) product = id;
  return product;
}

}  // namespace DungeonEventExtensions
