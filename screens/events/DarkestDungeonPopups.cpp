/*
 * Runs the dungeon's popups: entering the event with or without a checkpoint, getting and using
 * torches, leaving a run, and the room help. Each OnBeforeAppear here reads the current state into
 * bound fields and announces them. Entry is requested by putting an enter component on the event
 * entity, and things bought with diamonds are delivered in the callback given to
 * DiamondPurchase::Buy. The torch popup also listens to the torch currency, so a purchase reaches
 * it as a currency change. Both ways out of a run end in ReturnToMainWorld, but only Quit executes
 * the collected rewards.
 */
#include "screens/events/DarkestDungeonPopups.h"

#include <memory>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

// Explicit instantiations generate the template members for these two property types in this
// translation unit. A program may hold only one such definition for each type.
template class UIFrame<DarkestDungeonTorchPopupProperties>;
template class UIPopup<DarkestDungeonTorchPopupProperties>;
template class UIFrame<DarkestDungeonQuitPopupProperties>;
template class UIPopup<DarkestDungeonQuitPopupProperties>;

namespace {

namespace DDX = DarkestDungeonExtensions;

// Used for both the displayed price and the amount charged, so the two come from the same config
// value. A missing config gives 0.
double LoadCheckpointCost() {
  const DarkestDungeonConfigComponent* config = DDX::Config();
  return config != nullptr ? config->loadCheckpointCost : 0;
}

double TorchPrice() {
  const DarkestDungeonConfigComponent* config = DDX::Config();
  return config != nullptr ? config->torchPrice : 0;
}

void ShowTorchPopup() { UIViews::Popup::DarkestDungeonTorch.Show(); }

}  // namespace

// ---- event ----

const engine::FieldTable<DarkestDungeonEventPopup>& DarkestDungeonEventPopup::Fields() {
  using T = DarkestDungeonEventPopup;
  // Built once on the first call. "Enter" is bound to EnterPlain, because Enter itself takes the
  // checkpoint flag.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property<const std::string&>("EntryCost", &T::EntryCost)
                                                 .Property("EventEntity", &T::EventEntityValue)
                                                 .Property("HasCheckpoint", &T::HasCheckpoint)
                                                 .Property<const std::string&>("CheckpointCost", &T::CheckpointCost)
                                                 .Method("Enter", &T::EnterPlain)
                                                 .Method("EnterWithCheckpoint", &T::EnterWithCheckpoint);
  return table;
}

// The event entity and its config are looked up separately under the same id, and either may be
// absent. The entry cost is cleared first, so a missing config leaves it empty rather than showing
// the text of an earlier appearance.
void DarkestDungeonEventPopup::OnBeforeAppear() {
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), DDX::kEventId);
  eventEntity_.Set(event);
  OnPropertyChanged("EventEntity");
  entryCost_.clear();
  ConfigEntity* config = nullptr;
  if (ConfigManager::TryGetConfig(DDX::kEventId, config) && config != nullptr && config->hasInGameEventConfig()) {
    const auto& eventConfig = config->inGameEventConfig();
    entryCost_ = UIHelper::FormatCurrency(eventConfig.entranceFeeCurrency, eventConfig.entranceFeeAmount);
  }
  OnPropertyChanged("EntryCost");
  // A last checkpoint room of 0 means there is none to load; room 1 or later offers the checkpoint
  // entry.
  hasCheckpoint_ =
      event != nullptr && event->hasDarkestDungeonEvent() && event->darkestDungeonEvent().lastCheckpointRoom > 0;
  OnPropertyChanged("HasCheckpoint");
  checkpointCost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, LoadCheckpointCost());
  OnPropertyChanged("CheckpointCost");
}

// Only checks the entrance fee and deducts nothing. An event without a fee, or with an empty fee
// currency, counts as payable, while a missing event entity does not.
bool DarkestDungeonEventPopup::FeePayable() const {
  const MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) return false;
  const auto fee = InGameEventExtensions::GetEntranceFee(*event);
  return !fee || fee->first.empty() ||
         CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), fee->first, fee->second);
}

