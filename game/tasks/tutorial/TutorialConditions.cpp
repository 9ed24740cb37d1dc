/*
 * Answers each tutorial condition from the live game, meta and config state at the moment it is
 * asked, keeping nothing between calls. TutorialFlow::SendEvent asks them once an event has
 * matched, and one false answer leaves the flow waiting at the same entry. The helpers at the top
 * give the later methods one way to reach contexts and services, with null standing for services
 * that are not up yet. State that is absent mostly reads as "not met", but a negated condition can
 * turn that same absence into "met".
 */
#include "game/tasks/tutorial/TutorialConditions.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonSystems.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/hero_bot/HeroBotExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "platform/entities/Group.h"
#include "services/engagement/ab_tests/ICrmService.h"
#include "ui/registry/UIPopupShortcut.h"

namespace {

MetaContext& TutorialMeta() { return Contexts::sharedInstance().meta(); }
GameContext& Game() { return Contexts::sharedInstance().game(); }

// A player without a level counts as level 0, so Less conditions can hold and gates above 0 stay
// shut.
int32_t PlayerLevel() { return PlayerLevelExtensions::CurrentLevel(TutorialMeta()).value_or(0); }

// Initialization is asked first, so a condition evaluated during startup gets null instead of
// reaching for services too early. Callers read null as "in no test".
ICrmService* Crm() { return GameServices::IsInitialized() ? AppServices::CrmService() : nullptr; }

TutorialService* Tutorial() { return GameServices::IsInitialized() ? GameServices::Tutorial() : nullptr; }

// The group may still list a hero that is already destroyed, so the first live one is taken; null
// when there is none.
const GameEntity* DarkestDungeonHero() {
  for (GameEntity* hero : Game().GetGroup(GameMatcher::DarkestDungeonHero()).GetEntities<GameEntity>())
    if (!hero->isDestroyed()) return hero;
  return nullptr;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

bool CanAffordCurrencyTutorialConditionData::IsConditionMet() const {
  return CurrencyExtensions::CanAfford(TutorialMeta(), currencyId, amount);
}

// The plant's own level plays no part: with costs {50, 120} the question is whether 50 gold is
// there, even if that upgrade was bought long ago. An unknown plant or an empty cost list is not
// met.
bool CanAffordFirstPlantUpgradeTutorialConditionData::IsConditionMet() const {
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(plantId, config) || !config->hasPlantConfig()) return false;
  const auto& costs = config->plantConfig().upgradeCosts;
  return !costs.empty() && CurrencyExtensions::CanAfford(TutorialMeta(), "gold", costs.front());
}

// The player's value stands on the left: with level 5, Greater holds at 6 but not at 5, and
// LessEqual holds at 5 but not at 6.
bool IsPlayerLevelTutorialConditionData::Holds(int32_t current, int32_t level, Compare compare) {
  switch (compare) {
    case Compare::Less: return current < level;
    case Compare::LessEqual: return current <= level;
    case Compare::Equal: return current == level;
    case Compare::GreaterEqual: return current >= level;
    case Compare::Greater: return current > level;
  }
  // Reached when the asset gave compare as a number outside the enum, such as 7, which ReadCompare
  // lets through. The exception leaves through TutorialFlow::SendEvent before the flow has moved
  // on.
  throw std::out_of_range("IsPlayerLevel: compare " + std::to_string(static_cast<int>(compare)) +
                          " is none of Less, LessEqual, Equal, GreaterEqual, Greater");
}

bool IsPlayerLevelTutorialConditionData::IsConditionMet() const { return Holds(PlayerLevel(), level, compare); }

bool IsItemMergeableTutorialConditionData::IsConditionMet() const {
  for (MetaEntity* item : TutorialMeta().GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
    if (ItemExtensions::CanUpgradeRarity(*item)) return true;
  return false;
}

bool DoesntHavePopupActiveTutorialConditionData::IsConditionMet() const {
  return !UIPopupShortcutBase::HasActivePopup();
}

// Looks only at actions still pending on the default queue; a popup already on screen is the
// matter of DoesntHavePopupActive. Without a queue service nothing can be waiting, so the
// condition holds.
bool NoPopupWaitingTutorialConditionData::IsConditionMet() const {
  ActionQueueService* queues = GameServices::IsInitialized() ? GameServices::ActionQueue() : nullptr;
  if (queues == nullptr) return true;
  const auto& waiting = queues->DefaultQueue().PendingActions();
  // The dynamic_cast picks out popup actions, so other kinds of queued work do not hold a step
  // back.
  return std::none_of(waiting.begin(), waiting.end(), [](const std::unique_ptr<AbstractAction>& action) {
    return dynamic_cast<const ShowPopupAction*>(action.get()) != nullptr;
  });
}

bool IsItemUpgradableTutorialConditionData::IsConditionMet() const {
  MetaContext& meta = TutorialMeta();
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
    if (ItemExtensions::CanUpgradeItem(meta, *item)) return true;
  return false;
}

bool CanUpgradeCampTutorialConditionData::IsConditionMet() const {
  MetaContext& meta = TutorialMeta();
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!meta.hasMapProgression() || !config.hasMapProgressionConfig()) return false;
  const auto& levels = config.mapProgressionConfig().levels;
  // With three areas and currentIndex 1, next is 2 and exists; with currentIndex 2, next is 3 and
  // there is nothing left to upgrade to. The negative test below is needed because -1 would wrap
  // round to next 0 and pass the size check.
  const size_t next = static_cast<size_t>(meta.mapProgression().currentIndex) + 1;
  if (meta.mapProgression().currentIndex < 0 || next >= levels.size()) return false;
  // Reaching the requirement exactly is enough.
  return meta.mapProgression().progression >= levels[next].requirement;
}

// A missing component counts as nothing bought. Index 0, 1 and 2 still leave a tier to buy; 3 does
// not.
bool CanBuyBoostedSpawnTimeTutorialConditionData::IsConditionMet() const {
  MetaContext& meta = TutorialMeta();
  return !meta.hasBoostedSpawnTime() || meta.boostedSpawnTime().index < 3;
}

// The checks run from cheap and specific to general: the producer's level, its config, the player
// level gate, then whether a popup or a flow is in the way, and gold last. The log lines show how
// far an evaluation got.
bool CanUpgradeProducerTutorialConditionData::IsConditionMet() const {
  MetaContext& meta = TutorialMeta();
  const MetaEntity* producer = nullptr;
  // Several entities can share the config id; the first one carrying a level is taken as the
  // producer, and entities without a level are passed over.
  for (MetaEntity* entity : ContextsExtensions::GetEntitiesWithConfigId(meta, configId))
    if (entity->hasLevel()) {
      producer = entity;
      break;
    }
  const int32_t level = producer != nullptr ? producer->level().value : 0;
  Dbg::Log("Tutorial " + configId + " " + std::to_string(level));
  // Level 0 means no such producer with a level was found, and level 2 or more means its first
  // upgrade is already done.
  if (level != 1) return false;
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(configId, config) || !config->hasProducerConfig()) return false;
  const ProducerConfigComponent& producerConfig = config->producerConfig();
  const bool hasCost = static_cast<size_t>(level) < producerConfig.upgradeCosts.size();
  Dbg::Log(std::string("Tutorial ") + TrueFalse(hasCost));
  if (!hasCost) return false;
  // A gate list too short to have an entry for this level sets no gate. At level 1 the entry read
  // is gates[1]; if it is 4, a level 3 player is refused and a level 4 player passes.
  const auto& gates = producerConfig.unlockLevelGates;
  if (static_cast<size_t>(level) < gates.size() && PlayerLevel() < gates[static_cast<size_t>(level)]) return false;
  if (UIPopupShortcutBase::HasActivePopup()) return false;
  // Any current flow blocks the offer. Without a tutorial service there can be no flow, so the
  // check passes.
  if (const TutorialService* tutorial = Tutorial(); tutorial != nullptr && tutorial->CurrentFlowId()) return false;
  // Level is 1 here, so the price is upgradeCosts[0].
  const bool result =
      CurrencyExtensions::CanAfford(meta, "gold", producerConfig.upgradeCosts[static_cast<size_t>(level) - 1]);
  Dbg::Log(std::string("Tutorial ") + TrueFalse(result));
  return result;
}

bool HasAnyItemOfTypeTutorialConditionData::IsConditionMet() const {
  // Holding the name as std::string makes the comparison in the loop one of text, not of pointers.
  const std::string wanted = type;
  for (MetaEntity* item : TutorialMeta().GetGroup(MetaMatcher::Item()).GetEntities<MetaEntity>())
    if (ItemExtensions::GetConfiguredType(*item) == wanted) return true;
  return false;
}

// An id absent from the feature table reads as locked.
bool IsFeatureUnlockedTutorialConditionData::IsConditionMet() const {
  const auto& features = MetaFeatures::Features();
  auto feature = features.find(id);
  return feature != features.end() && feature->second->IsUnlocked();
}

bool IsTutorialCompletedTutorialConditionData::IsConditionMet() const {
  const TutorialService* tutorial = Tutorial();
  const bool completed = tutorial != nullptr && tutorial->IsFlowCompleted(flowId);
  // Comparing with != flips the answer when negate is set: completed and negated gives false, not
  // completed and negated gives true. Without a tutorial service the flow counts as not completed,
  // so the negated form holds.
  return completed != negate;
}

bool IsWorldTutorialConditionData::IsConditionMet() const {
  GameContext& game = Game();
  if (!game.hasWorld()) return false;
  return (game.world().id == worldId) != negate;
}

