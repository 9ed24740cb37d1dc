/*
 * Looks up the dungeon's configuration and hero, and holds the actions its rooms and popups share.
 * The lookups go through Config() and Hero(), which read the shared contexts on each call, so no
 * state is cached here, and a missing config or hero gives a fallback value. A pending reward is a
 * pool type, a pool index and a seed: GetRandomRewardIndex draws the index, RunRewards turns it
 * back into the pool's functions, and GetCurrentRewards takes the same path in sandbox mode for a
 * preview.
 */
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"

#include <algorithm>
#include <map>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/DictionaryExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonRooms.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/popups/GenericPopupProperties.h"

namespace DarkestDungeonExtensions {

namespace {

// `bought` counts earlier purchases, so the first one pays entry 0. With costs {10, 20, 40},
// bought = 1 gives 20 and bought = 5 is clamped to index 2 and gives 40.
double PriceAt(const std::vector<double>& costs, int32_t bought) {
  // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
  // bound.
  if (costs.empty()) return 0;
  return costs[static_cast<size_t>(std::clamp<int32_t>(bought, 0, static_cast<int32_t>(costs.size()) - 1))];
}

}  // namespace

const DarkestDungeonConfigComponent* Config() {
  ConfigContext& config = Contexts::sharedInstance().config();
  return config.hasDarkestDungeonConfig() ? &config.darkestDungeonConfig() : nullptr;
}

GameEntity* Hero() { return Contexts::sharedInstance().game().darkestDungeonHeroEntity(); }

const DarkestDungeonConfigComponent_RoomData* Room(int32_t index) {
  const DarkestDungeonConfigComponent* config = Config();
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  // GetRoomIndexById's -1 can therefore be passed straight in and comes back as null.
  if (config == nullptr || index < 0 || static_cast<size_t>(index) >= config->rooms.size()) return nullptr;
  return &config->rooms[static_cast<size_t>(index)];
}

const std::vector<RewardPool>& GetRewardPool(RewardType type) {
  // The function returns a reference, so the empty result has to outlive the call.
  static const std::vector<RewardPool> none;
  const DarkestDungeonConfigComponent* config = Config();
  if (config == nullptr) return none;
  switch (type) {
    case RewardType::Normal: return config->normalRewards;
    case RewardType::Magical: return config->magicalRewards;
    case RewardType::Good: return config->goodRewards;
    case RewardType::Super: return config->superRewards;
  }
  // Reached by a type value that none of the cases names; the caller then sees an empty pool.
  return none;
}

int32_t GetRandomRewardIndex(RewardType type) {
  const std::vector<RewardPool>& pool = GetRewardPool(type);
  const GameEntity* hero = Hero();
  // Without a hero the draw counts as room 0, so just the entries that require no progress take
  // part.
  const int32_t room = hero != nullptr ? hero->darkestDungeonHero().roomIndex : 0;
  std::map<int32_t, float> weights;
  // The keys are positions in the full pool, not in the filtered set, so the drawn key can index
  // the pool directly. With required rooms 0, 5 and 2 and the hero in room 3, the keys are 0 and
  // 2.
  for (size_t i = 0; i < pool.size(); ++i)
    if (pool[i].requiredRoomsToAddPool <= room) weights[static_cast<int32_t>(i)] = pool[i].weight;
  return DictionaryExtensions::GetWeightedRandom(weights);
}

double GetSkellyCost() {
  const DarkestDungeonConfigComponent* config = Config();
  const GameEntity* hero = Hero();
  if (config == nullptr) return 0;
  // The count goes up when a toll is paid, so the price rises with paid skeletons, not with rooms.
  // Without a hero it is the first price.
  return PriceAt(config->skellyCosts, hero != nullptr ? hero->darkestDungeonHero().data.enemyEncounterAmount : 0);
}

double GetCheckpointCost() {
  const DarkestDungeonConfigComponent* config = Config();
  const GameEntity* hero = Hero();
  if (config == nullptr) return 0;
  return PriceAt(config->checkpointCosts, hero != nullptr ? hero->darkestDungeonHero().data.checkpointAmount : 0);
}

int32_t GetRoomIndexById(const std::string& id) {
  const DarkestDungeonConfigComponent* config = Config();
  if (config == nullptr) return -1;
  for (size_t i = 0; i < config->rooms.size(); ++i)
    if (config->rooms[i].name == id) return static_cast<int32_t>(i);
  return -1;
}

void ReplaceDarkestDungeonHero(GameEntity& hero) {
  if (!hero.hasDarkestDungeonHero()) return;
  // A full copy, so the arguments below do not refer to the component that is being replaced.
  const DarkestDungeonHeroComponent run = hero.darkestDungeonHero();
  hero.ReplaceDarkestDungeonHero(run.roomIndex, run.remainingTorch, run.collectedRewardIndices, run.enemyProtector,
                                 run.data);
}

void RunRewards(const std::vector<DarkestDungeonHeroComponent_CollectedReward>& rewards, FunctionData& record) {
  for (const DarkestDungeonHeroComponent_CollectedReward& reward : rewards) {
    const std::vector<RewardPool>& pool = GetRewardPool(reward.poolType);
    // A stored index may no longer fit its pool, and a draw from an empty pool gives 0, which fits
    // nothing. Such a reward is skipped and the rest still run.
    if (reward.poolIndex < 0 || static_cast<size_t>(reward.poolIndex) >= pool.size()) continue;
    // Set before the functions run, so a reward's outcome depends on its own seed and not on the
    // rewards run before it. The record keeps the last seed afterwards.
    record.seed = reward.seed;
    for (const auto& function : pool[static_cast<size_t>(reward.poolIndex)].rewardFunctions)
      if (function) function->Execute(&record);
  }
}

bool UseTorch() {
  GameEntity* hero = Hero();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Both conditions are checked before anything is spent, so a false result leaves the currency
  // and the hero untouched.
  if (hero == nullptr || !CurrencyExtensions::CanAfford(meta, kTorch, 1)) return false;
  CurrencyExtensions::SpendCurrency(meta, kTorch, 1, CurrencyEventData{kSource, "replenish"});
  const DarkestDungeonHeroComponent run = hero->darkestDungeonHero();
  // 1 is a full torch. The protection is set, not added: a hero with 1 room left gets 2, not 3.
  // The room, the collected rewards and the run's counters carry over.
  hero->ReplaceDarkestDungeonHero(run.roomIndex, 1.f, run.collectedRewardIndices, kRefillProtector, run.data);
  return true;
}

void ReturnToMainWorld() {
  GameContext& game = Contexts::sharedInstance().game();
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  WorldExtensions::ReturnToMainWorld(game, kSource);
}

std::optional<float> NormalRoomEnemyChance() {
  const DarkestDungeonConfigComponent_RoomData* room = Room(GetRoomIndexById(kNormalRoom));
  // The cast gives null both for a room type without a function and for one of another kind, so
  // one test below covers the two cases.
  const auto* reward =
      room != nullptr ? dynamic_cast<const DarkestDungeonRewardRoomVSF*>(room->roomFunction.get()) : nullptr;
  if (reward == nullptr || reward->enemyChance.IsNull()) return std::nullopt;
  return reward->enemyChance.GetValue(nullptr);
}

RewardHelper::RewardData GetCurrentRewards() {
  RewardHelper::RewardData total;
  const GameEntity* hero = Hero();
  if (hero == nullptr) return total;
  // One record per reward: each runs with its own seed, as leaving pays it.
  for (const DarkestDungeonHeroComponent_CollectedReward& reward : hero->darkestDungeonHero().collectedRewardIndices) {
    FunctionData record;
    // Marks the run as a preview, so it must be set before RunRewards executes the functions.
    record.isSandbox = true;
    record.source = kSource;
    RunRewards({reward}, record);
    RewardHelper::GetRewardData(&record, total);
  }
  return total;
}

// Gives what the room objects have in common. The caller adds the component that says which object
// it is, and the room's DestroyRoom later finds the entity through that component.
GameEntity& CreateRoomObject(const std::string& prefab, engine::Vec3 position) {
  GameEntity* object = Contexts::sharedInstance().game().CreateEntity();
  object->AddPosition(position);
  object->AddPrefab(prefab);
  ConfigManager::AddUniqueId(*object);
  object->isTappable(true);
  // 50 lies between the skeleton's 0 and the doors' 100: a tappable skeleton takes the tap before
  // this object, and this object before a door.
  object->AddDarkestDungeonTapPriority(kObjectPriority);
  return *object;
}

std::string Term(const std::string& term) {
  if (GameServices::IsInitialized() && GameServices::Localization() != nullptr)
    return GameServices::Localization()->GetTranslation(term);
  return term;
}

// Sets the look and the overlay panel only; title, text, buttons and closing rules stay with the
// caller.
void DressPopup(GenericPopupProperties& popup) {
  auto panel = std::make_shared<CurrencyPanelProperties>();
  panel->currencies = Currency::Diamond | Currency::MagicalKey | Currency::Fireball;
  panel->isButtonsInteractable = true;
  panel->isBurgerSettings = false;
  panel->isDiscordButtonAvailable = false;
  panel->isSettingsButtonAvailable = false;
  panel->isInviteButtonAvailable = false;
  panel->priority = UIPanelPriority::Top;
  auto layout = std::make_shared<PopupPanelData>();
  layout->type = PopupPanelType::Overlay;
  layout->panels.push_back(OverriddenPanelData{"currency_panel", panel});
  popup.panelData = layout;
  popup.backgroundColor1 = engine::Color{0x8c, 0x6b, 0xde, 0xFF};
  popup.backgroundColor2 = engine::Color{0x26, 0x2b, 0xa8, 0xFF};
  popup.outlinedText = true;
}

}  // namespace DarkestDungeonExtensions
