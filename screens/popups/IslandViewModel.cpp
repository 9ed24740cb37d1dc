/*
 * Presents one island to its popup and carries out entering it or completing it at once for
 * energy. Initialize takes the island entity, computes the shown values and registers as a
 * listener, so later changes to the island or its cooldown run the same two update methods. Both
 * actions check the config and the game state first, then pay, then start the cooldown, and
 * finally load the world or run the completion script. Costs and cooldowns apply once the islands
 * tutorial flow is complete. The entity is held through a handle and looked up anew, as it may be
 * gone by then.
 */
#include "screens/popups/IslandViewModel.h"

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/InfoExtensions.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/core/gamestates/GameStateContextExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/input/input.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

constexpr const char* kEnergy = "energy";
// Goes along with a payment as its spend type; Pay uses it for entering and for completing alike.
constexpr const char* kSpendType = "island_enter";

bool IslandsFlowCompleted() {
  // A missing tutorial service counts as not completed, so costs and cooldowns stay off.
  TutorialService* tutorial = LevelRecord::TryService(&GameServices::Tutorial);
  return tutorial != nullptr && tutorial->IsFlowCompleted(IslandViewModel::kIslandsFlow);
}

const LevelConfigComponent* LevelOf(const std::string& worldId) {
  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  return config != nullptr && config->hasLevelConfig() ? &config->levelConfig() : nullptr;
}

double CooldownDuration() {
  ConfigContext& config = Contexts::sharedInstance().config();
  // Without a map config the duration is 0; UpdateCooldown guards its division against that.
  return config.hasMapConfig() ? config.mapConfig().cooldownDuration : 0;
}

}  // namespace

const engine::FieldTable<IslandViewModel>& IslandViewModel::Fields() {
  using T = IslandViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("IsMain", &T::IsMain)
          .Property("HasCooldown", &T::HasCooldown)
          .Property("CooldownRemainingTime", &T::CooldownRemainingTime)
          .Property("CooldownRemainingTimeNormalized", &T::CooldownRemainingTimeNormalized)
          .Property("Name", &T::Name)
          .Property("EnterCost", &T::EnterCost)
          .Property("CanAffordEnterCost", &T::CanAffordEnterCost)
          .Property("CanCompleteImmediately", &T::CanCompleteImmediately)
          .Property("CompleteCost", &T::CompleteCost)
          .Property("CanAffordCompleteCost", &T::CanAffordCompleteCost)
          .Property("TimeLimit", &T::TimeLimit)
          .Property("HasTimeLimit", &T::HasTimeLimit)
          .Property("HasRewards", &T::HasRewards)
          .Method("EnterWorld", &T::EnterWorld)
          .Method("CompleteWorld", &T::CompleteWorld);
  return table;
}

// An empty currency name is the sign for no cost, which UpdateIsland and Pay both test. A level
// that needs 5 energy gives "energy" and 5 once the tutorial flow is complete, and an empty cost
// before that.
IslandViewModel::Cost IslandViewModel::GetEntryCost(const std::string& worldId) {
  const LevelConfigComponent* level = LevelOf(worldId);
  if (level == nullptr || level->requiredEnergy == 0 || !IslandsFlowCompleted()) return {};
  return {kEnergy, level->requiredEnergy};
}

IslandViewModel::Cost IslandViewModel::GetCompleteCost(const std::string& worldId) {
  const LevelConfigComponent* level = LevelOf(worldId);
  if (level == nullptr || level->requiredEnergyToCompleteImmediately == 0 || !IslandsFlowCompleted()) return {};
  return {kEnergy, level->requiredEnergyToCompleteImmediately};
}

// An entity does not travel as a bound value; the popup hands it over itself.
void IslandViewModel::Initialize(const BindingValue&) {}

