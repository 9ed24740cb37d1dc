#include "services/engagement/rate/RateService.h"

RateService::RateService(IMonoService* mono) : monoService(mono) {}

void RateService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void RateService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
