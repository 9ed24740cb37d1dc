#include "services/accounts/crash_reporting/CrashlyticsService.h"

CrashlyticsService::CrashlyticsService(FirebaseService* firebase, IUserService* user)
    : firebaseService(firebase), userService(user) {}

void CrashlyticsService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void CrashlyticsService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
