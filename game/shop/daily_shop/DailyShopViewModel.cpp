/*
 * Backs the daily shop's row and the cell of each ware. The row model wraps each ware entity in a
 * DailyShopWare, publishes the list and rebuilds it when a ware is added or removed. A cell model
 * unwraps that object, reads the reward, rarity, price and purchased state once, and afterwards
 * follows the purchased flag. Neither model spends or grants anything: buying sets a request on
 * the ware entity, and the outcome comes back through the purchased listener.
 */
#include "game/shop/daily_shop/DailyShopViewModel.h"

#include <utility>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/ColorUtils.h"
#include "framework/utils/StringLoggingExtensions.h"
#include "game/combat/items/ItemConstants.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/combat/items/ItemPopupProperties.h"
#include "game/shop/daily_shop/DailyShopExtensions.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/Group.h"
#include "ui/binding/EntityValue.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// The request is set only on the ware the player saw: a refresh meanwhile
// replaced it, and the new one may be another item.
void RequestIfSame(const entities::EntityHandle<MetaEntity>& handle, const std::string& id) {
  // The popup can stay open for long, so the entity may be gone, may have lost its product or may
  // carry another id; in each case the confirmation does nothing.
  MetaEntity* ware = handle.Get();
  if (ware != nullptr && ware->hasDailyShopProduct() && ware->dailyShopProduct().id == id)
    ware->isPurchaseDailyShopProduct(true);
}

// What the item popup heads the ware with, so the cell and the popup agree.
std::string ColouredRarity(const std::string& itemType, ItemRarity rarity) {
  const GeneralItemDataComponent_ItemData* data = ItemExtensions::GetItemData(itemType);
  // A type without item data is shown by its raw type string instead of a translated name.
  const std::string type = data != nullptr ? UIHelper::Translate(data->name) : itemType;
  // Rich text takes the six digits without the alpha.
  const std::string colour = ColorUtils::ColorToHex(ItemExtensions::GetRarityColor(itemType, rarity).ToColor32());
  // A colour of "FF8000FF", for example, is cut to "FF8000".
  return StringLoggingExtensions::Colored(ItemConstants::GetRarityName(rarity) + " " + type, colour.substr(0, 6));
}

}  // namespace

const engine::FieldTable<DailyShopViewModel>& DailyShopViewModel::Fields() {
  using T = DailyShopViewModel;
  // Built on the first call and shared by all instances. The names must match the strings given to
  // OnPropertyChanged, or a change would be announced for a property that is not in the table.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Products", &T::ProductItems)
                                                 .Property<const std::string&>("Rewarded", &T::RewardedId);
  return table;
}

DailyShopViewModel::~DailyShopViewModel() { Destroy(); }

void DailyShopViewModel::Initialize(const BindingValue&) {
  // Removes the listener entity of an earlier call before a new one is made.
  Destroy();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Wares that already exist are read directly here, as the listeners added below are there for
  // later changes.
  Fill();
  MetaEntity* listener = meta.CreateEntity();
  // One entity carries both listeners, so destroying it in Destroy ends both kinds of
  // notification.
  listener->AddAnyDailyShopProductListener(static_cast<IAnyDailyShopProductListener*>(this));
  listener->AddAnyDailyShopProductRemovedListener(static_cast<IAnyDailyShopProductRemovedListener*>(this));
  listener_ = entities::EntityHandle<MetaEntity>(listener);
  // The advert product is looked up here and not in Fill, so a refill of the wares leaves it as it
  // was.
  MetaEntity* rewarded = ContextsExtensions::GetEntityWithUniqueId(meta, DailyShopExtensions::kRewardedId);
  rewarded_ = entities::EntityHandle<MetaEntity>(rewarded);
  // The advert card takes the product id, as every shop card does.
  rewardedId_ = rewarded != nullptr ? DailyShopExtensions::kRewardedId : "";
  OnPropertyChanged("Rewarded");
}

