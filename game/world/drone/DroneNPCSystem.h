#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Counts the drone's cooldown down, and sends the drone when asked: the
// order-gold boost starts or grows by the drone's active time and the
// cooldown starts again. However many requests a frame brings, the drone
// goes once.
class DroneNPCSystem final : public entities::IInitializeSystem,
                             public entities::IExecuteSystem,
                             public entities::ITearDownSystem {
 public:
  explicit DroneNPCSystem(Contexts& contexts);
  ~DroneNPCSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void CountDown();
  void Send();

  Contexts& contexts_;
  std::unique_ptr<entities::Collector> activations_;
};
