/*
 * Drives the side column's event buttons, from single events to the list of standing ones. Each
 * finds its event in the meta context, decides whether to show and whether to wear a badge, and
 * publishes both. Activation registers listeners and then computes the status; listeners sit
 * mostly on an entity made for the button, which deactivation destroys, while those on the game's
 * own entities are removed singly. One family hands its event to a view model, another writes the
 * remaining time itself, and the last button looks at a whole group of events.
 */
#include "screens/side/EventToggleablePanelElements.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/LogOnce.h"
#include "game/combat/dungeon_event/DungeonEventEndedPopupProperties.h"
#include "game/combat/dungeon_event/DungeonEventExtensions.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Text.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

namespace {

using Status = InGameEventStatusComponent_Status;

// Accepts null and an event without a status, giving false for both, so a true answer also proves
// that the event can be dereferenced.
bool HasStatus(const MetaEntity* event, Status status) {
  return event != nullptr && event->hasInGameEventStatus() && event->inGameEventStatus().value == status;
}

bool TeasedOrStarted(const MetaEntity* event) {
  return HasStatus(event, Status::Teaser) || HasStatus(event, Status::Started);
}

// Asked only of a currency that exists, so a game without it logs nothing.
bool CanAffordCurrency(MetaContext& meta, const std::string& id, double amount) {
  return ContextsExtensions::GetEntityWithUniqueId(meta, id) != nullptr &&
         CurrencyExtensions::CanAfford(meta, id, amount);
}

// An event without an entrance fee counts as free.
bool IsFreeEntry(const MetaEntity& event) { return !InGameEventExtensions::GetEntranceFee(event).has_value(); }

}  // namespace

// The view-model events.

const engine::FieldTable<ViewModelEventToggleablePanelElement>& ViewModelEventToggleablePanelElement::Fields() {
  using T = ViewModelEventToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Field("viewModel", &T::viewModel);
  return table;
}

// Clears the earlier activation first, so calling it twice leaves one set of listeners.
// AddListeners lets a subclass put further listeners on the same entity, where destroying it
// removes them too; a subclass that adds them elsewhere has to take them off itself.
void ViewModelEventToggleablePanelElement::Activated() {
  Deactivated();
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyInGameEventStatusListener(static_cast<IAnyInGameEventStatusListener*>(this));
  listener->AddAnyInGameEventListener(static_cast<IAnyInGameEventListener*>(this));
  AddListeners(*listener);
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  // Null means that the button watches no currency. A currency that has no entity yet is not
  // watched until the next activation.
  if (const char* currency = WatchedCurrency()) {
    if (MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, currency)) {
      entity->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
      currency_ = entities::EntityHandle<MetaEntity>(entity);
    }
  }
  UpdateStatus();
}

// The currency entity belongs to the game, so only the listener is taken off it; the listener
// entity is the button's own and is destroyed whole. May be called repeatedly, as every handle and
// the flag are reset.
void ViewModelEventToggleablePanelElement::Deactivated() {
  if (MetaEntity* currency = currency_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currency_.Reset();
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
  // Only a view model that was initialized is destroyed, once for each Initialize.
  if (isInitialized_ && viewModel) viewModel->Destroy();
  isInitialized_ = false;
}

void ViewModelEventToggleablePanelElement::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, EventId());
  // An event not running has no entity; one without a record never will.
  if (event == nullptr && !ConfigManager::HasConfig(EventId()))
    LogOnce::Warning("The side button's event \"" + std::string(EventId()) +
                     "\" names nothing; the button stays hidden");
  eventEntity_ = entities::EntityHandle<MetaEntity>(event);
  if (viewModel) {
    // Every refresh builds the view model anew, so the previous initialization is ended first to
    // keep Initialize and Destroy in pairs.
    if (isInitialized_) viewModel->Destroy();
    viewModel->Initialize(std::string(EventId()));
    isInitialized_ = true;
  }
  // An ended event stays on show only where the subclass asks for it through ShownWhenEnded.
  const bool shown = TeasedOrStarted(event) || (ShownWhenEnded() && HasStatus(event, Status::Ended));
  isVisible_ = shown && IsHome();
  // The order matters: HasStatus rules out a null event before it is dereferenced for CanPlay. A
  // teased event is thus shown without a badge, and a started one wears it only if CanPlay agrees.
  hasNotification_ = isVisible_ && HasStatus(event, Status::Started) && CanPlay(*event);
  Publish();
}

