#pragma once

#include <string>

#include "core/action_queue/AbstractAction.h"

namespace entities {
class Group;
}  // namespace entities

// Waits at least `seconds` and until no drop is still flying to its collector.
class WaitForCollectiblesAction final : public AbstractAction {
 public:
  explicit WaitForCollectiblesAction(float seconds);

  void Update() override;
  std::string ToString() const override { return "WaitForCollectiblesAction"; }

 private:
  float remaining_;
  entities::Group& collectibles_;
};
