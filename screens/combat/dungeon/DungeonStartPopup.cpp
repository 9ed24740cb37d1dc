/*
 * Lets the player pick power-ups before a dungeon and keeps the diamond count in step with the
 * picks. Popup and items listen to each other: a change of IsSelected makes the popup work out the
 * diamonds left, and its DiamondAmount notification makes the items check again whether they can
 * be picked. The circle ends there, because each side answers to that one property only. Picking
 * spends nothing here; entering hands the picked ids to the dungeon view model.
 */
#include "screens/combat/dungeon/DungeonStartPopup.h"

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "game/combat/dungeons/DungeonViewModel.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

namespace {

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

}  // namespace

const engine::FieldTable<DungeonStartPowerUpItem>& DungeonStartPowerUpItem::Fields() {
  using T = DungeonStartPowerUpItem;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("id", &T::id)
                                                 .Property<const std::string&>("ID", &T::ID)
                                                 .Property("IsSelected", &T::IsSelected)
                                                 .Property<const std::string&>("ActivateCost", &T::ActivateCost)
                                                 .Property("CanSelect", &T::CanSelect)
                                                 .Method("SelectPowerUp", &T::SelectPowerUp);
  return table;
}

// 0 without a power-up config, and also before Initialize has looked the config up.
double DungeonStartPowerUpItem::Cost() const {
  return configEntity_ != nullptr && configEntity_->hasCombatPowerUpConfig() ? configEntity_->combatPowerUpConfig().cost
                                                                             : 0;
}

// The stock is kept as a currency under the power-up's own id, so owning it means being able to
// pay 1 of it.
bool DungeonStartPowerUpItem::IsOwned() const { return CurrencyExtensions::CanAfford(Meta(), id, 1); }

void DungeonStartPowerUpItem::Initialize(const BindingValue&) {
  // The order matters from here on: Cost needs the config entity, and UpdateSelectable needs the
  // popup.
  configEntity_ = ConfigManager::GetConfig(id);
  activateCost_ = UIHelper::FormatCurrency(kDiamond, Cost());
  OnPropertyChanged("ActivateCost");
  popup_ = gameObject()->GetComponentInParent<DungeonStartPopup>(true);
  UpdateSelectable();
  isSelected_ = false;
  OnPropertyChanged("IsSelected");
  if (popup_ != nullptr)
    popup_->AddPropertyChanged(PropertyChangedHandler(this, &DungeonStartPowerUpItem::OnPopupChanged));
  // Listening to its own stock lets the item become pickable as soon as one is gained. The entity
  // is kept as a handle, whose result Destroy tests for null.
  if (MetaEntity* currency = ContextsExtensions::GetEntityWithUniqueId(Meta(), id)) {
    currency->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    currency_ = entities::EntityHandle<MetaEntity>(currency);
  }
}

// Takes back both subscriptions made in Initialize, so neither the currency nor the popup calls an
// item that is gone. With the handle and the pointer cleared, a second call finds nothing to
// remove.
void DungeonStartPowerUpItem::Destroy() {
  if (MetaEntity* currency = currency_.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  currency_.Reset();
  if (popup_ != nullptr)
    popup_->RemovePropertyChanged(PropertyChangedHandler(this, &DungeonStartPowerUpItem::OnPopupChanged));
  popup_ = nullptr;
}

void DungeonStartPowerUpItem::UpdateSelectable() {
  // An owned power-up needs no diamonds; others are measured against what the picks have left, not
  // the full balance. With 100 diamonds and two items at 60 and 50, picking the first leaves 40,
  // so the second can be picked only if it is owned.
  canSelect_ = IsOwned() || (popup_ != nullptr && popup_->DiamondAmount() >= Cost());
  OnPropertyChanged("CanSelect");
}

void DungeonStartPowerUpItem::SelectPowerUp() {
  // Tested before `canSelect_`, because a picked item can lose that through its own cost: out of
  // 100 diamonds a pick at 60 leaves 40, less than 60, and it must still be possible to unpick it.
  if (isSelected_) {
    isSelected_ = false;
  } else if (canSelect_) {
    isSelected_ = true;
    TutorialEvents::DungeonPowerUpSelected.SendEvent();
  } else {
    ShopExtensions::OpenShopPopupByCurrency(id, kDiamond);
  }
  // Sent even when only the shop was opened, so bindings read the unchanged value again.
  OnPropertyChanged("IsSelected");
}

void DungeonStartPowerUpItem::OnCurrency(MetaEntity*, double) { UpdateSelectable(); }

void DungeonStartPowerUpItem::OnPopupChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  if (args.propertyName == "DiamondAmount") UpdateSelectable();
}

