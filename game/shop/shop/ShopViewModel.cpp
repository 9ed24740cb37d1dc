/*
 * Builds the list of shop categories to display and works out the shop button's unlock state and
 * notification mark. Initialize fills the values and registers listeners; after that, purchases
 * and removed products rebuild the list, currency and free-purchase changes recompute the mark,
 * and feature unlocks refresh the lock state. Each update stores its result first and then raises
 * the property change, so bindings read the new value. Views that do not populate elements skip
 * the list and its listeners but keep the rest. Destroy undoes the registrations.
 */
#include "game/shop/shop/ShopViewModel.h"

#include <algorithm>
#include <array>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/LogOnce.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/shop/shop/ShopProductData.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/map/map/map.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/AdsHandlerService.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kMainWorld = "dv_world_main";
constexpr const char* kDiamonds = "dv_shop_category_diamonds";
constexpr const char* kChests = "dv_shop_category_chests";
constexpr std::array<const char*, 5> kKeys = {"normal_key", "golden_key", "stier_key", "dungeon_chest_key", "pet_key"};

// A missing world, or one without a world configuration, gives an empty list, so callers need no
// check of their own.
std::vector<std::string> WorldCategories(const ConfigEntity* world) {
  if (world == nullptr || !world->hasWorldConfig()) return {};
  return world->worldConfig().shopCategories;
}

// The caller must have checked that the entity has a shop category. One visible product is enough;
// ids without a configuration, or whose configuration is not a shop product, are passed over.
bool HasVisibleProduct(const ConfigEntity& category) {
  for (const std::string& id : category.shopCategory().bundles) {
    ConfigEntity* product = nullptr;
    if (ConfigManager::TryGetConfig(id, product) && product->hasShopProductConfig() &&
        ShopViewModel::IsVisible(*product))
      return true;
  }
  return false;
}

}  // namespace

const engine::FieldTable<ShopViewModel>& ShopViewModel::Fields() {
  using T = ShopViewModel;
  // The using declaration makes Add publicly callable on this table, which the Elements entry
  // below relies on.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(ViewModelBase::Fields());
    t.Field("populateElements", &T::populateElements)
        .Property("HasNotification", &T::HasNotification)
        .Property("IsUnlocked", &T::IsUnlocked)
        .Property("UnlockLevel", &T::UnlockLevel)
        .Method("OpenShopPopup", &T::OpenShopPopup);
    t.Add(ShopElements::Field("Elements", &T::Elements));
    return t;
  }();
  return table;
}

// A product with neither trigger functions nor a time limit needs only the purchase rule. For the
// others the live entity must also carry the product flag: one still waiting as a trigger has an
// entity but stays hidden until ShopTriggerSystem swaps its flags. The remaining count is required
// by the call and not used.
bool ShopViewModel::IsVisible(const ConfigEntity& product) {
  int32_t remaining = 0;
  if (!ShopExtensions::CanPurchaseProduct(product, remaining)) return false;
  if (product.shopProductConfig().triggerFunctions.empty() && !product.hasTimedShopProductConfig()) return true;
  const MetaEntity* live = ShopExtensions::GetProductEntity(product.uniqueId().id);
  return live != nullptr && live->isShopProduct();
}

// A loaded world is asked first, then the map state, which borrows the main world's categories. In
// any other state only the diamonds category is offered.
std::vector<std::string> ShopViewModel::CurrentCategories() {
  Contexts& contexts = Contexts::sharedInstance();
  if (contexts.game().hasWorld()) return WorldCategories(WorldExtensions::GetCurrentWorldConfig(contexts.config()));
  const GameEntity* state = contexts.game().activeGameStateEntity();
  if (state != nullptr && state->isMapGameState()) {
    ConfigEntity* main = nullptr;
    return ConfigManager::TryGetConfig(kMainWorld, main) ? WorldCategories(main) : std::vector<std::string>{};
  }
  return {kDiamonds};
}

