#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameContext;

namespace entities {
class Collector;
}  // namespace entities

// The offer of premium sea, in the sea left of the main board. It first
// shows at a level-up with premium land owned, or at the maximum level, and
// from then on at every entry of the main island until it is bought.
class CreatePremiumSeaTriggerSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/PremiumSeaTrigger";

  explicit CreatePremiumSeaTriggerSystem(Contexts& contexts);
  ~CreatePremiumSeaTriggerSystem() override;

  void Execute() override;
  void TearDown() override;

  // One unit left of the main board's left edge, at its height; the origin
  // without a main board.
  static engine::Vec3 GetPosition(GameContext& game);

 private:
  bool CanCreate() const;
  void Create();

  Contexts& contexts_;
  std::unique_ptr<entities::Collector> levels_;
  std::unique_ptr<entities::Collector> worlds_;
};
