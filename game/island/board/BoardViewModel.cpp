/*
 * Keeps a cached copy of the board's plant count, limit, spawn timer and boosts for the UI to bind
 * to. Initialize fills the cache and subscribes to game and meta events; each event handler leads
 * to an update method that reads the contexts again, stores the values and announces them by
 * property name. The spawning flag is derived from count and limit, and the remaining time from
 * the timer and its maximum, so those inputs must be set first. Destroy ends the subscriptions.
 */
#include "game/island/board/BoardViewModel.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/island/growth_speed_booster/GrowthSpeedBoosterExtensions.h"
#include "game/island/plants/PlantExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<BoardViewModel>& BoardViewModel::Fields() {
  using T = BoardViewModel;
  // These names are the strings passed to OnPropertyChanged, so renaming a property means changing
  // both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("IsMaxedOut", &T::IsMaxedOut)
          .Property("CanUpgradePlant", &T::CanUpgradePlant)
          .Property("CurrentPlantAmount", &T::CurrentPlantAmount)
          .Property("PlantLimit", &T::PlantLimit)
          .Property("Spawning", &T::Spawning)
          .Property("SpawnTimer", &T::SpawnTimer)
          .Property("SpawnTimerMax", &T::SpawnTimerMax)
          .Property("SpawnTimerRemaining", &T::SpawnTimerRemaining)
          .Property("CanShowTapIndicator", &T::CanShowTapIndicator)
          .Property("BoostedSpawnTimeIndex", &T::BoostedSpawnTimeIndex)
          .Property("BoostedSpawnTimeIndexWithBooster", &T::BoostedSpawnTimeIndexWithBooster)
          .Property("HasPremiumLandBoost", &T::HasPremiumLandBoost)
          .Method("OpenBoostedSpawnTimePopup", &T::OpenBoostedSpawnTimePopup)
          .Method("SpeedUpSpawn", &T::SpeedUpSpawn);
  return table;
}

// Rounds up, so a part of a second still shows as a whole one: a maximum of 10 with the timer at
// 7.2 leaves 2.8 and gives 3.
int32_t BoardViewModel::RemainingSeconds(double max, double timer) {
  return CheckedCast<int32_t>(std::ceil(max - timer));
}

ITimeService* BoardViewModel::Time() const {
  // A service that was set explicitly wins, even a null one; otherwise the global one is used once
  // the services are initialized.
  if (timeSet_) return time_;
  return GameServices::IsInitialized() ? GameServices::Time() : nullptr;
}

// Without a time service the boost can't be checked against the clock and counts as inactive.
bool BoardViewModel::IsGrowthBoosted() const {
  ITimeService* time = Time();
  double remaining = 0;
  return time != nullptr && GrowthSpeedBoosterExtensions::IsGrowthSpeedBoosterActive(Contexts::sharedInstance().meta(),
                                                                                     time->UtcNow(), remaining);
}

