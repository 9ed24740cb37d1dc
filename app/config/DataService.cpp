#include "app/config/DataService.h"

void DataService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void DataService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
