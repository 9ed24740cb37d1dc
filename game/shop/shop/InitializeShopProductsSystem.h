#pragma once

#include <memory>
#include <vector>

#include "platform/entities/Collector.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class MetaEntity;

// At start, puts on offer the products that may be bought and have no entity
// yet, or arms their triggers; a product with a lifetime that expired once or
// an end date that passed never comes back this way. Every product entity,
// loaded or new, gets its lifetime, refresh schedule and counters.
class InitializeShopProductsSystem final : public entities::IInitializeSystem,
                                           public entities::IExecuteSystem,
                                           public entities::ITearDownSystem {
 public:
  explicit InitializeShopProductsSystem(Contexts& contexts);
  ~InitializeShopProductsSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

  // Gives the product entity what its configuration asks for and it lacks.
  // An end date that passed destroys it, logged and not counted as expired.
  static void InitializeProduct(MetaEntity& product);

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> collector_;
  std::vector<MetaEntity*> buffer_;
};
