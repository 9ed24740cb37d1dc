#pragma once

#include "framework/services/IService.h"

// Base of every service. OnInit sets Status to INITIALIZED once the service
// is usable; OnDestroy releases what it holds and sets DESTROYED.
class AbstractService : public virtual IService {
 public:
  ServiceStatus Status = ServiceStatus::INITIALIZING;

  ServiceStatus GetStatus() override { return Status; }
  void OnInit() override {}
  void OnDestroy() override {}
};
