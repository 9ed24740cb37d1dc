/*
 * Shows how many more purchases of a chest product lead to its special tables. The product does
 * not name its chest definition directly, so Update runs the product's content functions in
 * sandbox mode and reads the definition id they leave behind. It then combines the definition's
 * keys with the purchase count. A listener on the purchase record is held between Initialize and
 * Destroy.
 */
#include "game/shop/item_chests/ItemChestViewModel.h"

#include <optional>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptSeedScope.h"
#include "game/shop/item_chests/ItemChestScriptFunctions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/game/shop/item_chests/item_chests.ecs.h"
#include "save/PurchasedProductsExtensions.h"

namespace {

// Counts the next purchase too: for a key of 10, 23 earlier purchases give 7, 9 give 1, and 20
// give 10 again, never 0. This matches GetTableKey, which divides the number of the coming
// purchase. Values below 1 are returned unchanged, which avoids a modulo by zero.
int32_t Remaining(int32_t special, int32_t purchased) { return special >= 1 ? special - purchased % special : special; }

}  // namespace

const engine::FieldTable<ItemChestViewModel>& ItemChestViewModel::Fields() {
  using T = ItemChestViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("RemainingUnlocksToGetSpecial", &T::RemainingUnlocksToGetSpecial)
          .Property("RemainingUnlocksToGetSpecial2", &T::RemainingUnlocksToGetSpecial2);
  return table;
}

ItemChestViewModel::~ItemChestViewModel() { Destroy(); }

void ItemChestViewModel::Initialize(const BindingValue& arg) {
  const std::string* id = arg.get<std::string>();
  // An argument that is not text becomes an empty id, for which Update does nothing.
  Initialize(id != nullptr ? *id : std::string());
}

void ItemChestViewModel::Initialize(const std::string& productId) {
  // Leaves the record of an earlier call first, so this object is not registered twice.
  Destroy();
  productId_ = productId;
  if (!productId_.empty()) Update();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The record entity can be asked for only when the context has one.
  if (meta.hasPurchasedProducts()) {
    MetaEntity* record = meta.purchasedProductsEntity();
    record->AddPurchasedProductsListener(static_cast<IPurchasedProductsListener*>(this));
    record_ = entities::EntityHandle<MetaEntity>(record);
  }
}

void ItemChestViewModel::Destroy() {
  if (MetaEntity* record = record_.Get())
    if (record->hasPurchasedProductsListener())
      record->RemovePurchasedProductsListener(static_cast<IPurchasedProductsListener*>(this));
  record_.Reset();
}

void ItemChestViewModel::Update() {
  ConfigEntity* product = nullptr;
  if (productId_.empty() || !ConfigManager::TryGetConfig(productId_, product) || !product->hasShopProductConfig())
    return;
  FunctionData data;
  data.isSandbox = true;
  // The chest functions log an error and give up when the item is empty.
  data.item = productId_;
  {
    // A view's preview draws must not move the game's random sequence.
    const ScriptSeedScope preview(std::optional<int32_t>(0));
    // The drawn results are ignored; the functions run only for the definition id they note.
    for (const auto& function : product->shopProductConfig().contentFunctions) function->Execute(&data);
  }
  std::string definitionId;
  // Content that holds no chest function notes no definition, and the numbers stay as they were.
  if (!data.GetReturnData(ItemChestExtensions::kChestDefinitionKey, definitionId)) return;
  ConfigEntity* definition = nullptr;
  if (!ConfigManager::TryGetConfig(definitionId, definition) || !definition->hasItemChestConfig()) return;
  int found = 0;
  for (const auto& [key, table] : definition->itemChestConfig().weights) {
    // Negative keys mark the default table, which has no interval to count down to.
    if (key < 0) continue;
    if (found == 0)
      special_ = key;
    else
      special2_ = key;
    // Only the first two remaining keys are shown. With keys -1, 5 and 10 and 7 purchases made,
    // they are 5 and 10, and both are 3 purchases away.
    if (++found == 2) break;
  }
  // The same count GetTable uses, so the countdown agrees with the table a purchase will draw
  // from.
  const int32_t purchased =
      PurchasedProductsExtensions::GetPurchasedProductCount(Contexts::sharedInstance().meta(), productId_);
  remaining_ = Remaining(special_, purchased);
  remaining2_ = Remaining(special2_, purchased);
  OnPropertyChanged("RemainingUnlocksToGetSpecial");
  OnPropertyChanged("RemainingUnlocksToGetSpecial2");
}
