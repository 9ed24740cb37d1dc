/*
 * Listens for the database's failed writes and passes each one to the error reporting service and
 * to a popup for the player. The subscription lasts from OnInit to OnDestroy, and either service
 * may be null, in which case its part is skipped.
 */
#include "save/database/DatabaseHandlerService.h"

#include "framework/utils/Json.h"
#include "save/database/DatabaseService.h"
#include "save/database/SQLiteException.h"
#include "services/accounts/crash_reporting/IErrorReportingService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

DatabaseHandlerService::DatabaseHandlerService(DatabaseService* database, IErrorReportingService* errorReporting)
    : databaseService(database), errorReportingService(errorReporting) {}

void DatabaseHandlerService::OnInit() {
  if (databaseService != nullptr)
    databaseService->FailedToSaveGame.Subscribe({this, &DatabaseHandlerService::OnFailedToSaveGame});
  Status = ServiceStatus::INITIALIZED;
}

// Takes back the same object and method pair that OnInit subscribed, so the event no longer calls
// into this service once it is destroyed.
void DatabaseHandlerService::OnDestroy() {
  if (databaseService != nullptr)
    databaseService->FailedToSaveGame.Unsubscribe({this, &DatabaseHandlerService::OnFailedToSaveGame});
  Status = ServiceStatus::DESTROYED;
}

void DatabaseHandlerService::OnFailedToSaveGame(const SQLiteException& exception, const std::string& errorCodeText,
                                                const Json& data) {
  // The report comes before the popup and carries the JSON that Flush fills with the extended
  // error code.
  if (errorReportingService != nullptr) errorReportingService->Exception(exception, &data);
  UIViews::Popup::Generic.Show([&](GenericPopupProperties& properties) {
    properties.title = "Failed to Save Game";
    properties.text =
        "Something went wrong while trying to save your game!\nPlease ensure your device has enough space before "
        "continuing playing. If not, you might lose progress.\n" +
        errorCodeText;
    properties.buttonText = "Got it";
  });
}
