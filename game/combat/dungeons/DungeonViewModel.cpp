/*
 * Prepares the dungeon panel's data and starts a dungeon level. Initialize picks the level,
 * previews its rewards and registers listeners; from then on ticket, currency and unlock events
 * refresh the matching properties, and Update keeps the countdown moving. Destroy undoes the
 * registrations and also runs at the start of each Initialize, so the view model can be
 * initialized again. EnterDungeon reads balances and ticket state anew instead of relying on the
 * displayed values, then hands the level over as components on the new game state entity.
 */
#include "game/combat/dungeons/DungeonViewModel.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "game/combat/dungeons/DungeonExtensions.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

namespace {

// Serves both as the item type to look for and as the key of the merged entry.
constexpr const char* kWorkerType = "Worker";
constexpr const char* kWorkerSprite = "ItemTypes#Icon_Worker";
// The countdown text is rebuilt on each 60th frame, not on every one.
constexpr int kRefreshFrames = 60;

// Worker items of the preview show as one "Worker" entry, at the end.
void GroupWorkers(std::vector<DungeonViewModel::Reward>& rewards) {
  int32_t workers = 0;
  // Walks from the back so that erasing is harmless: erase returns the position after the removed
  // entry, and the next round steps back from there. Two worker items around a gold entry leave
  // the gold entry followed by one \"Worker\" entry with the count 2.
  for (auto it = rewards.end(); it != rewards.begin();) {
    --it;
    const ConfigEntity* config = ConfigManager::GetConfig(it->first);
    if (config == nullptr || !config->hasItemConfig() || config->itemConfig().type != kWorkerType) continue;
    ++workers;
    it = rewards.erase(it);
  }
  if (workers > 0)
    rewards.emplace_back(kWorkerType, RewardViewModel::FromCustom(SpriteLoader::GetSprite(kWorkerSprite), workers));
}

}  // namespace

const engine::FieldTable<DungeonViewModel>& DungeonViewModel::Fields() {
  using T = DungeonViewModel;
  // OnPropertyChanged names properties by these strings, so a name has to be spelled alike in both
  // places, \"EnteranceFee\" included. The table is built once, on the first call.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Level", &T::Level)
                                                 .Property<const std::string&>("WorldId", &T::WorldId)
                                                 .Property("Rewards", &T::RewardCells)
                                                 .Property("HasFree", &T::HasFree)
                                                 .Property<const std::string&>("NextFree", &T::NextFree)
                                                 .Property<const std::string&>("EnteranceFee", &T::EnteranceFee)
                                                 .Property("CanEnter", &T::CanEnter)
                                                 .Property("IsUnlocked", &T::IsUnlocked)
                                                 .Property("UnlockLevel", &T::UnlockLevel)
                                                 .Method("OpenPopup", &T::OpenPopup)
                                                 .Method("Enter", &T::Enter);
  return table;
}

