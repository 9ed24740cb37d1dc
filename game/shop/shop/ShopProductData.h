#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/BindingValue.h"

class ConfigEntity;
class MetaEntity;

// A shop configuration entity as a bound value: what the shop hands a
// category row, and a category the card of a product that shows from its
// configuration.
class ShopConfigValue final : public engine::Object {
 public:
  explicit ShopConfigValue(ConfigEntity* config);
  ConfigEntity* Get() const { return config_.Get(); }

 private:
  entities::EntityHandle<ConfigEntity> config_;
};

// A product id with the seed its goods are drawn with, as a bound value: an
// offer whose goods differ per occurrence shows and sells the same draw.
class SeededShopProductValue final : public engine::Object {
 public:
  SeededShopProductValue(std::string productId, int32_t productSeed) : id(std::move(productId)), seed(productSeed) {}
  std::string id;
  int32_t seed = 0;
};

// The product a card is handed, whichever form the data takes: the live
// product entity (its id is the entity's), a configuration entity, a
// product id, or a product id with a seed.
struct ShopProductData {
  MetaEntity* entity = nullptr;
  std::string id;
  std::optional<int32_t> seed;

  static ShopProductData Of(const BindingValue& value);
};