const engine::FieldTable<DungeonStartPopup>& DungeonStartPopup::Fields() {
  using T = DungeonStartPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<UIPopupProperties>::Fields())
          .Field("dungeonViewModel", &T::dungeonViewModel)
          .Field("powerUps", &T::powerUps)
          .Property("CurrentLevel", &T::CurrentLevel)
          .Property("DiamondAmount", &T::DiamondAmount)
          .Property<const std::string&>("DiamondAmountFormatted", &T::DiamondAmountFormatted)
          .Method("EnterDungeon", &T::EnterDungeon);
  return table;
}

void DungeonStartPopup::OnBeforeAppear() {
  MetaContext& meta = Meta();
  currentLevel_ = meta.hasDungeonProgression() ? meta.dungeonProgression().currentLevel : 0;
  OnPropertyChanged("CurrentLevel");
  // Paired with the removal in OnAfterDisappear, without which each opening would add one more
  // handler to the same items.
  for (const auto& item : powerUps)
    if (item) item->AddPropertyChanged(PropertyChangedHandler(this, &DungeonStartPopup::OnItemChanged));
  UpdateDiamondAmount();
  // A change of the balance while the popup is open, such as a purchase in the shop, then reaches
  // OnCurrency.
  if (MetaEntity* diamond = ContextsExtensions::GetEntityWithUniqueId(meta, DungeonStartPowerUpItem::kDiamond)) {
    diamond->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    diamond_ = entities::EntityHandle<MetaEntity>(diamond);
  }
}

void DungeonStartPopup::OnAfterDisappear() {
  if (MetaEntity* diamond = diamond_.Get(); diamond != nullptr && diamond->hasCurrencyListener())
    diamond->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  diamond_.Reset();
  for (const auto& item : powerUps)
    if (item) item->RemovePropertyChanged(PropertyChangedHandler(this, &DungeonStartPopup::OnItemChanged));
}

void DungeonStartPopup::UpdateDiamondAmount() {
  // Starts from the real balance and takes off the picks that are not owned: with 100 diamonds, an
  // unowned pick at 60 and an owned pick at 50, 40 are left. The balance itself is not touched.
  double left = CurrencyExtensions::GetCurrency(Meta(), DungeonStartPowerUpItem::kDiamond);
  for (const auto& item : powerUps)
    if (item && item->IsSelected() && !item->IsOwned()) left -= item->Cost();
  // Stored before the notifications, since the items read DiamondAmount back while they handle
  // them.
  diamondAmount_ = left;
  diamondAmountFormatted_ = NumberExtensions::FormatNumber(left, "0.##");
  OnPropertyChanged("DiamondAmount");
  OnPropertyChanged("DiamondAmountFormatted");
}

std::vector<std::string> DungeonStartPopup::SelectedPowerUps() const {
  std::vector<std::string> ids;
  for (const auto& item : powerUps)
    if (item && item->IsSelected()) ids.push_back(item->id);
  return ids;
}

void DungeonStartPopup::EnterDungeon() {
  // Owned and unowned picks are passed alike, in the order of `powerUps`, and no payment is taken
  // here. Without a view model the call does nothing.
  if (dungeonViewModel) dungeonViewModel->EnterDungeon(SelectedPowerUps());
}

// Works the count out again from the balance instead of applying the change, so the arguments are
// not needed.
void DungeonStartPopup::OnCurrency(MetaEntity*, double) { UpdateDiamondAmount(); }

void DungeonStartPopup::OnItemChanged(AViewModel*, const PropertyChangedEventArgs& args) {
  // CanSelect must stay ignored: the items send it in answer to DiamondAmount, so reacting to it
  // would go round without end.
  if (args.propertyName == "IsSelected") UpdateDiamondAmount();
}