void ShopViewModel::Initialize(const BindingValue&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (populateElements) {
    BuildElements();
    if (meta.hasPurchasedProducts()) {
      // This listener sits on the purchase record itself, not on the view model's own entity, so
      // the record is remembered for Destroy to detach from.
      MetaEntity* record = meta.purchasedProductsEntity();
      record->AddPurchasedProductsListener(static_cast<IPurchasedProductsListener*>(this));
      record_ = entities::EntityHandle<MetaEntity>(record);
    }
  }
  // One entity carries the listeners for changes on any entity. The check keeps a repeated
  // Initialize from creating a second one, which would make each change arrive twice.
  if (!listener_) {
    MetaEntity* listener = meta.CreateEntity();
    listener->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    listener->AddAnyFreePurchaseCounterListener(static_cast<IAnyFreePurchaseCounterListener*>(this));
    listener->AddAnyMetaFeatureUnlockListener(static_cast<IAnyMetaFeatureUnlockListener*>(this));
    if (populateElements)
      listener->AddAnyShopProductRemovedListener(static_cast<IAnyShopProductRemovedListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  UpdateUnlock();
  UpdateNotification();
}

void ShopViewModel::Destroy() {
  // Destroying the entity drops the listeners it carries in one go. The purchase record belongs to
  // the game and lives on, so only this view model's listener is taken off it. Both handles give
  // null when their entity is already gone.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
  if (MetaEntity* record = record_.Get())
    record->RemovePurchasedProductsListener(static_cast<IPurchasedProductsListener*>(this));
  record_.Reset();
  if (populateElements) elements_.Publish([this] { OnPropertyChanged("Elements"); });
}

void ShopViewModel::OpenShopPopup(const std::string& source) {
  UIViews::Popup::Shop.Show([&](ShopPopupProperties& shop) { shop.source = source; });
}

void ShopViewModel::BuildElements() {
  // The list can be built before the services are up; it then simply has no advert-removal entry.
  AdsHandlerService* ads = GameServices::IsInitialized() ? GameServices::AdsHandler() : nullptr;
  if (ads != nullptr && ads->CanShowInterstitial()) {
    static const ObjectTemplateRef noForcedAds = ObjectTemplate::Load("Prefabs/Shop/NoForcedAds");
    elements_.Add(BindingValue(), noForcedAds);
  }
  for (const std::string& id : CurrentCategories()) {
    ConfigEntity* category = nullptr;
    if (!ConfigManager::TryGetConfig(id, category)) {
      // An id without a configuration is a data mistake and is logged, at most once since rebuilds
      // are frequent. A category with nothing visible is normal and is left out silently below.
      LogOnce::Warning("The shop category \"" + id + "\" names nothing; the shop leaves it out");
      continue;
    }
    if (!category->hasShopCategory() || !HasVisibleProduct(*category)) continue;
    elements_.Add(std::make_unique<ShopConfigValue>(category),
                  ObjectTemplate::Load(category->hasPrefab() ? category->prefab().path : ""));
  }
  elements_.Publish([this] { OnPropertyChanged("Elements"); });
}

void ShopViewModel::UpdateUnlock() {
  const ConfigContext& config = Contexts::sharedInstance().config();
  // The level is only for display, with 0 when there is no shop configuration. Whether the shop is
  // open is decided by the feature check, not by comparing levels here.
  unlockLevel_ = config.hasShopConfig() ? config.shopConfig().unlockLevel : 0;
  isUnlocked_ = MetaFeatures::SHOP.IsUnlocked();
  OnPropertyChanged("UnlockLevel");
  OnPropertyChanged("IsUnlocked");
}

// Two things set the mark: a chest key in hand where chests are sold, or a free purchase left on a
// product sold here. Without a loaded world both lists stay empty and the mark is cleared.
// Products count by being listed in a category, even if IsVisible would hide them.
void ShopViewModel::UpdateNotification() {
  Contexts& contexts = Contexts::sharedInstance();
  std::vector<std::string> categories;
  std::vector<std::string> products;
  if (contexts.game().hasWorld()) {
    categories = WorldCategories(WorldExtensions::GetCurrentWorldConfig(contexts.config()));
    for (const std::string& id : categories) {
      ConfigEntity* category = nullptr;
      if (ConfigManager::TryGetConfig(id, category) && category->hasShopCategory())
        products.insert(products.end(), category->shopCategory().bundles.begin(),
                        category->shopCategory().bundles.end());
    }
  }
  bool mark = false;
  // Keys matter only where the world lists the chests category: one golden key sets the mark there
  // and does nothing in a world without it.
  if (std::find(categories.begin(), categories.end(), kChests) != categories.end())
    for (const char* key : kKeys)
      if (ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), key) != nullptr &&
          CurrencyExtensions::GetCurrency(contexts.meta(), key) > 0)
        mark = true;
  // Counters exist for products of other worlds too, so the id must be among those collected
  // above. A counter of 0 does not count.
  if (!mark)
    for (MetaEntity* product : contexts.meta().GetGroup(MetaMatcher::FreePurchaseCounter()).GetEntities<MetaEntity>())
      if (product->hasUniqueId() && product->freePurchaseCounter().value > 0 &&
          std::find(products.begin(), products.end(), product->uniqueId().id) != products.end())
        mark = true;
  hasNotification_ = mark;
  OnPropertyChanged("HasNotification");
}