void DailyShopViewModel::Destroy() {
  // Only the plain entity pointers are dropped. The wrapper objects in items_ stay, so pointers
  // handed out by ProductItems remain valid until the next Fill or the end of this model.
  products_.clear();
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

// The pointers are borrowed: items_ owns the objects, and a Fill destroys the previous ones as it
// returns.
std::vector<engine::Object*> DailyShopViewModel::ProductItems() const {
  std::vector<engine::Object*> items;
  for (const auto& item : items_) items.push_back(item.get());
  return items;
}

void DailyShopViewModel::Fill() {
  products_.clear();
  std::vector<std::unique_ptr<DailyShopWare>> items;
  for (MetaEntity* ware :
       Contexts::sharedInstance().meta().GetGroup(MetaMatcher::DailyShopProduct()).GetEntities<MetaEntity>()) {
    // products_ and items_ are filled side by side, so the same index means the same ware in both
    // until Destroy clears the first.
    products_.push_back(ware);
    items.push_back(std::make_unique<DailyShopWare>(ware));
  }
  // The old items live until the binders have taken the new list.
  std::swap(items, items_);
  OnPropertyChanged("Products");
}

const engine::FieldTable<DailyShopProductViewModel>& DailyShopProductViewModel::Fields() {
  using T = DailyShopProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("RewardData", &T::RewardObject)
                                                 .Property<const std::string&>("Cost", &T::Cost)
                                                 .Property<const std::string&>("RarityText", &T::RarityText)
                                                 .Property("IsPurchased", &T::IsPurchased)
                                                 .Method("Purchase", &T::Purchase)
                                                 .Method("PurchaseWithConfirmation", &T::PurchaseWithConfirmation);
  return table;
}

DailyShopProductViewModel::~DailyShopProductViewModel() { Destroy(); }

void DailyShopProductViewModel::Initialize(const BindingValue& arg) {
  // List cells pass a DailyShopWare, and other values are read as an entity. A wrapper whose
  // entity is gone gives null, which the overload below accepts.
  if (const auto* item = dynamic_cast<const DailyShopWare*>(arg.object())) {
    Initialize(item->entity.Get());
    return;
  }
  Initialize(EntityValue::Of(arg));
}

void DailyShopProductViewModel::Initialize(MetaEntity* ware) {
  // Done before the null check, so a cell that is reused without a ware still lets go of its
  // former one.
  Destroy();
  if (ware == nullptr || !ware->hasDailyShopProduct()) return;
  ware_ = entities::EntityHandle<MetaEntity>(ware);
  const DailyShopProductComponent& product = ware->dailyShopProduct();
  ConfigEntity* config = nullptr;
  // A missing config counts as not being an item, and the product is then shown by amount. The
  // flag also guards the use of config for the rarity text below.
  const bool item = ConfigManager::TryGetConfig(product.id, config) && config->hasItemConfig();
  RewardEntry entry = item ? RewardViewModel::FromRarity(product.rarity) : RewardViewModel::FromAmount(product.amount);
  // FromRarity is given no amount, so it is set here for both kinds of reward.
  entry->amount = product.amount;
  reward_->reward = {product.id, std::move(entry)};
  OnPropertyChanged("RewardData");
  rarityText_ = item ? ColouredRarity(config->itemConfig().type, product.rarity) : std::string();
  OnPropertyChanged("RarityText");
  isPurchased_ = ware->isDailyShopProductPurchased();
  OnPropertyChanged("IsPurchased");
  // The purchase system asks the same function, so the cell shows the price that will be charged
  // as long as the config stays the same.
  const auto [currency, price] = DailyShopExtensions::GetProductCost(*ware);
  cost_ = UIHelper::FormatCurrency(currency, price);
  OnPropertyChanged("Cost");
  // The current state was read above, so this listener is needed for changes after that. Destroy
  // has to take it off again, because the ware can outlive the cell.
  ware->AddDailyShopProductPurchasedListener(static_cast<IDailyShopProductPurchasedListener*>(this));
}

void DailyShopProductViewModel::Destroy() {
  // A refresh may have destroyed the ware while the cell was bound to it, in which case there is
  // no listener left to remove.
  MetaEntity* ware = ware_.Get();
  if (ware != nullptr && ware->hasDailyShopProductPurchasedListener())
    ware->RemoveDailyShopProductPurchasedListener(static_cast<IDailyShopProductPurchasedListener*>(this));
  ware_.Reset();
}

void DailyShopProductViewModel::OnDailyShopProductPurchased(MetaEntity* entity) {
  // The state is read back from the entity rather than assumed to be true, and a null entity
  // counts as not bought.
  isPurchased_ = entity != nullptr && entity->isDailyShopProductPurchased();
  OnPropertyChanged("IsPurchased");
}

// Asks without checking the balance: PurchaseDailyShopProductSystem does that and clears a request
// the player cannot pay. A ware bought already is turned down there as well.
void DailyShopProductViewModel::Purchase() {
  if (MetaEntity* ware = ware_.Get()) ware->isPurchaseDailyShopProduct(true);
}

// Picks the popup by the kind of product: items open the item popup with purchase data attached,
// everything else the confirmation popup. A product without a config opens neither.
void DailyShopProductViewModel::PurchaseWithConfirmation() {
  MetaEntity* ware = ware_.Get();
  if (ware == nullptr || !ware->hasDailyShopProduct()) return;
  const DailyShopProductComponent product = ware->dailyShopProduct();
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(product.id, config)) return;
  const auto [currency, price] = DailyShopExtensions::GetProductCost(*ware);
  // The callbacks get a copy of the handle instead of this model, since the cell may be bound to
  // another ware or destroyed while the popup is open.
  const entities::EntityHandle<MetaEntity> handle = ware_;
  if (config->hasItemConfig()) {
    UIViews::Popup::Item.Show([&](ItemPopupProperties& popup) {
      popup.itemInfo = {product.id, product.rarity};
      popup.disableButtons = true;
      popup.purchaseData = ItemPopupProperties::PurchaseData{
          currency, price, [handle, id = product.id, currency, price] {
            // The balance is checked when the player confirms, against the price captured when the
            // popup opened. With 40 held and a price of 50 the text flies up and the popup stays
            // open; with 50 or more the request is made and the popup closes.
            if (!CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), currency, price)) {
              FlyingObjectHelper::NotEnoughCurrencyFlyingText(currency, {0, 1, 0});
              return;
            }
            RequestIfSame(handle, id);
            UIViews::Popup::Item.Hide();
          }};
    });
    return;
  }
  // Copied out of the cell's reward object, which a later Initialize overwrites.
  const std::pair<std::string, RewardEntry> reward = reward_->reward;
  UIViews::Popup::ShopConfirmation.Show([&](ShopConfirmationPopupProperties& popup) {
    popup.name = InfoExtensions::GetInfoName(*config);
    popup.rewards = {reward};
    popup.costCurrency = currency;
    popup.costAmount = price;
    // Unlike the item popup, this callback does not look at the balance and leaves a refusal to
    // the purchase system.
    popup.purchase = [handle, id = product.id] { RequestIfSame(handle, id); };
  });
}
