#pragma once

#include <functional>

#include "framework/services/IService.h"

class GdprSettings;

// Privacy consent. Until the player has answered, the service stays
// INITIALIZING and so holds the framework's start-up.
class IGdprService : public virtual IService {
 public:
  virtual bool GetConsent() = 0;
  // The player's answer: stores it under "is_accepted" (written out with the
  // next save of the core persistence) and reports the service initialised,
  // whatever the answer.
  virtual void SetConsent(bool consent) = 0;
  // Null when the settings asset is missing.
  virtual GdprSettings* GetSettings() = 0;
  // Deletes all of the player's data.
  virtual const std::function<void()>& GetDeleteAction() = 0;
  // Shows the privacy screen.
  virtual void ShowPrivacy() = 0;
};
