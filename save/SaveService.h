#pragma once

#include "framework/services/AbstractService.h"

class ICorePersistenceService;
class IPersistenceService;

// The game's save records. Until the save format exists, saving writes the
// framework's key/values only; the world, map and meta records come with it,
// and so do the periodic and pause, focus and quit saves.
class SaveService final : public AbstractService {
 public:
  SaveService(IPersistenceService* persistence, ICorePersistenceService* corePersistence);

  // While false, the ordinary saves are skipped; start-up sets it.
  bool isGameLaunched = false;

  void OnInit() override;
  void OnDestroy() override;

  // Does nothing before the game is launched or once saving is disabled.
  void SaveAll();
  // Stops every later save.
  void DisableSaving();
  bool IsSavingDisabled() const { return savingDisabled; }
  // Stops saving, deletes every player preference and every database
  // record. It does not quit the application.
  void DeleteAllAndQuit();

 private:
  IPersistenceService* persistence;
  ICorePersistenceService* corePersistence;
  bool savingDisabled = false;
};
