#include "game/core/action_queue/ActionQueueService.h"

void ActionQueueService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void ActionQueueService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
