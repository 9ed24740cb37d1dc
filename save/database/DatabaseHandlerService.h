#pragma once

#include <string>

#include "framework/services/AbstractService.h"
#include "framework/utils/JsonFwd.h"

class DatabaseService;
class IErrorReportingService;
class SQLiteException;

// Tells the player and the crash reports when the local database could not
// write. Every failed flush is reported and shown; nothing is retried here,
// the next flush writes what stayed in memory.
class DatabaseHandlerService final : public AbstractService {
 public:
  DatabaseHandlerService(DatabaseService* database, IErrorReportingService* errorReporting);

  void OnInit() override;
  void OnDestroy() override;

  void OnFailedToSaveGame(const SQLiteException& exception, const std::string& errorCodeText, const Json& data);

 private:
  DatabaseService* databaseService;
  IErrorReportingService* errorReportingService;
};