void BoardViewModel::Initialize(const BindingValue&) {
  // Ends earlier subscriptions first, so initializing twice doesn't deliver each event twice.
  Destroy();
  Contexts& contexts = Contexts::sharedInstance();
  // The spawning flag is worked out here against the old count and settled by UpdateCount below.
  UpdateLimit();
  UpdateBooster();
  UpdateCount();
  // The game and meta listener entities are owned by this view model and carry nothing but its
  // listeners.
  GameEntity* game = contexts.game().CreateEntity();
  game->AddGameAnyPlantListener(static_cast<IGameAnyPlantListener*>(this));
  game->AddGameAnyPlantRemovedListener(static_cast<IGameAnyPlantRemovedListener*>(this));
  game->AddAnySpawnPlantTimerListener(static_cast<IAnySpawnPlantTimerListener*>(this));
  game->AddAnyTapHelperListener(static_cast<IAnyTapHelperListener*>(this));
  gameListener_ = entities::EntityHandle<GameEntity>(game);
  MetaEntity* meta = contexts.meta().CreateEntity();
  meta->AddAnyBoostedSpawnTimeListener(static_cast<IAnyBoostedSpawnTimeListener*>(this));
  meta->AddAnyGrowthSpeedBoosterListener(static_cast<IAnyGrowthSpeedBoosterListener*>(this));
  meta->AddAnyGrowthSpeedBoosterRemovedListener(static_cast<IAnyGrowthSpeedBoosterRemovedListener*>(this));
  meta->AddAnyPremiumLandListener(static_cast<IAnyPremiumLandListener*>(this));
  meta->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
  meta->AddAnyLockedListener(static_cast<IAnyLockedListener*>(this));
  meta->AddAnyLockedRemovedListener(static_cast<IAnyLockedRemovedListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(meta);
  // The hero entity belongs to the game, so the listener sits on it directly and is removed
  // separately in Destroy.
  if (MetaEntity* hero = contexts.meta().heroStatsEntity()) {
    hero->AddMetaUnitStatsListener(static_cast<IMetaUnitStatsListener*>(this));
    heroStats_ = entities::EntityHandle<MetaEntity>(hero);
  }
  // Feeds the current timer through the event handler, so the remaining time is known without
  // waiting for a change. It must follow UpdateBooster, which sets the maximum that the remaining
  // time is measured from.
  if (contexts.game().hasSpawnPlantTimer()) OnAnySpawnPlantTimer(nullptr, contexts.game().spawnPlantTimer().timer);
  UpdateState();
  UpdatePremiumLand();
}

// Destroys the two owned entities but just detaches from the hero. Each handle is checked and then
// reset, so this also works before the first Initialize and when called again.
void BoardViewModel::Destroy() {
  if (GameEntity* game = gameListener_.Get()) game->Destroy();
  gameListener_.Reset();
  if (MetaEntity* hero = heroStats_.Get(); hero != nullptr && hero->hasMetaUnitStatsListener())
    hero->RemoveMetaUnitStatsListener(static_cast<IMetaUnitStatsListener*>(this));
  heroStats_.Reset();
  if (MetaEntity* meta = metaListener_.Get()) meta->Destroy();
  metaListener_.Reset();
}

// Depends on both count and limit, so both of their update methods end here. With 20 plants and a
// limit of 20 it is false.
void BoardViewModel::SetSpawning() {
  spawning_ = currentPlantAmount_ != plantLimit_;
  OnPropertyChanged("Spawning");
}

void BoardViewModel::UpdateLimit() {
  plantLimit_ = PlantExtensions::GetBoardLimit();
  OnPropertyChanged("PlantLimit");
  SetSpawning();
}

void BoardViewModel::UpdateCount() {
  currentPlantAmount_ = BoardGameContextExtensions::GetCurrentMaterialAmountInBoard(Contexts::sharedInstance().game());
  OnPropertyChanged("CurrentPlantAmount");
  SetSpawning();
}

// No spawn-time boost is shown as index -1, and an active growth booster raises the second index
// by one: 2 becomes 3, and -1 becomes 0.
void BoardViewModel::UpdateBooster() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  spawnTimerMax_ = PlantExtensions::GetPlantSpawnTime(false);
  boostedIndex_ = meta.hasBoostedSpawnTime() ? meta.boostedSpawnTime().index : -1;
  boostedIndexWithBooster_ = boostedIndex_ + (IsGrowthBoosted() ? 1 : 0);
  OnPropertyChanged("SpawnTimerMax");
  OnPropertyChanged("BoostedSpawnTimeIndex");
  OnPropertyChanged("BoostedSpawnTimeIndexWithBooster");
}

// Looks for one unlocked plant whose next upgrade the player can pay for in the current world's
// currency. Without a currency the answer stays false.
void BoardViewModel::UpdateState() {
  Contexts& contexts = Contexts::sharedInstance();
  isMaxedOut_ = PlayerLevelExtensions::IsLevelMaxed();
  canUpgradePlant_ = false;
  const std::string currency = WorldExtensions::GetWorldCurrency();
  if (!currency.empty()) {
    std::vector<MetaEntity*> plants;
    for (MetaEntity* plant : contexts.meta().GetSlotGroup(MetaComponentsLookup::Plant).GetEntities(plants)) {
      // The id is needed for both the level check and the price, so a plant without one can't be
      // judged.
      if (plant->isLocked() || !plant->hasUniqueId()) continue;
      const std::string& id = plant->uniqueId().id;
      const bool plotMaxed = PlantExtensions::IsMaxedOut(id);
      if (plotMaxed || PlantExtensions::IsFullyMaxedOut(plotMaxed)) continue;
      if (CurrencyExtensions::CanAfford(contexts.meta(), currency, PlantExtensions::GetPlantUpgradePrice(id))) {
        canUpgradePlant_ = true;
        // One affordable plant settles the flag, which saves pricing the rest; this method runs on
        // each currency event.
        break;
      }
    }
  }
  OnPropertyChanged("IsMaxedOut");
  OnPropertyChanged("CanUpgradePlant");
}

