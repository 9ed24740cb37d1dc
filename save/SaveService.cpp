#include "save/SaveService.h"

#include "app/AppServices.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/database/IPersistenceService.h"
#include "save/persistence/ICorePersistenceService.h"

SaveService::SaveService(IPersistenceService* persistenceService) : persistence(persistenceService) {}

void SaveService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void SaveService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void SaveService::SaveAll() {
  if (!isGameLaunched || savingDisabled) return;
  AppServices::CorePersistenceService()->Save(true);
}

void SaveService::DisableSaving() { savingDisabled = true; }

void SaveService::DeleteAllAndQuit() {
  Dbg::Log("Deleting all saved data");
  DisableSaving();
  engine::Prefs& prefs = engine::Engine::Current().prefs();
  prefs.DeleteAll();
  prefs.Save();
  persistence->RemoveAll();
}
