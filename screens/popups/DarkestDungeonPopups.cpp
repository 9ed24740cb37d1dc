/*
 * Carries the player into a dungeon run, through buying or using a torch, and out again. The event
 * popup checks the entry fee and marks the event entity for entry, after a purchase if a
 * checkpoint is used; a fee that cannot be paid opens the torch popup instead. That popup's leave
 * button opens the quit popup, which either grants the hero's collected rewards or leaves without
 * them. Config, hero and reward pools come from DarkestDungeonRun, so the popups do not pass them
 * to one another.
 */
#include "screens/popups/DarkestDungeonPopups.h"

#include <memory>
#include <utility>

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "screens/popups/DarkestDungeonRun.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<DarkestDungeonTorchPopupProperties>;
template class UIPopup<DarkestDungeonTorchPopupProperties>;
template class UIFrame<DarkestDungeonQuitPopupProperties>;
template class UIPopup<DarkestDungeonQuitPopupProperties>;

namespace {

namespace Run = DarkestDungeonRun;

// Without a config the cost reads as 0, for the label as well as for the purchase. The torch price
// follows the same rule.
double LoadCheckpointCost() {
  const DarkestDungeonConfigComponent* config = Run::Config();
  return config != nullptr ? config->loadCheckpointCost : 0;
}

double TorchPrice() {
  const DarkestDungeonConfigComponent* config = Run::Config();
  return config != nullptr ? config->torchPrice : 0;
}

void ShowTorchPopup() { UIViews::Popup::DarkestDungeonTorch.Show(); }

}  // namespace

// ---- properties ----

const engine::FieldTable<DarkestDungeonTorchPopupProperties>& DarkestDungeonTorchPopupProperties::Fields() {
  using T = DarkestDungeonTorchPopupProperties;
  // The lambda fills a named table first, so the static is initialised once with all its fields in
  // place.
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("leaveButtonVisible", &T::leaveButtonVisible);
    return t;
  }();
  return table;
}

const engine::FieldTable<DarkestDungeonQuitPopupProperties>& DarkestDungeonQuitPopupProperties::Fields() {
  using T = DarkestDungeonQuitPopupProperties;
  static const PropertiesTable<T> table = [] {
    PropertiesTable<T> t(UIPopupProperties::Fields());
    t.Field("isQuit", &T::isQuit);
    return t;
  }();
  return table;
}

// ---- event ----

const engine::FieldTable<DarkestDungeonEventPopup>& DarkestDungeonEventPopup::Fields() {
  using T = DarkestDungeonEventPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property<const std::string&>("EntryCost", &T::EntryCost)
                                                 .Property("HasCheckpoint", &T::HasCheckpoint)
                                                 .Property<const std::string&>("CheckpointCost", &T::CheckpointCost)
                                                 .Method("Enter", &T::EnterPlain)
                                                 .Method("EnterWithCheckpoint", &T::EnterWithCheckpoint);
  return table;
}

void DarkestDungeonEventPopup::OnBeforeAppear() {
  // The event may be missing. The rest of this method allows for that, and the entry methods do
  // nothing without it.
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), Run::kEventId);
  eventEntity_ = entities::EntityHandle<MetaEntity>(event);
  OnPropertyChanged("EventEntity");
  // Cleared first, so that a missing config leaves the label empty instead of showing the cost
  // from an earlier opening.
  entryCost_.clear();
  ConfigEntity* config = nullptr;
  if (ConfigManager::TryGetConfig(Run::kEventId, config) && config != nullptr && config->hasInGameEventConfig()) {
    const auto& eventConfig = config->inGameEventConfig();
    entryCost_ = UIHelper::FormatCurrency(eventConfig.entranceFeeCurrency, eventConfig.entranceFeeAmount);
  }
  OnPropertyChanged("EntryCost");
  // Room 0 counts as no checkpoint: a last checkpoint of 0 gives false, one of 5 gives true. The
  // component is tested before it is read.
  hasCheckpoint_ =
      event != nullptr && event->hasDarkestDungeonEvent() && event->darkestDungeonEvent().lastCheckpointRoom > 0;
  OnPropertyChanged("HasCheckpoint");
  checkpointCost_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, LoadCheckpointCost());
  OnPropertyChanged("CheckpointCost");
}

// A missing event is not payable, but an event without a fee, or with an empty currency id, is
// free. Only a real fee is compared with the player's balance.
bool DarkestDungeonEventPopup::FeePayable() const {
  const MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) return false;
  const auto fee = InGameEventExtensions::GetEntranceFee(*event);
  return !fee || fee->first.empty() ||
         CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), fee->first, fee->second);
}

void DarkestDungeonEventPopup::Enter(bool useCheckpoint) {
  MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) return;
  // Checked before the checkpoint is bought, so nobody pays for a checkpoint when the entry itself
  // is out of reach. The fee is only tested here, not deducted.
  if (!FeePayable()) {
    ShowTorchPopup();
    return;
  }
  if (!useCheckpoint) {
    // A null record means a plain entry without arguments.
    event->ReplaceEnterInGameEvent(nullptr);
    return;
  }
  // The purchase finishes through a callback, which may come after the popup is gone. The
  // reference can be tested then, where a raw this could not.
  engine::Ref<DarkestDungeonEventPopup> self(this);
  DiamondPurchase::Buy({LoadCheckpointCost(), kShopSource, "UI/darkest_dungeon/confirm_checkpoint",
                        CurrencyEventData{Run::kSource, "use_checkpoint"}},
                       [self] {
                         if (self) self->EnterCheckpointPaid();
                       });
}