// The entrance fee is checked before either path, so no checkpoint is sold to a player who cannot
// pay to enter. A plain entry is requested at once with a null record; a checkpoint entry is
// requested only from the purchase callback.
void DarkestDungeonEventPopup::Enter(bool useCheckpoint) {
  MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) return;
  if (!FeePayable()) {
    ShowTorchPopup();
    return;
  }
  if (!useCheckpoint) {
    event->ReplaceEnterInGameEvent(nullptr);
    return;
  }
  // The callback may run after this popup is gone, so it holds a Ref and tests it instead of
  // capturing a bare this.
  engine::Ref<DarkestDungeonEventPopup> self(this);
  DiamondPurchase::Buy({LoadCheckpointCost(), kShopSource, "UI/darkest_dungeon/confirm_checkpoint",
                        CurrencyEventData{DDX::kSource, "use_checkpoint"}},
                       [self] {
                         if (self) self->EnterCheckpointPaid();
                       });
}

// Fetches the event entity again rather than relying on the pointer Enter had before the purchase.
// The "use_checkpoint" argument in the record is what sets this request apart from a plain entry,
// which carries no record.
void DarkestDungeonEventPopup::EnterCheckpointPaid() {
  MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) return;
  auto record = std::make_shared<FunctionData>();
  record->args.Set("use_checkpoint", ScriptValue(true));
  event->ReplaceEnterInGameEvent(std::move(record));
}

// ---- torch ----

const engine::FieldTable<DarkestDungeonTorchPopup>& DarkestDungeonTorchPopup::Fields() {
  using T = DarkestDungeonTorchPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<DarkestDungeonTorchPopupProperties>::Fields())
                                                 .Property("HasTorch", &T::HasTorch)
                                                 .Property<const std::string&>("TorchPrice", &T::TorchPrice)
                                                 .Property("LeaveButtonVisible", &T::LeaveButtonVisible)
                                                 .Method("UseTorch", &T::UseTorch)
                                                 .Method("PurchaseTorch", &T::PurchaseTorch)
                                                 .Method("Leave", &T::Leave);
  return table;
}

// The currency entity was given a raw pointer to this popup, so the listener has to be removed
// before the object goes away.
DarkestDungeonTorchPopup::~DarkestDungeonTorchPopup() { StopListening(); }

void DarkestDungeonTorchPopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  hasTorch_ = CurrencyExtensions::CanAfford(meta, DDX::kTorch, 1);
  OnPropertyChanged("HasTorch");
  // Drops a listener left from an earlier appearance, so that the popup is not registered twice.
  StopListening();
  if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(meta, DDX::kTorch)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
  // The leading :: selects the price function above; inside the class a plain TorchPrice() is the
  // member that returns the formatted text.
  torchPrice_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, ::TorchPrice());
  OnPropertyChanged("TorchPrice");
  OnPropertyChanged("LeaveButtonVisible");
}

void DarkestDungeonTorchPopup::OnAfterDisappear() { StopListening(); }

// Can be called repeatedly, as appearing, disappearing and destruction all do: after the reset the
// handle yields null and the removal is skipped. The handle also covers a currency entity that has
// been destroyed in the meantime.
void DarkestDungeonTorchPopup::StopListening() {
  if (MetaEntity* currency = currency_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currency_.Reset();
}

// Closes the popup once at least one torch is owned, unless a run is on and the leave button is
// visible. Opened from the HUD, where that button is hidden, it closes during a run too.
void DarkestDungeonTorchPopup::OnCurrency(MetaEntity*, double) {
  hasTorch_ = CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), DDX::kTorch, 1);
  OnPropertyChanged("HasTorch");
  // Out of light inside the dungeon the player stays to use the torch.
  if (hasTorch_ && (DDX::Hero() == nullptr || !LeaveButtonVisible())) Close();
}

void DarkestDungeonTorchPopup::UseTorch() {
  DDX::UseTorch();
  Close();
}

