/*
 * A service whose lifecycle calls only set its status.
 */
#include "game/core/vfx/VFXService.h"

void VFXService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void VFXService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