void DungeonViewModel::Initialize(const BindingValue& arg) {
  // Drops the listeners of an earlier Initialize, which would otherwise stay registered beside the
  // new ones.
  Destroy();
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  if (const int32_t* level = arg.get<int32_t>())
    level_ = *level;
  else
    level_ = meta.hasDungeonProgression() ? meta.dungeonProgression().currentLevel : 1;
  // The lookup is repeatable for a level, so the dungeon previewed here is the one EnterDungeon
  // finds later, even when it comes from the pool. Without a configuration the world id and the
  // rewards stay empty.
  const ConfigEntity* config = DungeonExtensions::GetDungeonConfig(contexts.config(), level_);
  worldId_ = config != nullptr ? config->dungeonConfig().worldId : std::string();
  OnPropertyChanged("Level");
  OnPropertyChanged("WorldId");

  rewards_.clear();
  if (config != nullptr) {
    // Runs the same reward scripts as the payout after a win, but with the sandbox flag set, which
    // tells them that this is only a preview.
    FunctionData preview;
    preview.isSandbox = true;
    for (const auto& script : config->dungeonConfig().rewardList)
      if (script != nullptr) script->Execute(&preview);
    rewards_ = RewardHelper::GetRewardData(&preview).allRewards;
    GroupWorkers(rewards_);
  }
  rewardCells_.Set(rewards_);
  OnPropertyChanged("Rewards");

  MetaEntity* progression = meta.dungeonProgressionEntity();
  // Has to come before RefreshNextFree, which computes the countdown from nextDate_.
  if (progression != nullptr && progression->hasDungeonTicket()) nextDate_ = progression->dungeonTicket().nextDate;
  RefreshStatus();
  RefreshNextFree();
  unlockLevel_ = contexts.config().hasCombatConfig() ? contexts.config().combatConfig().dungeonUnlockLevel : 0;
  OnPropertyChanged("UnlockLevel");

  // The listener sits on the ticket currency's own entity, so other currencies do not trigger
  // RefreshStatus.
  if (MetaEntity* ticket = ContextsExtensions::GetEntityWithUniqueId(meta, kTicket)) {
    ticket->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    ticketCurrency_ = entities::EntityHandle<MetaEntity>(ticket);
  }
  // Unlock events are heard through an entity created just for this view model, which Destroy
  // removes as a whole.
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyMetaFeatureUnlockListener(static_cast<IAnyMetaFeatureUnlockListener*>(this));
  unlockListener_ = entities::EntityHandle<MetaEntity>(listener);
  if (progression != nullptr) {
    progression->AddDungeonTicketListener(static_cast<IDungeonTicketListener*>(this));
    progression_ = entities::EntityHandle<MetaEntity>(progression);
  }
  RefreshUnlocked();
}

// The ticket and progression entities are shared, so only this object's listener is taken off
// them, while the unlock listener's entity is this object's own and is destroyed. Handles are
// checked because an entity may be gone by now, or was never set, as on the first Initialize.
void DungeonViewModel::Destroy() {
  if (MetaEntity* ticket = ticketCurrency_.Get(); ticket != nullptr && ticket->hasCurrencyListener())
    ticket->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  ticketCurrency_.Reset();
  if (MetaEntity* listener = unlockListener_.Get()) listener->Destroy();
  unlockListener_.Reset();
  if (MetaEntity* progression = progression_.Get(); progression != nullptr && progression->hasDungeonTicketListener())
    progression->RemoveDungeonTicketListener(static_cast<IDungeonTicketListener*>(this));
  progression_.Reset();
}

void DungeonViewModel::Update() {
  if (engine::GetTime().frameCount % kRefreshFrames == 0) RefreshNextFree();
}

// Only the date is taken from the event; RefreshStatus reads the free ticket from the entity. The
// countdown text follows with the next refresh in Update.
void DungeonViewModel::OnDungeonTicket(MetaEntity*, DateTime nextDate, bool) {
  nextDate_ = nextDate;
  RefreshStatus();
}

void DungeonViewModel::OnCurrency(MetaEntity*, double) { RefreshStatus(); }

void DungeonViewModel::OnAnyMetaFeatureUnlock(MetaEntity*, const std::vector<std::string>&) { RefreshUnlocked(); }

void DungeonViewModel::RefreshStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const MetaEntity* progression = meta.dungeonProgressionEntity();
  hasFree_ = progression != nullptr && progression->hasDungeonTicket() && progression->dungeonTicket().hasFree;
  canEnter_ = hasFree_ || CurrencyExtensions::CanAfford(meta, kTicket, 1);
  // Shows the tickets held against the price of one, so 3 tickets read as \"3/1\". A free ticket
  // is not counted in it.
  enteranceFee_ = UIHelper::FormatCurrency(kTicket, CurrencyExtensions::GetCurrency(meta, kTicket)) + "/1";
  OnPropertyChanged("HasFree");
  OnPropertyChanged("CanEnter");
  OnPropertyChanged("EnteranceFee");
}

void DungeonViewModel::RefreshNextFree() {
  // A date already past is held at zero, so the countdown never turns negative while the next
  // ticket is pending.
  const double seconds = std::max(0.0, nextDate_.SecondsSince(LevelRecord::UtcNow()));
  nextFree_ = BoosterOverlay::FormatTimeChars(seconds, false, 2);
  OnPropertyChanged("NextFree");
}

void DungeonViewModel::RefreshUnlocked() {
  isUnlocked_ =
      MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(Contexts::sharedInstance().meta(), MetaFeatures::DUNGEON.ID());
  OnPropertyChanged("IsUnlocked");
}

