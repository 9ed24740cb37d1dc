#pragma once

#include "platform/entities/IInitializeSystem.h"

class Contexts;

// Prepares a run: the analytics payloads, the hero's two stats entities (on
// the island and in dungeons) from "hero_1", and the request of the first
// state, the main island.
class InitializeGameSystem final : public entities::IInitializeSystem {
 public:
  explicit InitializeGameSystem(Contexts& contexts) : contexts_(contexts) {}

  void Initialize() override;

 private:
  Contexts& contexts_;
};
