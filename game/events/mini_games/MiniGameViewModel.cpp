/*
 * Presents one mini-game event to the UI: its texts, art, ticket balance, number of affordable
 * rounds and countdown. Initialize with an event id fills everything and starts listening to the
 * currency. From then on OnCurrency refreshes the balance through UpdateStatus, and Update
 * refreshes the countdown. EnterMiniGame either requests entry or shows the popup for missing
 * tickets. Destroy releases the listener and the event, and runs before each new Initialize and on
 * destruction.
 */
#include "game/events/mini_games/MiniGameViewModel.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "game/events/mini_games/MiniGamePopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<MiniGameViewModel>& MiniGameViewModel::Fields() {
  using T = MiniGameViewModel;
  // The OnPropertyChanged calls below use these names as plain strings, so a property renamed here
  // must be renamed there too.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const std::string&>("EventId", &T::EventId)
                                                 .Property<const std::string&>("Title", &T::Title)
                                                 .Property<const std::string&>("Description", &T::Description)
                                                 .Property("EventEntity", &T::EventEntityValue)
                                                 .Property<const std::string&>("VisualData", &T::VisualDataPath)
                                                 .Property<const std::string&>("CurrencyId", &T::CurrencyId)
                                                 .Property<double>("CurrentCurrency", &T::CurrentCurrency)
                                                 .Property<double>("RequiredCurrency", &T::RequiredCurrency)
                                                 .Property<bool>("HasEnoughCurrency", &T::HasEnoughCurrency)
                                                 .Property<int32_t>("AvailableGames", &T::AvailableGames)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Method("EnterMiniGame", &T::EnterMiniGame);
  return table;
}

// Takes this object off the currency entity, which would otherwise keep a pointer to a dead
// listener.
MiniGameViewModel::~MiniGameViewModel() { MiniGameViewModel::Destroy(); }

// An argument that is not a string is ignored, and whatever was shown before stays.
void MiniGameViewModel::Initialize(const BindingValue& arg) {
  if (const auto* id = arg.get<std::string>()) Initialize(*id);
}

void MiniGameViewModel::Initialize(const std::string& eventId) {
  // Lets go of the previous event first; otherwise its currency would go on notifying this object
  // after the switch.
  Destroy();
  eventId_ = eventId;
  OnPropertyChanged("EventId");
  ConfigEntity* config = nullptr;
  const bool found = ConfigManager::TryGetConfig(eventId, config) && config != nullptr;
  // Each value below falls back to an empty one when its configuration part is missing, so nothing
  // of a previously shown event remains.
  const bool known = found && config->hasInfo();
  title_ = known ? UIHelper::Translate(config->info().name) : std::string();
  description_ = known ? UIHelper::Translate(config->info().description) : std::string();
  OnPropertyChanged("Title");
  OnPropertyChanged("Description");
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The entity may be absent even though the event is configured. The texts and cost still show
  // then, but there is no countdown, and entering leads to the popup.
  event_.Set(ContextsExtensions::GetEntityWithUniqueId(meta, eventId));
  OnPropertyChanged("EventEntity");
  const bool live = found && config->hasLiveInGameEventConfig();
  visualDataPath_ = live ? config->liveInGameEventConfig().visualDataPath : std::string();
  visualData_ = visualDataPath_.empty() ? nullptr : MiniGameVisualData::Load(visualDataPath_);
  OnPropertyChanged("VisualData");
  // Runs the event's enter function in a sandbox, so the currency and cost come from the
  // mini-game's configuration and not from the event's own.
  const ConfigEntity* game = MiniGameExtensions::GetMiniGameConfig(eventId);
  currencyId_ = game != nullptr ? game->miniGameConfig().currency : std::string();
  required_ = game != nullptr ? game->miniGameConfig().currencyCost : 0;
  OnPropertyChanged("CurrencyId");
  if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(meta, currencyId_)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
  // Comes after the currency and cost are set, because it reads the balance by currencyId_ and
  // announces values that depend on required_.
  UpdateStatus();
  UpdateRemainingTime();
}

void MiniGameViewModel::Destroy() {
  // Has to precede the Reset below, since the handle is the only way back to the entity that holds
  // the listener.
  if (MetaEntity* currency = currency_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currency_.Reset();
  event_.Set(nullptr);
}

void MiniGameViewModel::OnCurrency(MetaEntity*, double) { UpdateStatus(); }

// Whole rounds the balance pays for: 17 tickets at 5 each give 3.4, rounded down to 3. A cost of
// 0, as when no configuration was found, gives 0 instead of a division by zero.
int32_t MiniGameViewModel::AvailableGames() const {
  return required_ > 0 ? CheckedCast<int32_t>(std::floor(current_ / required_)) : 0;
}

// Reads the balance afresh rather than taking the amount passed to OnCurrency, so Initialize can
// use it as well. RequiredCurrency is announced here because Initialize sends no notification of
// its own for it.
void MiniGameViewModel::UpdateStatus() {
  current_ = currencyId_.empty() ? 0 : CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), currencyId_);
  OnPropertyChanged("AvailableGames");
  OnPropertyChanged("CurrentCurrency");
  OnPropertyChanged("RequiredCurrency");
  OnPropertyChanged("HasEnoughCurrency");
}

// Only places a request on the event entity; no tickets are spent here. Without an event entity,
// or with too few tickets, the popup is shown instead.
void MiniGameViewModel::EnterMiniGame() {
  MetaEntity* event = event_.Get();
  if (event != nullptr && HasEnoughCurrency()) {
    event->ReplaceEnterInGameEvent(nullptr);
    return;
  }
  // Prefers the entity's own id and falls back to the id given to Initialize when there is no
  // entity.
  const std::string id = event != nullptr && event->hasUniqueId() ? event->uniqueId().id : eventId_;
  UIViews::Popup::MiniGame.Show([&id](MiniGamePopupProperties& popup) { popup.eventId = id; });
}

void MiniGameViewModel::Update() {
  const MetaEntity* event = event_.Get();
  if (event == nullptr || !event->hasInGameEventStatus() || !GameServices::IsInitialized()) return;
  const auto second = static_cast<int64_t>(LevelRecord::UtcNow().ToUnixSeconds());
  // Limits the countdown to one refresh per clock second however often Update runs. The test is
  // for equality, so a clock set back also causes a refresh.
  if (second == lastSecond_) return;
  lastSecond_ = second;
  UpdateRemainingTime();
}

// A started event counts down to its end and a teaser to its start. In any other status the last
// text stays, whereas without an event, its status or its dates the text becomes empty.
void MiniGameViewModel::UpdateRemainingTime() {
  using Status = InGameEventStatusComponent_Status;
  const MetaEntity* event = event_.Get();
  std::string text;
  if (event != nullptr && event->hasInGameEventStatus() && event->hasLiveInGameEvent() &&
      GameServices::IsInitialized()) {
    const Status status = event->inGameEventStatus().value;
    if (status != Status::Started && status != Status::Teaser) return;
    const DateTime until =
        status == Status::Started ? event->liveInGameEvent().endDate : event->liveInGameEvent().startDate;
    // One second is added to the time left, so 90 seconds are formatted as 91.
    text = TimeHelper::FormatTimeChars(until.SecondsSince(LevelRecord::UtcNow()) + 1, true, 2);
  }
  // Binders are notified only when the visible text differs. The comparison has to come before the
  // move, which gives up the contents of `text`.
  if (text == remainingTime_) return;
  remainingTime_ = std::move(text);
  OnPropertyChanged("RemainingTime");
}
