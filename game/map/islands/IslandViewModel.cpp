/*
 * Feeds the island popup and widget with texts, prices and flags for one island, and carries out
 * their two buttons. Initialize binds an island, computes all values and then listens for changes;
 * island events recompute the world's data, cooldown events just the timer, and each new value is
 * announced by property name. EnterWorld and CompleteWorld check first, then pay, then start the
 * cooldown. Entering changes the game state, while completing runs the goal's completion function
 * and stays on the map. Prices and cooldowns apply only once the islands tutorial flow is done.
 */
#include "game/map/islands/IslandViewModel.h"

#include <algorithm>
#include <iterator>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptValue.h"
#include "framework/services/GameServices.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kEnergy = "energy";

// Null both for an unknown world and for one without a level config; callers treat the two alike.
const LevelConfigComponent* LevelConfigOf(const std::string& worldId) {
  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  return config != nullptr && config->hasLevelConfig() ? &config->levelConfig() : nullptr;
}

const WorldConfigComponent* WorldConfigOf(const std::string& worldId) {
  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  return config != nullptr && config->hasWorldConfig() ? &config->worldConfig() : nullptr;
}

// A cost without a currency means free, which CanAfford and Pay accept at once. An amount of 5
// gives 5 energy once the flow is done and no cost before that.
IslandViewModel::Cost EnergyCost(int32_t amount, bool islandsDone) {
  if (!islandsDone || amount == 0) return {std::nullopt, 0};
  return {std::string(kEnergy), amount};
}

bool CanAfford(const IslandViewModel::Cost& cost) {
  return !cost.first || CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), *cost.first, cost.second);
}

// Pays the price; false, with the energy popup open, when the player cannot.
bool Pay(const IslandViewModel::Cost& cost, const std::string& worldId) {
  if (!cost.first) return true;
  if (!CanAfford(cost)) {
    UIViews::Popup::Energy.Show();
    return false;
  }
  // The world id goes along with the spending, so the event names the island the energy went to.
  CurrencyExtensions::SpendCurrency(Contexts::sharedInstance().meta(), *cost.first, cost.second,
                                    CurrencyEventData{IslandViewModel::kEnterSource, worldId});
  return true;
}

}  // namespace

const engine::FieldTable<IslandViewModel>& IslandViewModel::Fields() {
  using T = IslandViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("IsMain", &T::IsMain)
          .Property("HasCooldown", &T::HasCooldown)
          .Property<const std::string&>("CooldownRemainingTime", &T::CooldownRemainingTime)
          .Property("CooldownRemainingTimeNormalized", &T::CooldownRemainingTimeNormalized)
          .Property<const std::string&>("Name", &T::Name)
          .Property<const std::string&>("EnterCost", &T::EnterCost)
          .Property("CanAffordEnterCost", &T::CanAffordEnterCost)
          .Property("CanCompleteImmediately", &T::CanCompleteImmediately)
          .Property<const std::string&>("CompleteCost", &T::CompleteCost)
          .Property("CanAffordCompleteCost", &T::CanAffordCompleteCost)
          .Property<const std::vector<engine::SpritePtr>&>("Limitations", &T::Limitations)
          .Property("HasLimitations", &T::HasLimitations)
          .Property<const std::string&>("TimeLimit", &T::TimeLimit)
          .Property("HasTimeLimit", &T::HasTimeLimit)
          .Property("HasRewards", &T::HasRewards)
          .Method("EnterWorld", &T::EnterWorld)
          .Method("CompleteWorld", &T::CompleteWorld);
  return table;
}

// The service is looked up only when the caller passes none. If there is still none the flow
// counts as completed, so prices and cooldowns apply.
bool IslandViewModel::IsIslandsFlowCompleted(const TutorialService* tutorial) {
  if (tutorial == nullptr) tutorial = LevelRecord::TryService(&GameServices::Tutorial);
  return tutorial == nullptr || tutorial->IsFlowCompleted(kIslandsFlow);
}

IslandViewModel::Cost IslandViewModel::GetEntryCost(const std::string& worldId, const TutorialService* tutorial) {
  const LevelConfigComponent* level = LevelConfigOf(worldId);
  if (level == nullptr) return {std::nullopt, 0};
  return EnergyCost(level->requiredEnergy, IsIslandsFlowCompleted(tutorial));
}

IslandViewModel::Cost IslandViewModel::GetCompleteCost(const std::string& worldId, const TutorialService* tutorial) {
  const LevelConfigComponent* level = LevelConfigOf(worldId);
  if (level == nullptr) return {std::nullopt, 0};
  return EnergyCost(level->requiredEnergyToCompleteImmediately, IsIslandsFlowCompleted(tutorial));
}

void IslandViewModel::Initialize(const BindingValue& arg) {
  // The binding passes the island's unique id as a string. Any other kind of value ends as a null
  // island, which just releases the one bound before.
  const std::string* uid = arg.get<std::string>();
  Initialize(uid != nullptr ? ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().game(), *uid)
                            : nullptr);
}

