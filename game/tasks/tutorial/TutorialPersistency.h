#pragma once

#include "game/tasks/tutorial/ITutorialPersistency.h"

// Stores the tutorial record through the save service. The record comes with
// the tutorial feature.
class TutorialPersistency final : public ITutorialPersistency {
 public:
  TutorialPersistency() = default;
};
