#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Keeps one chain offer per configured type from the unlock level on: at
// start, on a level change and when a week's offer was removed.
class CreateChainOffersSystem final : public entities::IInitializeSystem,
                                      public entities::IExecuteSystem,
                                      public entities::ITearDownSystem {
 public:
  explicit CreateChainOffersSystem(Contexts& contexts);
  ~CreateChainOffersSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

  static void InitializeOffers(Contexts& contexts);

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> levels_;
  std::unique_ptr<entities::Collector> removed_;
};
