#include "save/database/DatabaseService.h"

void DatabaseService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void DatabaseService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void DatabaseService::RemoveAll() { items.clear(); }
