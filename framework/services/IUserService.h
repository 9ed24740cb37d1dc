#pragma once

#include <string>

#include "framework/services/IService.h"
#include "framework/utils/DateTime.h"

// The installation's stable user identifier and install date.
class IUserService : public virtual IService {
 public:
  // True while the player has not accepted the consent prompt.
  virtual bool IsNewInstall() = 0;
  virtual std::string GetUserId() = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // Local date and time of the first launch.
  virtual DateTime GetInstallTime() = 0;
};
