#pragma once

#include "framework/services/ServiceStatus.h"

class IService {
 public:
  virtual ~IService() = default;
  // Starts initialisation; the service reports INITIALIZED when usable, at
  // once or later.
  virtual void OnInit() = 0;
  virtual void OnDestroy() = 0;
  virtual ServiceStatus GetStatus() = 0;
};