void IslandViewModel::Initialize(GameEntity* island) {
  // Lets go of the previous island first, so its listeners do not keep calling this object; a null
  // island thus leaves the view model detached.
  Destroy();
  if (island == nullptr || !island->hasIsland()) return;
  island_ = entities::EntityHandle<GameEntity>(island);
  isMain_ = island->island().worldId == kMainWorld;
  OnPropertyChanged("IsMain");
  UpdateIsland();
  UpdateCooldown();
  island->AddIslandListener(this);
  island->AddIslandCooldownListener(this);
  island->AddIslandCooldownRemovedListener(this);
}

// Can run twice or before Initialize: an empty handle, like an entity already gone, leaves no
// listeners to remove.
void IslandViewModel::Destroy() {
  if (GameEntity* island = island_.Get()) {
    if (island->hasIslandListener()) island->RemoveIslandListener(this);
    if (island->hasIslandCooldownListener()) island->RemoveIslandCooldownListener(this);
    if (island->hasIslandCooldownRemovedListener()) island->RemoveIslandCooldownRemovedListener(this);
  }
  island_.Reset();
}

std::string IslandViewModel::WorldId() const {
  GameEntity* island = island_.Get();
  return island != nullptr && island->hasIsland() ? island->island().worldId : std::string();
}

void IslandViewModel::OnIsland(GameEntity*, const std::string&) { UpdateIsland(); }
void IslandViewModel::OnIslandCooldown(GameEntity*, double) { UpdateCooldown(); }
void IslandViewModel::OnIslandCooldownRemoved(GameEntity*) { UpdateCooldown(); }

void IslandViewModel::UpdateIsland() {
  const std::string worldId = WorldId();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const Cost entry = GetEntryCost(worldId);
  if (entry.first.empty()) {
    enterCost_ = UIHelper::Translate("UI/selected_island/enter");
    canAffordEnterCost_ = true;
  } else {
    enterCost_ = UIHelper::FormatCurrency(entry.first, entry.second);
    canAffordEnterCost_ = CurrencyExtensions::CanAfford(meta, entry.first, entry.second);
  }
  OnPropertyChanged("EnterCost");
  OnPropertyChanged("CanAffordEnterCost");

  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  name_ = config != nullptr ? InfoExtensions::GetInfoName(*config) : worldId;
  OnPropertyChanged("Name");

  // Lowered before the search; without a limit the old text stays, so readers must go by
  // HasTimeLimit.
  hasTimeLimit_ = false;
  if (config != nullptr && config->hasWorldConfig()) {
    // The goals are run in a sandbox to learn their time limit, as the script itself reports it.
    // They share this data, and the last limit read sets the text.
    FunctionData goals;
    goals.isSandbox = true;
    for (const auto& goal : config->worldConfig().goals) {
      if (goal.goalFunc == nullptr) continue;
      goal.goalFunc->Execute(&goals);
      float seconds = 0;
      if (goals.GetReturnData("time_limit", seconds)) {
        timeLimit_ = TimeHelper::FormatTime(seconds);
        hasTimeLimit_ = true;
      }
    }
  }
  OnPropertyChanged("TimeLimit");
  OnPropertyChanged("HasTimeLimit");

  const LevelConfigComponent* level = LevelOf(worldId);
  hasRewards_ = level != nullptr && (!level->freeRewards.empty() || !level->paidRewards.empty());
  OnPropertyChanged("HasRewards");
  // The same conditions as for a non-empty GetCompleteCost, so the flag and the price below agree;
  // keep the two in step.
  canCompleteImmediately_ =
      level != nullptr && level->requiredEnergyToCompleteImmediately != 0 && IslandsFlowCompleted();
  OnPropertyChanged("CanCompleteImmediately");
  // Without a completion cost the last texts stay.
  if (const Cost complete = GetCompleteCost(worldId); !complete.first.empty()) {
    completeCost_ = UIHelper::FormatCurrency(complete.first, complete.second);
    canAffordCompleteCost_ = CurrencyExtensions::CanAfford(meta, complete.first, complete.second);
    OnPropertyChanged("CompleteCost");
    OnPropertyChanged("CanAffordCompleteCost");
  }
}

