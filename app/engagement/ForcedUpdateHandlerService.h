#pragma once

#include <string>

#include "framework/services/AbstractService.h"

class ForcedUpdateService;

// Turns the minimum-version signal into the "Update required" popup; every
// way of closing it opens the game's store page.
class ForcedUpdateHandlerService final : public AbstractService {
 public:
  explicit ForcedUpdateHandlerService(ForcedUpdateService* forcedUpdateService);

  void OnInit() override;
  void OnDestroy() override;

  void OnForceToUpdate(const std::string& minVersion);

 private:
  ForcedUpdateService* forcedUpdateService;
};
