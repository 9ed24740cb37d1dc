/*
 * Joins two meta entities, the player level and the "xp" currency, into a level number and a
 * progress bar. Changes to either one lead to UpdateMaxed, which has the last word on the bar.
 * Initialize registers the listeners and calls both handlers itself, so the values are filled at
 * once.
 */
#include "screens/hud/PlayerLevelViewModel.h"

#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"

const engine::FieldTable<PlayerLevelViewModel>& PlayerLevelViewModel::Fields() {
  using T = PlayerLevelViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<int64_t>("Level", &T::Level)
                                                 .Property<double>("XpAmount", &T::XpAmount)
                                                 .Property<double>("MaxXpAmount", &T::MaxXpAmount)
                                                 .Property<bool>("IsMaxedOut", &T::IsMaxedOut);
  return table;
}

void PlayerLevelViewModel::Initialize(const BindingValue&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* level = meta.playerLevelEntity();
  MetaEntity* xp = ContextsExtensions::GetEntityWithUniqueId(meta, "xp");
  levelEntity_ = entities::EntityHandle<MetaEntity>(level);
  xp_ = entities::EntityHandle<MetaEntity>(xp);
  if (level) {
    level->AddPlayerLevelListener(this);
    OnPlayerLevel(level, level->playerLevel().currentLevel);
  }
  if (xp) {
    xp->AddCurrencyListener(this);
    OnCurrency(xp, xp->hasCurrency() ? xp->currency().amount : 0);
  }
}

void PlayerLevelViewModel::Destroy() {
  if (MetaEntity* level = levelEntity_.Get())
    if (level->hasPlayerLevelListener()) level->RemovePlayerLevelListener(this);
  if (MetaEntity* xp = xp_.Get())
    if (xp->hasCurrencyListener()) xp->RemoveCurrencyListener(this);
  levelEntity_.Reset();
  xp_.Reset();
}

void PlayerLevelViewModel::OnPlayerLevel(MetaEntity*, int32_t currentLevel) {
  level_ = currentLevel;
  OnPropertyChanged("Level");
  // A level-up spends the xp before the level changes, so the spend is heard
  // first; the bar takes the new level's maximum here.
  const MetaEntity* xp = xp_.Get();
  // OnCurrency ignores its entity argument, so null will do; it also calls UpdateMaxed, which is
  // why only the other branch does so directly.
  if (xp != nullptr && xp->hasCurrency())
    OnCurrency(nullptr, xp->currency().amount);
  else
    UpdateMaxed();
}

void PlayerLevelViewModel::OnCurrency(MetaEntity*, double amount) {
  xpAmount_ = amount;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // The context's level is preferred because level_ changes only when OnPlayerLevel runs and may
  // lag behind during a level-up.
  const int64_t level = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : level_;
  maxXpAmount_ = PlayerLevelExtensions::GetRequiredXpToLevelUp(CheckedCast<int32_t>(level));
  OnPropertyChanged("XpAmount");
  OnPropertyChanged("MaxXpAmount");
  UpdateMaxed();
}

// Has to run after maxXpAmount_ is set, as it copies that value at the top level: 120 of 500
// becomes 500 of 500. The second XpAmount notification replaces the one OnCurrency has just sent.
void PlayerLevelViewModel::UpdateMaxed() {
  isMaxedOut_ = Contexts::sharedInstance().meta().hasPlayerLevel() && PlayerLevelExtensions::IsLevelMaxed();
  OnPropertyChanged("IsMaxedOut");
  if (!isMaxedOut_) return;
  xpAmount_ = maxXpAmount_;
  OnPropertyChanged("XpAmount");
}