void IslandViewModel::Initialize(GameEntity* island) {
  // Releases the previous island before any check, so binding again never leaves this object
  // listening to two islands.
  Destroy();
  if (island == nullptr || !island->hasIsland()) return;
  // Must be set before the updates below, which reach the island through this handle and not
  // through the parameter.
  island_ = entities::EntityHandle<GameEntity>(island);
  isMain_ = island->island().worldId == LevelConstants::kMainWorld;
  OnPropertyChanged("IsMain");
  UpdateIsland();
  UpdateCooldown();
  island->AddIslandListener(static_cast<IIslandListener*>(this));
  island->AddIslandCooldownListener(static_cast<IIslandCooldownListener*>(this));
  island->AddIslandCooldownRemovedListener(static_cast<IIslandCooldownRemovedListener*>(this));
}

void IslandViewModel::Destroy() {
  // Each listener is checked before removal, so calling Destroy twice, or without an island, does
  // no harm. The computed values stay as they were.
  if (GameEntity* island = island_.Get()) {
    if (island->hasIslandListener()) island->RemoveIslandListener(static_cast<IIslandListener*>(this));
    if (island->hasIslandCooldownListener())
      island->RemoveIslandCooldownListener(static_cast<IIslandCooldownListener*>(this));
    if (island->hasIslandCooldownRemovedListener())
      island->RemoveIslandCooldownRemovedListener(static_cast<IIslandCooldownRemovedListener*>(this));
  }
  island_.Reset();
}

const std::string& IslandViewModel::WorldId() const {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  GameEntity* island = island_.Get();
  return island != nullptr && island->hasIsland() ? island->island().worldId : kNone;
}

void IslandViewModel::OnIsland(GameEntity*, const std::string&) { UpdateIsland(); }
void IslandViewModel::OnIslandCooldown(GameEntity*, double) { UpdateCooldown(); }
void IslandViewModel::OnIslandCooldownRemoved(GameEntity*) { UpdateCooldown(); }

void IslandViewModel::UpdateIsland() {
  const std::string& worldId = WorldId();
  const Cost enter = GetEntryCost(worldId, tutorial_);
  enterCost_ = enter.first ? UIHelper::FormatCurrency(*enter.first, enter.second) : UIHelper::Translate(kFreeEnterTerm);
  // A snapshot of the balance at this moment; Pay checks again when the button is pressed.
  canAffordEnterCost_ = CanAfford(enter);
  OnPropertyChanged("EnterCost");
  OnPropertyChanged("CanAffordEnterCost");

  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  // A world without a config is shown under its raw id.
  name_ = config != nullptr ? InfoExtensions::GetInfoName(*config) : worldId;
  OnPropertyChanged("Name");

  const WorldConfigComponent* world = WorldConfigOf(worldId);
  hasTimeLimit_ = false;
  if (world != nullptr && !world->goals.empty()) {
    FunctionData record;
    // The goals are run only to learn their time limit. In a sandbox IslandLevelGoalVSF marks no
    // goal entity, so opening a popup does not start a goal.
    record.isSandbox = true;
    for (const WorldConfigComponent_GoalData& goal : world->goals)
      if (goal.goalFunc) goal.goalFunc->Execute(&record);
    float seconds = 0;
    // Without a reported limit the flag stays false and the old text stays behind it, so a view
    // has to look at HasTimeLimit first.
    if (record.GetReturnData("time_limit", seconds)) {
      timeLimit_ = BoosterOverlay::FormatTimeChars(seconds, false, 4);
      hasTimeLimit_ = true;
    }
  }
  OnPropertyChanged("TimeLimit");
  OnPropertyChanged("HasTimeLimit");

  limitations_.clear();
  if (world != nullptr) {
    for (const std::string& type : world->disabledItemTypesArray) {
      // Dungeon gear is never a limitation of an island.
      if (std::find(ItemConstants::kDungeon.begin(), ItemConstants::kDungeon.end(), type) !=
          ItemConstants::kDungeon.end())
        continue;
      // A type whose sprite is "-" or blank has none.
      const std::string sprite = ItemExtensions::GetTypeSpriteName(type);
      // A type without a sprite still adds a null entry, so it counts for HasLimitations and the
      // list's consumers have to accept null.
      limitations_.push_back(sprite.empty() ? nullptr : SpriteLoader::GetSprite(sprite));
    }
  }
  OnPropertyChanged("Limitations");
  hasLimitations_ = !limitations_.empty();
  OnPropertyChanged("HasLimitations");

  const LevelConfigComponent* level = LevelConfigOf(worldId);
  hasRewards_ = level != nullptr && (!level->freeRewards.empty() || !level->paidRewards.empty());
  OnPropertyChanged("HasRewards");
  // These are the same conditions under which GetCompleteCost returns a price, so whenever the
  // flag is true the cost below is fresh.
  canCompleteImmediately_ =
      level != nullptr && level->requiredEnergyToCompleteImmediately != 0 && IsIslandsFlowCompleted(tutorial_);
  OnPropertyChanged("CanCompleteImmediately");

  // Without a price the last one stays, as the popup last showed it.
  const Cost complete = GetCompleteCost(worldId, tutorial_);
  if (complete.first) {
    completeCost_ = UIHelper::FormatCurrency(*complete.first, complete.second);
    canAffordCompleteCost_ = CanAfford(complete);
    OnPropertyChanged("CompleteCost");
    OnPropertyChanged("CanAffordCompleteCost");
  }
}

