#include "save/SaveService.h"

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/database/IPersistenceService.h"
#include "save/persistence/ICorePersistenceService.h"

SaveService::SaveService(IPersistenceService* persistenceService, ICorePersistenceService* corePersistenceService)
    : persistence(persistenceService), corePersistence(corePersistenceService) {}

void SaveService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void SaveService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void SaveService::SaveAll() {
  if (!isGameLaunched || savingDisabled) return;
  corePersistence->Save(true);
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
