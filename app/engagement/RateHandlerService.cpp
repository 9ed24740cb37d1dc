#include "app/engagement/RateHandlerService.h"

RateHandlerService::RateHandlerService(IRateService* rate) : rateService(rate) {}

void RateHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void RateHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
