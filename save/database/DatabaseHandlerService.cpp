#include "save/database/DatabaseHandlerService.h"

DatabaseHandlerService::DatabaseHandlerService(IPersistenceService* persistenceService,
                                               IErrorReportingService* errorReportingService)
    : persistence(persistenceService), errorReporting(errorReportingService) {}

void DatabaseHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void DatabaseHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }
