#pragma once

#include <cstdint>
#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;

namespace entities {
class Collector;
}  // namespace entities

// Starts the land-crate timer in the main world once the map is far enough
// on; checked at start and whenever the level, the level state or the map
// progression changes.
class UnlockLandCrateSystem final : public entities::IInitializeSystem,
                                    public entities::IExecuteSystem,
                                    public entities::ITearDownSystem {
 public:
  // The map progression index past which crates come.
  static constexpr int32_t kUnlockAfterIndex = 4;

  explicit UnlockLandCrateSystem(Contexts& contexts);
  ~UnlockLandCrateSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

  void UnlockLandCrate();

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> levels_;
  std::unique_ptr<entities::Collector> entered_;
  std::unique_ptr<entities::Collector> maps_;
};
