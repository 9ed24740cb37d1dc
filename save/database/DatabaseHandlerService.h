#pragma once

#include "framework/services/AbstractService.h"

class IErrorReportingService;
class IPersistenceService;

// Connects the local database to the game. What it handles comes with the
// local database; until then it only initialises.
class DatabaseHandlerService final : public AbstractService {
 public:
  DatabaseHandlerService(IPersistenceService* persistence, IErrorReportingService* errorReporting);

  void OnInit() override;
  void OnDestroy() override;

 private:
  IPersistenceService* persistence;
  IErrorReportingService* errorReporting;
};