bool IsInAbTestTutorialConditionData::IsConditionMet() const {
  ICrmService* crm = Crm();
  // Without a CRM service the player is in no variant, so the plain form fails and the negated
  // form holds.
  const bool inVariant = crm != nullptr && crm->IsInThisVariant(key, variant);
  Dbg::Log("Tutorial A/B test " + key + " variant " + variant + ": " + TrueFalse(inVariant));
  return inVariant != negate;
}

// Powerups are held as currencies, so owning one means affording an amount of 1. One of the listed
// ids is enough, and an empty list is never met.
bool HasAnyDungeonPowerupTutorialConditionData::IsConditionMet() const {
  MetaContext& meta = TutorialMeta();
  for (const std::string& id : powerupIds)
    if (CurrencyExtensions::CanAfford(meta, id, 1)) return true;
  return false;
}

bool IsInAnyAbTestTutorialConditionData::IsConditionMet() const {
  ICrmService* crm = Crm();
  const bool inAny = crm != nullptr && crm->HasAbtest();
  return inAny != negate;
}

// Follows the world to its hero bot id, then to that id's config, and asks HeroBotExtensions last.
// A gap anywhere along the way, such as a world with no bot id, reads as locked.
bool IsHeroBotUnlockedTutorialConditionData::IsConditionMet() const {
  if (!Game().hasWorld()) return false;
  const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
  if (world == nullptr || world->heroBotDataId.empty()) return false;
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(world->heroBotDataId, config) || !config->hasHeroBotConfig()) return false;
  return HeroBotExtensions::IsUnlocked(config->heroBotConfig());
}

bool DarkestDungeonIsInTheEventConditionData::IsConditionMet() const { return DarkestDungeonHero() != nullptr; }

bool DarkestDungeonHasSpecialDoorConditionData::IsConditionMet() const {
  GameContext& game = Game();
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasDarkestDungeonConfig()) return false;
  const auto& rooms = config.darkestDungeonConfig().rooms;
  // One matching door is enough. The room type comes from the config through the door's index, so
  // an index outside the configured rooms is skipped before it is used.
  for (GameEntity* door : game.GetGroup(GameMatcher::DarkestDungeonDoor()).GetEntities<GameEntity>()) {
    const int32_t room = door->darkestDungeonDoor().roomIndex;
    if (room < 0 || static_cast<size_t>(room) >= rooms.size()) continue;
    const std::string& roomType = rooms[static_cast<size_t>(room)].roomType;
    if (roomType != "high-stakes" && roomType != "special") continue;
    // A door of the right type does not count until the hero may tap to it, so the search goes on
    // past closed ones.
    if (DarkestDungeonTapPrioritySystem::CanTapTo(*door)) return true;
  }
  return false;
}

// Strictly less: with level 10, a remaining torch of 9 holds and 10 does not. Without a live hero
// it is false, not "no torch left".
bool DarkestDungeonTorchLevelLessThenConditionData::IsConditionMet() const {
  const GameEntity* hero = DarkestDungeonHero();
  return hero != nullptr && hero->darkestDungeonHero().remainingTorch < level;
}
