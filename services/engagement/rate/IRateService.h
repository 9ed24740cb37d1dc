#pragma once

#include "framework/services/IService.h"

// The store's in-app review prompt.
class IRateService : public virtual IService {
 public:
  virtual void RequestReview() = 0;
};
