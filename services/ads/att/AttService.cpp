#include "services/ads/att/AttService.h"

AttService::AttService(IMonoService* mono, bool autoRequest) : monoService(mono), isAutoRequest(autoRequest) {}

void AttService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void AttService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