void DungeonViewModel::OpenPopup() {
  // Asks for the unlock state again instead of using isUnlocked_, so the call also works before
  // Initialize has run.
  if (MetaFeatureUnlockExtensions::IsMetaFeatureUnlocked(Contexts::sharedInstance().meta(), MetaFeatures::DUNGEON.ID()))
    UIViews::Popup::DungeonStart.Show();
}

// A power-up held at least once adds nothing. With three chosen, one of them held and the others
// costing 10 and 20, the sum is 30. An id without a power-up configuration adds nothing either,
// which is why EnterDungeon rejects such ids before it asks for the sum.
double DungeonViewModel::PowerUpDiamonds(MetaContext& meta, const std::vector<std::string>& powerUps) {
  double diamonds = 0;
  for (const std::string& id : powerUps) {
    if (CurrencyExtensions::GetCurrency(meta, id) >= 1) continue;
    const ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config != nullptr && config->hasCombatPowerUpConfig()) diamonds += config->combatPowerUpConfig().cost;
  }
  return diamonds;
}

bool DungeonViewModel::EnterDungeon(const std::vector<std::string>& powerUps) {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  // A start during a running state change would pay for a second change, so it is refused before
  // anything else.
  if (GameStateContextExtensions::IsChangingGameState(game)) return false;
  const ConfigEntity* dungeon = DungeonExtensions::GetDungeonConfig(contexts.config(), level_);
  const ConfigEntity* world = dungeon != nullptr ? ConfigManager::GetConfig(dungeon->dungeonConfig().worldId) : nullptr;
  if (world == nullptr || !world->hasWorldConfig()) {
    Dbg::LogError("Dungeon level " + std::to_string(level_) + " has no world to enter");
    return false;
  }
  MetaEntity* progression = meta.dungeonProgressionEntity();
  const bool free = progression != nullptr && progression->hasDungeonTicket() && progression->dungeonTicket().hasFree;
  if (!free && !CurrencyExtensions::CanAfford(meta, kTicket, 1)) {
    ShopExtensions::OpenShopPopupByCurrency(kStartSource, kTicket);
    return false;
  }
  // The payment loop below uses each power-up's configuration without a null check, so every id
  // has to pass here first.
  for (const std::string& id : powerUps) {
    const ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config == nullptr || !config->hasCombatPowerUpConfig()) {
      Dbg::LogError("Dungeon start: \"" + id + "\" is no power-up");
      return false;
    }
  }
  if (!CurrencyExtensions::CanAfford(meta, kDiamond, PowerUpDiamonds(meta, powerUps))) {
    ShopExtensions::OpenShopPopupByCurrency(kStartSource, kDiamond);
    return false;
  }

  // From here on the start is paid for, so no check that can refuse may follow. A free ticket goes
  // before an owned one. Its due date stays untouched, so using it does not delay the next; free
  // also implies that progression is not null.
  if (free)
    progression->dungeonTicket().hasFree = false;
  else
    CurrencyExtensions::SpendCurrency(meta, kTicket, 1, CurrencyEventData{kStartSource, ""});
  for (const std::string& id : powerUps) {
    const CurrencyEventData event{kPowerUpSource, id};
    // Mirrors PowerUpDiamonds: a held power-up is used up, and only one not held costs diamonds.
    // The two have to follow the same rule, or the sum checked above would differ from the one
    // spent.
    if (CurrencyExtensions::GetCurrency(meta, id) >= 1)
      CurrencyExtensions::SpendCurrency(meta, id, 1, event);
    else
      CurrencyExtensions::SpendCurrency(meta, kDiamond, ConfigManager::GetConfig(id)->combatPowerUpConfig().cost,
                                        event);
  }
  // Read before the state change is requested, so it tells whether the player starts from outside
  // a world.
  const bool fromMeta = !game.hasWorld();
  GameEntity* state =
      GameStateContextExtensions::ChangeGameStateWithTransition(game, world->worldConfig().transitionId);
  // The state entity carries all that loading needs: the world, the level, where the player came
  // from and the chosen power-ups.
  state->isLevelGameState(true);
  state->AddLoadWorld(worldId_);
  state->AddLoadDungeon(level_, fromMeta, powerUps);
  return true;
}
