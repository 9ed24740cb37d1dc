#pragma once

#include "game/world/level/LevelActionSystem.h"

class Contexts;

// Raises or lowers the input block, then ends at once.
class InputBlockerLevelActionSystem final : public LevelActionSystem {
 public:
  explicit InputBlockerLevelActionSystem(Contexts& contexts);

 protected:
  const entities::Matcher& Matcher() const override;
  void Start(GameEntity& entity) override;
};
