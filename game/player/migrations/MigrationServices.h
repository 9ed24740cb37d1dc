#pragma once

#include "framework/utils/DateTime.h"

class ActionQueueService;
class ICrmService;
class IErrorReportingService;
class ILocalizationService;
class ITutorialPersistency;
class MetaContext;
class SaveService;
class TutorialService;

// What the migration steps reach beyond the record. A service left null is
// skipped by the steps that would call it.
struct MigrationServices {
  MetaContext* meta = nullptr;
  SaveService* save = nullptr;
  ActionQueueService* actionQueues = nullptr;
  ILocalizationService* localization = nullptr;
  TutorialService* tutorial = nullptr;
  ICrmService* crm = nullptr;
  IErrorReportingService* errorReporting = nullptr;

  // The registered services and the shared meta context.
  static MigrationServices FromLocators();
  // The save service's universal now.
  DateTime UtcNow() const;
};
