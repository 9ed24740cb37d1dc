/*
 * A read-only view: it offers the answer and no way to ask for it.
 */
#pragma once

#include "framework/services/IService.h"
#include "services/ads/att/AttStatus.h"

// The platform's tracking authorization.
class IAttService : public virtual IService {
 public:
  virtual AttStatus GetAuthorizationTrackingStatus() = 0;
};
