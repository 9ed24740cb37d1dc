#pragma once

#include <memory>
#include <vector>

#include "platform/entities/Collector.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class MetaEntity;

// At each refresh of its schedule a product's free and advert purchases come
// back in full; those left over do not carry on.
class RefreshFreePurchaseSystem final : public entities::IInitializeSystem,
                                        public entities::IExecuteSystem,
                                        public entities::ITearDownSystem {
 public:
  explicit RefreshFreePurchaseSystem(Contexts& contexts);
  ~RefreshFreePurchaseSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> collector_;
  std::vector<MetaEntity*> buffer_;
};
