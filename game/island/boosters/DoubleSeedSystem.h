#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;

// Runs double seed's life cycle; the plant spawners read its state.
class DoubleSeedSystem final : public entities::IExecuteSystem {
 public:
  explicit DoubleSeedSystem(Contexts& contexts) : contexts_(contexts) {}
  void Execute() override;

  // Developer-console command "reset_double_seed".
  static void ResedDoubleSeed();

 private:
  Contexts& contexts_;
};
