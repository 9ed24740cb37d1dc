/*
 * Keeps a set of goods in step with one shop product, while subclasses say whether goods exist,
 * how to destroy them and how to make them. Initialize starts two collectors and fills in missing
 * goods. Execute then handles completed refreshes first, replacing the goods, and product changes
 * second, creating goods if there are none. Both paths create through CreateSeeded, so CreateGoods
 * draws under a seed that is fixed for the product and day.
 */
#include "game/shop/daily_shop/ContainerRefreshSystem.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/script/ScriptSeedScope.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/TextHash.h"
#include "game/shop/daily_shop/DailyShopExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"

ContainerRefreshSystem::ContainerRefreshSystem(MetaContext& meta, std::string containerId)
    : meta_(meta), containerId_(std::move(containerId)) {
  // Made here for the systems group to watch; they collect from Initialize on.
  products_ = meta_.CreateCollector(MetaMatcher::ShopProduct());
  products_->Deactivate();
  refreshed_ = meta_.CreateCollector(MetaMatcher::ShopProductRefreshCompleted());
  refreshed_->Deactivate();
  SetIdleWhenEmpty({products_.get(), refreshed_.get()});
}

ContainerRefreshSystem::~ContainerRefreshSystem() = default;

void ContainerRefreshSystem::Initialize() {
  products_->Activate();
  refreshed_->Activate();
  CreateWhenMissing();
}

void ContainerRefreshSystem::Execute() {
  if (refreshed_->count() > 0) {
    // The batch is copied out before the collector is cleared, so the loop below walks its own
    // list while it destroys and creates entities.
    buffer_.clear();
    for (MetaEntity* product : refreshed_->GetCollectedEntities<MetaEntity>()) buffer_.push_back(product);
    refreshed_->ClearCollectedEntities();
    for (MetaEntity* product : buffer_) {
      // A refresh of another product is passed over with its flag still set; this container's flag
      // is cleared once the new goods exist.
      if (!product->hasUniqueId() || product->uniqueId().id != containerId_) continue;
      DestroyGoods();
      CreateSeeded();
      product->isShopProductRefreshCompleted(false);
    }
  }
  if (products_->count() > 0) {
    // HasGoods keeps this from drawing a second time when a refresh above has just made goods in
    // the same call.
    CreateWhenMissing();
    products_->ClearCollectedEntities();
  }
}

void ContainerRefreshSystem::TearDown() {
  if (products_) products_->Deactivate();
  if (refreshed_) refreshed_->Deactivate();
}

void ContainerRefreshSystem::CreateWhenMissing() {
  if (DailyShopExtensions::IsContainerLive(meta_, containerId_) && !HasGoods()) CreateSeeded();
}

void ContainerRefreshSystem::CreateSeeded() {
  // Drawn from the product and the UTC day, so the day's goods leave the
  // rest of the game's random sequence as it was.
  const int64_t day = ShopExtensions::UtcNow().DayIndex();
  // On day 20000 the container "dv_shop_daily" hashes "dv_shop_daily_20000", so a second draw that
  // day starts from the same seed. The scope must be a named local to last through CreateGoods.
  const ScriptSeedScope seeded(std::optional<int32_t>(TextHash::Seed(containerId_ + "_" + std::to_string(day))));
  CreateGoods();
}
