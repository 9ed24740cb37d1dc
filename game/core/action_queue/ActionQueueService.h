#pragma once

#include "framework/services/AbstractService.h"

// The queues of sequential presentation actions (popups, reward animations,
// state changes). The queues come with the action queue feature; until then
// it only initialises.
class ActionQueueService final : public AbstractService {
 public:
  ActionQueueService() = default;

  void OnInit() override;
  void OnDestroy() override;
};
