#pragma once

#include <string>

#include "core/action_queue/AbstractAction.h"

class GameContext;

// Holds its queue while the UI animation `id` is listed as running, so the
// steps behind it see a bar that has finished moving.
class WaitForUIAnimationAction final : public AbstractAction {
 public:
  explicit WaitForUIAnimationAction(std::string id);
  WaitForUIAnimationAction(std::string id, GameContext& context);
  void Update() override;
  std::string ToString() const override { return "WaitForUIAnimationAction " + id; }

  const std::string id;

 private:
  GameContext* context;
};
