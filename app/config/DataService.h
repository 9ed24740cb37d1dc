#pragma once

#include "app/services/AbstractService.h"

// Owns the configuration loader. The loader comes with configuration
// loading; until then the service only initialises.
class DataService final : public AbstractService {
 public:
  DataService() = default;

  void OnInit() override;
  void OnDestroy() override;
};