void DarkestDungeonEventPopup::EnterCheckpointPaid() {
  // Looked up again from the handle, because the event may have gone away between the click and
  // the end of the purchase.
  MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) return;
  auto record = std::make_shared<FunctionData>();
  // This argument is what sets a checkpoint entry apart from a plain one, so its key has to match
  // what the reader of the record looks for.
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

DarkestDungeonTorchPopup::~DarkestDungeonTorchPopup() { StopListening(); }

void DarkestDungeonTorchPopup::OnBeforeAppear() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  hasTorch_ = CurrencyExtensions::CanAfford(meta, Run::kTorch, 1);
  OnPropertyChanged("HasTorch");
  // Drops an earlier registration first, so a second appear without a disappear in between does
  // not register the popup twice.
  StopListening();
  // Without a currency entity nothing is listened to, and the torch state stays as it was read
  // above.
  if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(meta, Run::kTorch)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
  // The leading :: is needed, since inside the class the plain name finds the getter of the same
  // name and not the price function.
  torchPrice_ = UIHelper::FormatCurrency(DiamondPurchase::kCurrency, ::TorchPrice());
  OnPropertyChanged("TorchPrice");
  OnPropertyChanged("LeaveButtonVisible");
}

void DarkestDungeonTorchPopup::OnAfterDisappear() { StopListening(); }

// Called before listening anew, after disappearing and on destruction. Resetting the handle makes
// repeated calls do nothing, and the listener component is tested before anything is removed from
// it.
void DarkestDungeonTorchPopup::StopListening() {
  if (MetaEntity* currency = currency_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currency_.Reset();
}

// The arguments are ignored and the balance is asked for again. When the first torch arrives, the
// popup closes if there is no hero or the leave button is hidden; with a hero and a visible leave
// button it stays open.
void DarkestDungeonTorchPopup::OnCurrency(MetaEntity*, double) {
  hasTorch_ = CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), Run::kTorch, 1);
  OnPropertyChanged("HasTorch");
  // Out of light inside the dungeon the player stays to use the torch.
  if (hasTorch_ && (Run::Hero() == nullptr || !LeaveButtonVisible())) Close();
}

void DarkestDungeonTorchPopup::UseTorch() {
  // The qualifier matters: the plain name would call this method again without end.
  Run::UseTorch();
  Close();
}

void DarkestDungeonTorchPopup::PurchaseTorch() {
  // Neither callback nor price depends on the popup, so the torches are added even if it has been
  // closed meanwhile. An open popup learns of the new balance through OnCurrency.
  DiamondPurchase::Buy(
      {::TorchPrice(), kShopSource, "UI/darkest_dungeon/confirm_purchase", CurrencyEventData{Run::kSource, "torch"}},
      [] { CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), Run::kTorch, kTorchesPerPurchase); });
}

void DarkestDungeonTorchPopup::Leave() {
  // The quit popup takes its mode from this property, so it is set before the popup appears.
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
  cells_.Set(Run::GetCurrentRewards().allRewards);
  OnPropertyChanged("Rewards");
  OnPropertyChanged("IsQuit");
}

// Grants every collected reward, reports the totals and leaves. Without a hero nothing is granted
// and the room is reported as 0, but the dungeon is still left.
void DarkestDungeonQuitPopup::Quit() {
  const GameEntity* hero = Run::Hero();
  RewardHelper::RewardData granted;
  int32_t room = 0;
  if (hero != nullptr) {
    room = hero->darkestDungeonHero().roomIndex;
    // A doubled reward stands twice in the list and is granted twice.
    for (const auto& entry : hero->darkestDungeonHero().collectedRewardIndices) {
      const Run::Pool* pool = Run::PoolAt(entry.poolType, entry.poolIndex);
      // An entry whose pool cannot be found is skipped, and the remaining rewards are still
      // granted.
      if (pool == nullptr) continue;
      for (const auto& function : pool->rewardFunctions) {
        if (!function) continue;
        // Each function gets a fresh record, so results of one do not leak into the next. The seed
        // stored with the entry is passed on, and what the function recorded is then gathered in
        // granted.
        FunctionData record;
        record.seed = entry.seed;
        record.source = Run::kSource;
        function->Execute(&record);
        RewardHelper::GetRewardData(&record, granted);
      }
    }
  }
  Close();
  // Sums the amounts per id for the report: 10 and 5 under one id would be reported as 15. Null
  // entries are skipped.
  OrderedMap<std::string, double> totals;
  for (const auto& [id, entry] : granted.allRewards)
    if (entry) totals[id] += entry->amount;
  // The granted rewards are put on a new meta entity, outside the run that is about to end.
  Contexts::sharedInstance().meta().CreateEntity()->AddClaimedIslandLevelRewards(granted);
  Run::SendAnalytics("quit", totals, room);
  // Leaving comes last, after the room and the rewards have been read from the hero.
  Run::LeaveDungeon();
}

// Leaves without running a single reward function, so what the hero collected is not granted.
void DarkestDungeonQuitPopup::GiveUp() {
  const GameEntity* hero = Run::Hero();
  Close();
  // An absent total, not an empty one, tells the report that no payout took place. The room is
  // read from the hero before the dungeon is left.
  Run::SendAnalytics("give_up", std::nullopt, hero != nullptr ? hero->darkestDungeonHero().roomIndex : 0);
  Run::LeaveDungeon();
}

// ---- room info ----

const engine::FieldTable<DarkestDungeonRoomInfoPopup>& DarkestDungeonRoomInfoPopup::Fields() {
  using T = DarkestDungeonRoomInfoPopup;
  // Adds no properties or methods of its own to the base popup's table.
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Inherit(UIPopup<UIPopupProperties>::Fields());
  return table;
}