const engine::FieldTable<DarkestDungeonEventToggleablePanelElement>&
DarkestDungeonEventToggleablePanelElement::Fields() {
  using T = DarkestDungeonEventToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelEventToggleablePanelElement::Fields())
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

bool DarkestDungeonEventToggleablePanelElement::CanPlay(MetaEntity&) const {
  // A single torch is enough for the badge.
  return CanAffordCurrency(Contexts::sharedInstance().meta(), "darkest_dungeon_torch", 1);
}

void DarkestDungeonEventToggleablePanelElement::OpenPopup() { UIViews::Popup::DarkestDungeonEvent.Show(); }

const engine::FieldTable<PlinkoEventToggleablePanelElement>& PlinkoEventToggleablePanelElement::Fields() {
  using T = PlinkoEventToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelEventToggleablePanelElement::Fields())
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

// The badge shows for a free entry only; an event with a fee never gets one here, whatever the
// player owns.
bool PlinkoEventToggleablePanelElement::CanPlay(MetaEntity& event) const { return IsFreeEntry(event); }

// Goes on the listener entity that the base class makes and destroys, so nothing has to be undone
// here.
void PlinkoEventToggleablePanelElement::AddListeners(MetaEntity& listener) {
  listener.AddAnyPlinkoEventListener(static_cast<IAnyPlinkoEventListener*>(this));
  listener.AddAnyPlinkoEventRemovedListener(static_cast<IAnyPlinkoEventRemovedListener*>(this));
}

void PlinkoEventToggleablePanelElement::OpenPopup() { UIViews::Popup::PlinkoEvent.Show(); }

const engine::FieldTable<RoadBoardEventToggleablePanelElement>& RoadBoardEventToggleablePanelElement::Fields() {
  using T = RoadBoardEventToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelEventToggleablePanelElement::Fields())
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

bool RoadBoardEventToggleablePanelElement::CanPlay(MetaEntity&) const {
  // One die is enough for the badge.
  return CanAffordCurrency(Contexts::sharedInstance().meta(), "road_board_dice", 1);
}

void RoadBoardEventToggleablePanelElement::OpenPopup() { UIViews::Popup::RoadBoardEvent.Show(); }

const engine::FieldTable<DovrinFarmEventToggleablePanelElement>& DovrinFarmEventToggleablePanelElement::Fields() {
  using T = DovrinFarmEventToggleablePanelElement;
  // Adds nothing to the inherited table; unlike its siblings it names no OpenPopup method.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ViewModelEventToggleablePanelElement::Fields());
  return table;
}

void DovrinFarmEventToggleablePanelElement::AddListeners(MetaEntity& listener) {
  // Also hears of events being removed, beside the status and event listeners that the base class
  // adds.
  listener.AddAnyInGameEventRemovedListener(static_cast<IAnyInGameEventRemovedListener*>(this));
}

// The timer events.

const engine::FieldTable<TimerEventToggleablePanelElement>& TimerEventToggleablePanelElement::Fields() {
  using T = TimerEventToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Field("remainingTime", &T::remainingTime);
  return table;
}

// Stores both values before anything is announced, so whoever reads them on the change gets the
// new ones. The caller must set eventEntity_ first, because the remaining time is read from that
// event.
void TimerEventToggleablePanelElement::Publish(bool visible, bool notification) {
  isVisible_ = visible;
  hasNotification_ = notification;
  ShowBadge();
  UpdateRemainingTime();
  OnPropertyChanged("IsVisible");
  OnPropertyChanged("HasNotification");
}