// The same condition shows the golden frame in BoardView, so the two need to change together.
void BoardViewModel::UpdatePremiumLand() {
  Contexts& contexts = Contexts::sharedInstance();
  hasPremiumLandBoost_ = contexts.meta().hasPremiumLand() && contexts.game().hasWorld() &&
                         contexts.game().world().id == LevelConstants::kMainWorld;
  OnPropertyChanged("HasPremiumLandBoost");
}

// A growth booster can run out by the clock alone, so a new plant is also used as an occasion to
// check it. The check is skipped while the two indices are equal.
void BoardViewModel::OnAnyPlant(GameEntity*) {
  UpdateCount();
  // The tier shown with the growth boost goes back once the boost is over.
  if (boostedIndexWithBooster_ != boostedIndex_ && !IsGrowthBoosted()) {
    boostedIndexWithBooster_ = boostedIndex_;
    OnPropertyChanged("BoostedSpawnTimeIndexWithBooster");
  }
}

void BoardViewModel::OnAnyPlantRemoved(GameEntity*) { UpdateCount(); }

// Initialize calls this with a null entity, so the entity must not be used here.
void BoardViewModel::OnAnySpawnPlantTimer(GameEntity*, float timer) {
  spawnTimer_ = timer;
  spawnTimerRemaining_ = RemainingSeconds(spawnTimerMax_, spawnTimer_);
  OnPropertyChanged("SpawnTimer");
  OnPropertyChanged("SpawnTimerRemaining");
}

// The timer has to exceed the configured duration: at a duration of 5, a timer of 5 hides the
// indicator and 5.1 shows it. Without an input config the duration is 0. The spawning flag is read
// as last stored, so a full board shows no indicator from the next timer event on.
void BoardViewModel::OnAnyTapHelper(GameEntity*, float timer) {
  const ConfigContext& config = Contexts::sharedInstance().config();
  const float duration = config.hasInputConfig() ? config.inputConfig().tapHelperDuration : 0.0f;
  canShowTapIndicator_ = timer > duration && spawning_;
  OnPropertyChanged("CanShowTapIndicator");
}

void BoardViewModel::OnAnyBoostedSpawnTime(MetaEntity*, int32_t) { UpdateBooster(); }
void BoardViewModel::OnAnyGrowthSpeedBooster(MetaEntity*, const std::vector<std::pair<DateTime, DateTime>>&) {
  UpdateBooster();
}
void BoardViewModel::OnAnyGrowthSpeedBoosterRemoved(MetaEntity*) { UpdateBooster(); }
void BoardViewModel::OnAnyPremiumLand(MetaEntity*, DateTime,
                                      const OrderedMap<std::string, PremiumLandComponent_SpawnData>&) {
  UpdatePremiumLand();
}
// The entity and amount are ignored: UpdateState looks up the world's currency itself, whichever
// one changed.
void BoardViewModel::OnAnyCurrency(MetaEntity*, double) { UpdateState(); }
void BoardViewModel::OnAnyLocked(MetaEntity*) { UpdateState(); }
void BoardViewModel::OnAnyLockedRemoved(MetaEntity*) { UpdateState(); }
// The board limit and the spawn time are both read again, as the stats event doesn't tell this
// handler which of them is affected.
void BoardViewModel::OnUnitStats(MetaEntity*, const OrderedMap<StatAttribute, UnitStatData>&) {
  UpdateLimit();
  UpdateBooster();
}

void BoardViewModel::OpenBoostedSpawnTimePopup() { UIViews::Popup::BoostedSpawnTime.Show(); }

// Moves the timer one second ahead per call: from 7.2 to 8.2 with a maximum of 10, the remaining
// time drops from 3 to 2. Does nothing while spawning is off. The timer isn't capped here and may
// pass the maximum.
void BoardViewModel::SpeedUpSpawn() {
  if (!spawning_) return;
  GameContext& game = Contexts::sharedInstance().game();
  if (game.hasSpawnPlantTimer()) game.ReplaceSpawnPlantTimer(game.spawnPlantTimer().timer + 1);
  // Starting the tap helper again from 0 makes the indicator wait its full duration after each
  // tap.
  if (game.hasTapHelper()) game.ReplaceTapHelper(0);
}
