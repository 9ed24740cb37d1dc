/*
 * Keeps a mini-game HUD in step with the player's tickets. Initialize takes the currency and the
 * round's cost from the configuration and listens to that currency's entity; every change then
 * goes through Refresh, which reads the balance again and notifies the bound properties. Destroy
 * ends the listening and has to run before the object goes away. The two concrete classes differ
 * only in their configuration id and transition name.
 */
#include "game/events/mini_games/MiniGameHudViewModels.h"

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "generated/game/world/level/level.ecs.h"

namespace {

// Builds the same table for both HUD classes. The static is separate for each T, so each class
// gets its own table on first use, with member pointers typed to that class.
template <class T>
const engine::FieldTable<T>& HudFields() {
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .template Property<double>("CurrentCurrency", &T::CurrentCurrency)
                                                 .template Property<double>("RequiredCurrency", &T::RequiredCurrency)
                                                 .template Property<bool>("HasEnoughCurrency", &T::HasEnoughCurrency)
                                                 .Method("SwitchToGame", &T::SwitchToGame);
  return table;
}

}  // namespace

const engine::FieldTable<FishingViewModel>& FishingViewModel::Fields() { return HudFields<FishingViewModel>(); }
const engine::FieldTable<FruitNinjaViewModel>& FruitNinjaViewModel::Fields() {
  return HudFields<FruitNinjaViewModel>();
}

FishingViewModel::FishingViewModel() : MiniGameHudViewModel(MiniGameExtensions::kFishingDataId, "fishing") {}
FruitNinjaViewModel::FruitNinjaViewModel()
    : MiniGameHudViewModel(MiniGameExtensions::kFruitNinjaDataId, "fruit_ninja") {}

// The currency entity holds a plain pointer to this listener, so it must be removed here even if
// no one called Destroy.
MiniGameHudViewModel::~MiniGameHudViewModel() { MiniGameHudViewModel::Destroy(); }

// The argument is unused because the constructor has already fixed the configuration id.
void MiniGameHudViewModel::Initialize(const BindingValue&) {
  // Drops the earlier registration, so that a second Initialize does not leave this object listed
  // twice or on a former currency.
  Destroy();
  ConfigEntity* data = nullptr;
  // If a first call finds no configuration, the currency stays empty and the cost 0, which makes
  // HasEnoughCurrency false.
  if (ConfigManager::TryGetConfig(dataId_, data) && data->hasMiniGameConfig()) {
    currency_ = data->miniGameConfig().currency;
    required_ = data->miniGameConfig().currencyCost;
  }
  MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), currency_);
  if (currency != nullptr) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currencyEntity_ = entities::EntityHandle<MetaEntity>(currency);
  }
  Refresh();
}

void MiniGameHudViewModel::Destroy() {
  if (MetaEntity* currency = currencyEntity_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currencyEntity_.Reset();
}

void MiniGameHudViewModel::OnCurrency(MetaEntity*, double) { Refresh(); }

// HasEnoughCurrency is computed from the other two values, so it is announced with them: at a cost
// of 5, a balance going from 4 to 5 turns it true.
void MiniGameHudViewModel::Refresh() {
  current_ = currency_.empty() ? 0 : CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), currency_);
  OnPropertyChanged("CurrentCurrency");
  OnPropertyChanged("RequiredCurrency");
  OnPropertyChanged("HasEnoughCurrency");
}

void MiniGameHudViewModel::SwitchToGame() {
  GameContext& game = Contexts::sharedInstance().game();
  // Ignores the press while a state change is under way, so repeated presses do not ask for a
  // second return.
  if (GameStateContextExtensions::IsChangingGameState(game)) return;
  WorldExtensions::ReturnToMainWorld(game, transition_);
}
