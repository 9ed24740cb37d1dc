#pragma once

#include "framework/services/AbstractService.h"

// Runs the tutorial flows' steps, which come with the tutorial feature; until
// then it only initialises.
class TutorialManager final : public AbstractService {
 public:
  TutorialManager() = default;

  void OnInit() override;
  void OnDestroy() override;
};
