#pragma once

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;

// Runs seed rain's life cycle; while it runs on the main board, plants fall
// at the configured rate as long as the board has room.
class SeedRainSystem final : public entities::IExecuteSystem {
 public:
  explicit SeedRainSystem(Contexts& contexts) : contexts_(contexts) {}
  void Execute() override;

  // A plant of the world's spawn script at `position`, dropping as a seed.
  static void GeneratePlant(engine::Vec2 position);
  // Developer-console command "reset_seed_rain".
  static void ResetSeedRain();

 private:
  void DropSeeds(float dt);

  Contexts& contexts_;
  float seedTimer_ = 0;
};
