#include "services/accounts/firebase/FirebaseService.h"

void FirebaseService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void FirebaseService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
