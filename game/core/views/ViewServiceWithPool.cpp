/*
 * Start and shutdown of the service only set its status.
 */
#include "game/core/views/ViewServiceWithPool.h"

void ViewServiceWithPool::OnInit() { Status = ServiceStatus::INITIALIZED; }

void ViewServiceWithPool::OnDestroy() { Status = ServiceStatus::DESTROYED; }