// There are three outcomes: without an event the text is emptied; with an event that is neither
// teased nor started, or has no live dates, the old text stays; otherwise the time is written and
// its second remembered.
void TimerEventToggleablePanelElement::UpdateRemainingTime() {
  const MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) {
    if (remainingTime) remainingTime->SetText("");
    return;
  }
  const bool started = HasStatus(event, Status::Started);
  // Without the game's services there is no language to write the time in.
  if (!remainingTime || !(started || HasStatus(event, Status::Teaser)) || !event->hasLiveInGameEvent() ||
      !GameServices::IsInitialized())
    return;
  const DateTime now = LevelRecord::UtcNow();
  // Remembers the whole second that was written, which Update compares with the clock.
  lastSecond_ = static_cast<int64_t>(std::floor(now.ToUnixSeconds()));
  // A started event counts down to its end, a teased one to its start. With 90 seconds left the
  // text is made from 91, and with 0.4 left from 1.4.
  const DateTime& until = started ? event->liveInGameEvent().endDate : event->liveInGameEvent().startDate;
  // One second more, so a running event never reads zero.
  remainingTime->SetText(TimeHelper::FormatTimeChars(until.SecondsSince(now) + 1, true, 2));
}

void TimerEventToggleablePanelElement::Update() {
  const MetaEntity* event = eventEntity_.Get();
  if (event == nullptr || !event->hasInGameEventStatus() || !GameServices::IsInitialized()) return;
  // Compares whole seconds, so formatting does not run on every frame while a countdown is
  // showing: a text written at second 100.2 is left alone at 100.9 and replaced once the clock
  // reaches 101.
  if (static_cast<int64_t>(std::floor(LevelRecord::UtcNow().ToUnixSeconds())) != lastSecond_) UpdateRemainingTime();
}

const engine::FieldTable<TreasureMineEventToggleablePanelElement>& TreasureMineEventToggleablePanelElement::Fields() {
  using T = TreasureMineEventToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(TimerEventToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

// Every listener, the currency one included, sits on the button's own entity, so Deactivated has
// only that entity to destroy. The price is that changes of any event or currency arrive, and the
// two callbacks below have to sift them.
void TreasureMineEventToggleablePanelElement::Activated() {
  Deactivated();
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyInGameEventStatusListener(static_cast<IAnyInGameEventStatusListener*>(this));
  listener->AddAnyTreasureMineEventListener(static_cast<IAnyTreasureMineEventListener*>(this));
  listener->AddAnyTreasureMineEventRemovedListener(static_cast<IAnyTreasureMineEventRemovedListener*>(this));
  listener->AddAnyInGameEventListener(static_cast<IAnyInGameEventListener*>(this));
  listener->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  UpdateStatus();
}

void TreasureMineEventToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void TreasureMineEventToggleablePanelElement::OnAnyInGameEvent(MetaEntity* entity, int32_t,
                                                               const std::optional<DateTime>&) {
  // Lets through only the event found by the last UpdateStatus. The null test keeps a null entity
  // from matching an empty handle.
  if (entity != nullptr && entity == eventEntity_.Get()) UpdateStatus();
}

void TreasureMineEventToggleablePanelElement::OnAnyCurrency(MetaEntity* entity, double) {
  // Any currency's change arrives here; only that of the mine's ticket leads to a refresh.
  if (entity != nullptr && entity->hasUniqueId() && entity->uniqueId().id == "treasure_mine_ticket") UpdateStatus();
}

void TreasureMineEventToggleablePanelElement::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, "dv_treasure_mine_event");
  // Kept for the remaining time, for Update and for the filter in OnAnyInGameEvent, and renewed on
  // each refresh because the event may have come or gone.
  eventEntity_ = entities::EntityHandle<MetaEntity>(event);
  const bool visible = TeasedOrStarted(event) && IsHome();
  bool playable = false;
  // A started status also proves that the event is not null, which the fee lookup below relies on.
  if (visible && HasStatus(event, Status::Started)) {
    const auto fee = InGameEventExtensions::GetEntranceFee(*event);
    // Diamonds are never counted: the badge would tempt the player to spend them.
    playable = !fee.has_value() ||
               (!fee->first.empty() && fee->first != "diamond" && CanAffordCurrency(meta, fee->first, fee->second));
  }
  Publish(visible, playable);
}