void DarkestDungeonTorchPopup::PurchaseTorch() {
  DiamondPurchase::Buy(
      {::TorchPrice(), kShopSource, "UI/darkest_dungeon/confirm_purchase", CurrencyEventData{DDX::kSource, "torch"}},
      [] { CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), DDX::kTorch, kTorchesPerPurchase); });
}

void DarkestDungeonTorchPopup::Leave() {
  UIViews::Popup::DarkestDungeonQuit.Show([](DarkestDungeonQuitPopupProperties& p) { p.isQuit = true; });
}

// ---- quit ----

const engine::FieldTable<DarkestDungeonQuitPopup>& DarkestDungeonQuitPopup::Fields() {
  using T = DarkestDungeonQuitPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<DarkestDungeonQuitPopupProperties>::Fields())
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property("IsQuit", &T::IsQuit)
                                                 .Method("Quit", &T::Quit)
                                                 .Method("GiveUp", &T::GiveUp);
  return table;
}

void DarkestDungeonQuitPopup::OnBeforeAppear() {
  // Fills the list from the current rewards for display; Quit works out what it grants from the
  // hero's own list.
  cells_.Set(DDX::GetCurrentRewards().allRewards);
  OnPropertyChanged("Rewards");
  OnPropertyChanged("IsQuit");
}

// Grants the run's rewards, reports them and leaves. What is needed from the hero is copied into
// granted and room before Close and ReturnToMainWorld. Without a hero nothing is granted and room
// stays 0, but the player still returns to the main world.
void DarkestDungeonQuitPopup::Quit() {
  const GameEntity* hero = DDX::Hero();
  RewardHelper::RewardData granted;
  int32_t room = 0;
  if (hero != nullptr) {
    room = hero->darkestDungeonHero().roomIndex;
    // A doubled reward stands twice in the list and is granted twice.
    for (const auto& entry : hero->darkestDungeonHero().collectedRewardIndices) {
      const std::vector<DDX::RewardPool>& pools = DDX::GetRewardPool(entry.poolType);
      // An index outside its pool is skipped, so one bad entry does not stop the remaining rewards
      // from being granted.
      if (entry.poolIndex < 0 || static_cast<size_t>(entry.poolIndex) >= pools.size()) continue;
      for (const auto& function : pools[static_cast<size_t>(entry.poolIndex)].rewardFunctions) {
        if (!function) continue;
        // Each function gets a fresh record with the seed stored for that entry. The record is
        // read after Execute, and its rewards are gathered in granted, which is shared by the
        // whole loop.
        FunctionData record;
        record.seed = entry.seed;
        record.source = DDX::kSource;
        function->Execute(&record);
        RewardHelper::GetRewardData(&record, granted);
      }
    }
  }
  Close();
  // Sums the amounts by id for analytics: two entries of one id with 50 and 30 are reported as 80.
  // Empty entries are left out.
  OrderedMap<std::string, double> totals;
  for (const auto& [id, entry] : granted.allRewards)
    if (entry) totals[id] += entry->amount;
  // The reward functions have already run above; this hands the gathered data to the meta context
  // on an entity of its own.
  Contexts::sharedInstance().meta().CreateEntity()->AddClaimedIslandLevelRewards(granted);
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendDarkestDungeonEvent("quit", totals, room);
  DDX::ReturnToMainWorld();
}

// Leaves without executing any reward function, so the collected rewards are not granted here.
// Analytics gets std::nullopt in place of the totals that Quit sends, and room 0 when there is no
// hero.
void DarkestDungeonQuitPopup::GiveUp() {
  const GameEntity* hero = DDX::Hero();
  Close();
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendDarkestDungeonEvent("give_up", std::nullopt,
                                       hero != nullptr ? hero->darkestDungeonHero().roomIndex : 0);
  DDX::ReturnToMainWorld();
}

// ---- room info ----

const engine::FieldTable<DarkestDungeonRoomInfoPopup>& DarkestDungeonRoomInfoPopup::Fields() {
  using T = DarkestDungeonRoomInfoPopup;
  // Adds no bindings of its own; the popup works with the inherited ones alone.
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Inherit(UIPopup<UIPopupProperties>::Fields());
  return table;
}
