#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "save/database/DatabaseItem.h"

// The platform saved-games settings.
class SocialSaveConfig {
 public:
  // The app version of a database copy that has no version row, or none.
  using AppVersionFallback = std::function<std::optional<std::string>(const DatabaseItems&)>;

  SocialSaveConfig(AppVersionFallback getAppVersionFallback, bool isAutoRecover, bool isSaveToCloudEnabled)
      : GetAppVersionFallback(std::move(getAppVersionFallback)),
        IsAutoRecover(isAutoRecover),
        IsSaveToCloudEnabled(isSaveToCloudEnabled) {}

  AppVersionFallback GetAppVersionFallback;
  bool IsAutoRecover;
  bool IsSaveToCloudEnabled;
};