void TreasureMineEventToggleablePanelElement::OpenPopup() { UIViews::Popup::TreasureMineEnter.Show(); }

const engine::FieldTable<DungeonEventToggleablePanelElement>& DungeonEventToggleablePanelElement::Fields() {
  using T = DungeonEventToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(TimerEventToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

// Uses both ways of listening: the event's own changes come through an entity made here, the
// ticket and the dungeon progression through listeners on the game's entities. Either of the
// latter may be absent and is then not watched until the next activation.
void DungeonEventToggleablePanelElement::Activated() {
  Deactivated();
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyDungeonEventProgressionListener(static_cast<IAnyDungeonEventProgressionListener*>(this));
  listener->AddAnyDungeonEventProgressionRemovedListener(
      static_cast<IAnyDungeonEventProgressionRemovedListener*>(this));
  listener->AddAnyInGameEventStatusListener(static_cast<IAnyInGameEventStatusListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  if (MetaEntity* ticket = ContextsExtensions::GetEntityWithUniqueId(meta, "dungeon_ticket")) {
    ticket->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    ticketCurrency_ = entities::EntityHandle<MetaEntity>(ticket);
  }
  if (MetaEntity* progression = meta.dungeonProgressionEntity()) {
    progression->AddDungeonTicketListener(static_cast<IDungeonTicketListener*>(this));
    dungeonProgression_ = entities::EntityHandle<MetaEntity>(progression);
  }
  UpdateStatus();
}

// The game's entities lose only this button's listeners and live on; the entity made in Activated
// is destroyed.
void DungeonEventToggleablePanelElement::Deactivated() {
  if (MetaEntity* progression = dungeonProgression_.Get();
      progression != nullptr && progression->hasDungeonTicketListener())
    progression->RemoveDungeonTicketListener(static_cast<IDungeonTicketListener*>(this));
  dungeonProgression_.Reset();
  if (MetaEntity* ticket = ticketCurrency_.Get(); ticket != nullptr && ticket->hasCurrencyListener())
    ticket->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  ticketCurrency_.Reset();
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void DungeonEventToggleablePanelElement::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* event = DungeonEventExtensions::FindEvent(meta);
  eventEntity_ = entities::EntityHandle<MetaEntity>(event);
  // Being found is enough to be shown, whatever the status, so an ended event keeps its button for
  // as long as FindEvent returns it.
  const bool visible = event != nullptr && IsHome();
  bool unclaimed = false;
  if (visible) {
    const DungeonEventConfigComponent* config = DungeonEventExtensions::GetConfig(*event);
    // Read without a has-check, so the event that FindEvent returns must carry its progression.
    const DungeonEventProgressionComponent& progression = event->dungeonEventProgression();
    // A passed level missing from the claims counts as unclaimed too.
    if (config != nullptr)
      for (const auto& [level, data] : config->levels) {
        (void)data;
        // Skips levels not passed yet. It goes on instead of stopping, so the result does not hang
        // on the order of the levels.
        if (level > progression.passedLevels) continue;
        const auto claim = progression.claimedRewards.find(level);
        // Only the first half of the claim's pair is looked at. With three levels passed and
        // claims noted for 1 and 2, level 3 has no entry and counts as unclaimed; one such level
        // settles the badge.
        if (claim == progression.claimedRewards.end() || !claim->second.first) {
          unclaimed = true;
          break;
        }
      }
  }
  const MetaEntity* dungeon = meta.dungeonProgressionEntity();
  // A free ticket settles it without asking for the currency; otherwise one bought ticket is
  // needed.
  const bool ticket = dungeon != nullptr && dungeon->hasDungeonTicket() &&
                      (dungeon->dungeonTicket().hasFree || CanAffordCurrency(meta, "dungeon_ticket", 1));
  // Any one of the three reasons gives the badge. The ticket counts in every status, during the
  // teaser as well, but nothing counts while the button is hidden.
  Publish(visible, visible && (unclaimed || HasStatus(event, Status::Ended) || ticket));
}

// The status at the time of the tap picks the popup: the ended one, the info for a teaser, or the
// rewards for any other status. A button whose event is gone does nothing.
void DungeonEventToggleablePanelElement::OpenPopup() {
  MetaEntity* event = eventEntity_.Get();
  if (event == nullptr) return;
  if (HasStatus(event, Status::Ended)) {
    // The setup function captures its own copy of the handle, so it does not depend on this button
    // or its eventEntity_, which a later refresh may change.
    entities::EntityHandle<MetaEntity> handle = eventEntity_;
    UIViews::Popup::DungeonEventEnded.Show(
        [handle](DungeonEventEndedPopupProperties& popup) { popup.eventEntity = handle; });
    return;
  }
  if (HasStatus(event, Status::Teaser)) {
    UIViews::Popup::DungeonEventInfo.Show();
    return;
  }
  UIViews::Popup::DungeonEventRewards.Show();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const std::string rotation = event->hasRotatingInGameEvent() ? event->rotatingInGameEvent().id : std::string();
  // Shows the info as well when this rotation differs from the last one noted. If the record holds
  // "a" and the event is now "b", the info opens and "b" is noted, so the next tap opens the
  // rewards alone. Without statistics there is nowhere to note it, and the info is left out.
  if (meta.hasStats() &&
      (meta.stats().data.lastDungeonEventId.empty() || meta.stats().data.lastDungeonEventId != rotation)) {
    UIViews::Popup::DungeonEventInfo.Show();
    // Changes a copy and puts the whole record back through ReplaceStats.
    StatsData stats = meta.stats().data;
    stats.lastDungeonEventId = rotation;
    meta.ReplaceStats(stats);
  }
}

// The standing events' list.

const engine::FieldTable<InGameEventsToggleablePanelElement>& InGameEventsToggleablePanelElement::Fields() {
  using T = InGameEventsToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Method("OpenInGameEventsPopup", &T::OpenInGameEventsPopup);
  return table;
}

// Hears of events being added, changed or removed; each time the whole group is counted anew, as
// no single event is held here.
void InGameEventsToggleablePanelElement::Activated() {
  Deactivated();
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyInGameEventListener(static_cast<IAnyInGameEventListener*>(this));
  listener->AddAnyInGameEventRemovedListener(static_cast<IAnyInGameEventRemovedListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  UpdateStatus();
}

void InGameEventsToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void InGameEventsToggleablePanelElement::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  bool any = false;
  bool free = false;
  // Takes events that have no live component, which leaves out those running between a start and
  // an end date.
  for (MetaEntity* event :
       meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::InGameEvent()).NoneOf(MetaMatcher::LiveInGameEvent()))
           .GetEntities<MetaEntity>()) {
    any = true;
    // One free event is enough: of two events, one with a fee and one without, the button shows
    // with a badge; if both have a fee, it shows without one. What the player can afford is not
    // asked.
    if (IsFreeEntry(*event)) free = true;
  }
  // With no standing event, or away from home, the button is hidden and the badge goes with it.
  isVisible_ = any && IsHome();
  hasNotification_ = isVisible_ && free;
  Publish();
}

void InGameEventsToggleablePanelElement::OpenInGameEventsPopup() { UIViews::Popup::IngameEvents.Show(); }