void IslandViewModel::UpdateCooldown() {
  GameEntity* island = island_.Get();
  hasCooldown_ = island != nullptr && island->hasIslandCooldown();
  OnPropertyChanged("HasCooldown");
  // Once the cooldown is gone, the last time and fraction stay as they were and HasCooldown alone
  // tells.
  if (!hasCooldown_) return;
  const double remaining = island->islandCooldown().remainingTime;
  const double duration = CooldownDuration();
  // The share still left: 90 remaining of 360 gives 0.25. A duration of 0 gives 0 instead of a
  // division by zero.
  cooldownNormalized_ = duration > 0 ? static_cast<float>(remaining / duration) : 0.0f;
  OnPropertyChanged("CooldownRemainingTimeNormalized");
  cooldownRemainingTime_ = TimeHelper::FormatTimeChars(remaining, false, 2);
  OnPropertyChanged("CooldownRemainingTime");
}

// True means the caller may go on: the cost was empty or the spending succeeded. When the currency
// does not suffice, the energy popup opens and nothing is taken.
bool IslandViewModel::Pay(const Cost& cost) {
  if (cost.first.empty()) return true;
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!CurrencyExtensions::CanAfford(meta, cost.first, cost.second)) {
    UIViews::Popup::Energy.Show();
    return false;
  }
  return CurrencyExtensions::SpendCurrency(meta, cost.first, cost.second, CurrencyEventData{kSpendType, WorldId()});
}

void IslandViewModel::StartCooldown(GameEntity& island) const {
  if (!IslandsFlowCompleted()) return;
  // A cooldown already running starts over at full length: Add is for an entity without the
  // component, Replace for one that has it.
  if (island.hasIslandCooldown())
    island.ReplaceIslandCooldown(CooldownDuration());
  else
    island.AddIslandCooldown(CooldownDuration());
}

void IslandViewModel::EnterWorld() {
  GameEntity* island = island_.Get();
  if (island == nullptr) return;
  const std::string worldId = WorldId();
  // The main world needs no level config, costs nothing and gets no island level id.
  const bool main = worldId == kMainWorld;
  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  // An island without a world to load is never paid for.
  if (config == nullptr || !config->hasWorldConfig() || (!main && !config->hasLevelConfig())) return;
  GameContext& game = Contexts::sharedInstance().game();
  // A change already under way takes nothing: the entry is not paid for twice.
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  if (!main && !Pay(GetEntryCost(worldId))) return;
  // Comes after the payment, so a refused one leaves the island without a new cooldown.
  StartCooldown(*island);
  GameEntity* state =
      GameStateContextExtensions::ChangeGameStateWithTransition(game, config->worldConfig().transitionId);
  state->isLevelGameState(true);
  state->AddLoadWorld(worldId);
  if (!main && island->hasUniqueId()) state->AddIslandLevel(island->uniqueId().id);
}

void IslandViewModel::CompleteWorld() {
  GameEntity* island = island_.Get();
  const std::string worldId = WorldId();
  ConfigEntity* config = ConfigManager::GetConfig(worldId);
  // A missing island gives an empty world id above, so the pointers are checked together here,
  // before anything is paid.
  if (island == nullptr || config == nullptr || !config->hasLevelConfig()) return;
  // Without a completion script there is nothing to pay for.
  if (!config->hasWorldConfig() || config->worldConfig().goals.empty()) return;
  // The first goal alone supplies the completion script.
  const auto& completed = config->worldConfig().goals.front().goalCompletedFunc;
  if (completed == nullptr) return;
  // Completing while the state changes would pay for rewards shown nowhere.
  if (GameStateContextExtensions::IsChangingGameState(Contexts::sharedInstance().game())) return;
  if (!Pay(GetCompleteCost(worldId))) return;
  if (IslandsFlowCompleted()) {
    StartCooldown(*island);
    island->isTappable(false);
  }
  // Unlike the goals run in UpdateIsland, this run is not marked as a sandbox: it is the real
  // completion, and its argument names the world to complete.
  FunctionData record;
  record.args.Set("complete_immediately", ScriptValue(worldId));
  completed->Execute(&record);
}
