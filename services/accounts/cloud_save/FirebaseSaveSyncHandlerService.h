#pragma once

#include "framework/services/AbstractService.h"

class FirebaseSaveSyncService;

// Connects the cloud save to the game. What it handles comes with the cloud
// save; until then it only initialises.
class FirebaseSaveSyncHandlerService final : public AbstractService {
 public:
  explicit FirebaseSaveSyncHandlerService(FirebaseSaveSyncService* saveSyncService);

  void OnInit() override;
  void OnDestroy() override;

 private:
  FirebaseSaveSyncService* saveSyncService;
};
