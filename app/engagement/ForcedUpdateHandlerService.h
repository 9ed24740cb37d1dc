#pragma once

#include <string>

#include "framework/services/AbstractService.h"

class ForcedUpdateService;
class ILocalizationService;

// Turns the minimum-version signal into the "Update required" popup; every
// way of closing it opens the game's store page. Its texts are the
// localisation's.
class ForcedUpdateHandlerService final : public AbstractService {
 public:
  ForcedUpdateHandlerService(ForcedUpdateService* forcedUpdateService, ILocalizationService* localization);

  void OnInit() override;
  void OnDestroy() override;

  void OnForceToUpdate(const std::string& minVersion);

 private:
  ForcedUpdateService* forcedUpdateService;
  ILocalizationService* localization;
};
