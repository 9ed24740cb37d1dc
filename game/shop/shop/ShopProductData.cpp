/*
 * Unpacks a card's bound value into a product id and, where the form carries one, a live entity or
 * a seed. Of tries the forms in turn; a value that fits none, or whose entity is missing or has no
 * id, yields an empty id, which callers must take as no product.
 */
#include "game/shop/shop/ShopProductData.h"

#include "generated/ConfigEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "ui/binding/EntityValue.h"

ShopConfigValue::ShopConfigValue(ConfigEntity* config) : config_(config) {}

ShopProductData ShopProductData::Of(const BindingValue& value) {
  ShopProductData data;
  if (const std::string* id = value.get<std::string>()) {
    data.id = *id;
  } else if (const auto* seeded = dynamic_cast<const SeededShopProductValue*>(value.object())) {
    data.id = seeded->id;
    data.seed = seeded->seed;
  } else if (const auto* config = dynamic_cast<const ShopConfigValue*>(value.object())) {
    if (const ConfigEntity* entity = config->Get(); entity != nullptr && entity->hasUniqueId())
      data.id = entity->uniqueId().id;
  } else if (MetaEntity* entity = EntityValue::Of(value); entity != nullptr && entity->hasUniqueId()) {
    data.entity = entity;
    data.id = entity->uniqueId().id;
  }
  return data;
}