void IslandViewModel::UpdateCooldown() {
  GameEntity* island = island_.Get();
  hasCooldown_ = island != nullptr && island->hasIslandCooldown();
  OnPropertyChanged("HasCooldown");
  // When the cooldown ends only the flag changes; the time and its share keep their last values.
  if (!hasCooldown_) return;
  const double remaining = island->islandCooldown().remainingTime;
  ConfigContext& config = Contexts::sharedInstance().config();
  const double duration = config.hasMapConfig() ? config.mapConfig().cooldownDuration : 0;
  // The share of the rest still to go: 30 seconds left of 120 gives 0.25. A missing or zero
  // duration gives 0 instead of a division by zero.
  cooldownRemainingTimeNormalized_ = duration > 0 ? static_cast<float>(remaining / duration) : 0;
  OnPropertyChanged("CooldownRemainingTimeNormalized");
  cooldownRemainingTime_ = BoosterOverlay::FormatTimeChars(remaining, false, 2);
  OnPropertyChanged("CooldownRemainingTime");
}

void IslandViewModel::StartCooldown(GameEntity& island) const {
  // During the tutorial islands never rest, so the player can go straight back in.
  if (!IsIslandsFlowCompleted(tutorial_)) return;
  ConfigContext& config = Contexts::sharedInstance().config();
  // Without a map config the duration is 0, and IslandCooldownSystem removes such a cooldown on
  // its next run.
  island.ReplaceIslandCooldown(config.hasMapConfig() ? config.mapConfig().cooldownDuration : 0);
}

void IslandViewModel::EnterWorld() {
  GameEntity* island = island_.Get();
  if (island == nullptr) return;
  // A copy, since WorldId() refers into the island's component, which the calls below could
  // change.
  const std::string worldId = WorldId();
  const bool main = worldId == LevelConstants::kMainWorld;
  // The main world may be entered without a level config; any other world needs one.
  if (!main && LevelConfigOf(worldId) == nullptr) return;
  GameContext& game = Contexts::sharedInstance().game();
  // Asked before paying, so a tap during a change costs nothing.
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  // The last step that can turn the player away, so energy is never taken for an entry that then
  // fails a check. The main world is free.
  if (!main && !Pay(GetEntryCost(worldId, tutorial_), worldId)) return;
  StartCooldown(*island);
  GameEntity* state =
      GameStateContextExtensions::ChangeGameStateWithTransition(game, MapGameStateExtensions::TransitionOf(worldId));
  state->isLevelGameState(true);
  state->AddLoadWorld(worldId);
  // Remembers which island the level belongs to; ClaimLevelRewardsSystem reports the level's end
  // only when this is set.
  if (!main && island->hasUniqueId()) state->AddIslandLevel(island->uniqueId().id);
}

void IslandViewModel::CompleteWorld() {
  GameEntity* island = island_.Get();
  if (island == nullptr) return;
  const std::string worldId = WorldId();
  if (LevelConfigOf(worldId) == nullptr) return;
  // Comes before Pay for the same reason as in EnterWorld.
  if (GameStateContextExtensions::IsChangingGameState(Contexts::sharedInstance().game())) return;
  if (!Pay(GetCompleteCost(worldId, tutorial_), worldId)) return;
  // The island is locked only together with a cooldown, because IslandCooldownSystem unlocks it
  // when that runs out. Locked without one, as could happen in the tutorial, it would have nothing
  // to open it again.
  if (IsIslandsFlowCompleted(tutorial_)) {
    StartCooldown(*island);
    island->isTappable(false);
  }
  const WorldConfigComponent* world = WorldConfigOf(worldId);
  // Only the first goal's completion function is run, whatever other goals the world has.
  if (world == nullptr || world->goals.empty() || !world->goals.front().goalCompletedFunc) return;
  FunctionData record;
  // IslandLevelCompletedVSF reads the world id from here: it draws from this world's pools rather
  // than the current world's, leaves out the completed banner and has the rewards collected on the
  // map.
  record.args.Set("complete_immediately", ScriptValue(worldId));
  world->goals.front().goalCompletedFunc->Execute(&record);
}
