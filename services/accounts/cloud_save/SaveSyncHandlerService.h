#pragma once

#include <optional>
#include <string>

#include "framework/services/AbstractService.h"
#include "save/database/DatabaseItem.h"

class SocialAuthService;
class SocialSaveService;

// Connects the platform's saved games to the game. Syncing and the recover
// popups come with the saved-games stand-in; until then it only initialises.
class SaveSyncHandlerService final : public AbstractService {
 public:
  SaveSyncHandlerService(SocialAuthService* socialAuthService, SocialSaveService* socialSaveService);

  void OnInit() override;
  void OnDestroy() override;

  // The "appVersion" of the "tutorial" record in a database copy, or none.
  static std::optional<std::string> GetAppVersionFallback(const DatabaseItems& items);

 private:
  SocialAuthService* socialAuthService;
  SocialSaveService* socialSaveService;
};
