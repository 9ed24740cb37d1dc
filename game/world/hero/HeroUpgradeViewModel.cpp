/*
 * Presents one hero skill to the bound UI. Initialize takes the skill's index, fills the texts,
 * cost and levels from the configuration, computes the flags and then starts to listen. Afterwards
 * a change of the upgrades refreshes the lock flags and affordability, and a change of the
 * currency refreshes affordability alone. UnlockUpgrade changes no state of its own but creates a
 * request entity.
 */
#include "game/world/hero/HeroUpgradeViewModel.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/utils/UIHelper.h"

namespace {

ILocalizationService* Localization() { return GameServices::IsInitialized() ? GameServices::Localization() : nullptr; }

// Without a level component the player counts as level 1.
int32_t PlayerLevel() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 1;
}

}  // namespace

const engine::FieldTable<HeroUpgradeViewModel>& HeroUpgradeViewModel::Fields() {
  using T = HeroUpgradeViewModel;
  // OnPropertyChanged is called with these same names as plain text, so renaming a property means
  // changing both places.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<const engine::SpritePtr&>("Icon", &T::Icon)
                                                 .Property<const std::string&>("Title", &T::Title)
                                                 .Property<const std::string&>("Description", &T::Description)
                                                 .Property<const std::string&>("UnlockCost", &T::UnlockCost)
                                                 .Property("CanAfford", &T::CanAfford)
                                                 .Property("LevelChanged", &T::LevelChanged)
                                                 .Property("UnlockLevel", &T::UnlockLevel)
                                                 .Property("IsUnlocked", &T::IsUnlocked)
                                                 .Property("IsUnlockable", &T::IsUnlockable)
                                                 .Property("IsNextUnlocked", &T::IsNextUnlocked)
                                                 .Property("IsLast", &T::IsLast)
                                                 .Property("RequiresLevel", &T::RequiresLevel)
                                                 .Method("UnlockUpgrade", &T::UnlockUpgrade);
  return table;
}

void HeroUpgradeViewModel::Initialize(const BindingValue& arg) {
  // Drops the old listeners first, so that a second Initialize for another skill does not leave
  // this object on the previous currency. It runs before the checks, so a rejected index also ends
  // the listening.
  RemoveListeners();
  // Null unless the argument holds an int32_t, which ends the call like an index out of range.
  const int32_t* index = arg.get<int32_t>();
  Contexts& contexts = Contexts::sharedInstance();
  if (index == nullptr || !contexts.config().hasHeroUpgradeConfig()) return;
  const auto& skills = contexts.config().heroUpgradeConfig().skills;
  if (*index < 0 || *index >= static_cast<int32_t>(skills.size())) return;
  currentIndex_ = *index;
  const auto& skill = skills[static_cast<size_t>(currentIndex_)];
  icon_ = SpriteLoader::GetSprite(skill.icon);
  // Before the services are up the untranslated key serves as the title.
  title_ = Localization() != nullptr ? Localization()->GetTranslation(skill.title) : skill.title;
  description_ = UIHelper::Translate(skill.description);
  unlockCurrencyId_ = skill.unlockCostCurrency;
  unlockCurrency_ = skill.unlockCost;
  skillLevel_ = skill.unlockLevel;
  // A cost of zero or less is shown as free.
  unlockCost_ = unlockCurrency_ > 0 ? UIHelper::FormatCurrency(unlockCurrencyId_, unlockCurrency_)
                                    : UIHelper::Translate("UI/general/free");
  isLast_ = currentIndex_ == static_cast<int32_t>(skills.size()) - 1;
  // UnlockLevel is the level of the following skill, not of this one, whose own level is kept in
  // skillLevel_. With levels 3 and then 5 it is 5 and LevelChanged is true; with 3 and 3 it is 3
  // and false. The last skill has no follower and uses its own level.
  if (!isLast_) {
    unlockLevel_ = skills[static_cast<size_t>(currentIndex_) + 1].unlockLevel;
    levelChanged_ = unlockLevel_ != skill.unlockLevel;
  } else {
    unlockLevel_ = skill.unlockLevel;
    levelChanged_ = false;
  }
  for (const char* p : {"Icon", "Title", "Description", "UnlockCost", "UnlockLevel", "LevelChanged", "IsLast"})
    OnPropertyChanged(p);
  // The listeners report later changes only, so the first state is computed here, once the cost
  // and level it depends on are set.
  UpdateLockStatus();
  MetaContext& meta = contexts.meta();
  if (MetaEntity* upgrades = meta.heroUpgradesEntity()) {
    upgrades->AddHeroUpgradesListener(static_cast<IHeroUpgradesListener*>(this));
    // The handle is kept so that RemoveListeners can reach the same entity again.
    upgrades_ = entities::EntityHandle<MetaEntity>(upgrades);
  }
  if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(meta, unlockCurrencyId_)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
}

void HeroUpgradeViewModel::Destroy() { RemoveListeners(); }

void HeroUpgradeViewModel::RemoveListeners() {
  if (MetaEntity* upgrades = upgrades_.Get())
    if (upgrades->hasHeroUpgradesListener()) upgrades->RemoveHeroUpgradesListener(this, true);
  upgrades_.Reset();
  if (MetaEntity* currency = currency_.Get())
    if (currency->hasCurrencyListener()) currency->RemoveCurrencyListener(this, true);
  currency_.Reset();
}

void HeroUpgradeViewModel::UnlockUpgrade() {
  // The request names no skill; it is only a flag on a new entity.
  Contexts::sharedInstance().meta().CreateEntity()->isUnlockHeroUpgrade(true);
}

void HeroUpgradeViewModel::UpdateLockStatus() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  // With no upgrades component -1 makes skill 0 the next one to unlock.
  const int32_t last = meta.hasHeroUpgrades() ? meta.heroUpgrades().lastUnlockedSkillIndex : -1;
  // With 2 as the last unlocked index, skill 1 is unlocked and so is its follower, skill 2 is
  // unlocked but its follower is not, and skill 3 is next.
  const bool next = currentIndex_ == last + 1;
  isUnlocked_ = last >= currentIndex_;
  isNextUnlocked_ = last >= currentIndex_ + 1;
  // Only the next skill can be unlockable or wait for a level, and never both at once. Skills
  // further on have both flags false.
  isUnlockable_ = next && PlayerLevel() >= skillLevel_;
  requiresLevel_ = next && PlayerLevel() < skillLevel_;
  for (const char* p : {"IsUnlocked", "IsNextUnlocked", "IsUnlockable", "RequiresLevel"}) OnPropertyChanged(p);
  // Has to come last, as affordability depends on the isUnlockable_ just set.
  UpdateCurrencyStatus();
}

void HeroUpgradeViewModel::UpdateCurrencyStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // False for a skill that cannot be unlocked yet, however much currency there is. A free skill
  // needs no look at the currency.
  canAfford_ = isUnlockable_ &&
               (unlockCurrency_ <= 0 || CurrencyExtensions::CanAfford(meta, unlockCurrencyId_, unlockCurrency_));
  OnPropertyChanged("CanAfford");
}

void HeroUpgradeViewModel::OnHeroUpgrades(MetaEntity*, int32_t) { UpdateLockStatus(); }

// The balance has no effect on the lock flags, so they are not computed again.
void HeroUpgradeViewModel::OnCurrency(MetaEntity*, double) { UpdateCurrencyStatus(); }
