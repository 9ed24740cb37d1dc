#pragma once

#include "framework/services/AbstractService.h"

// Visual effects at positions in the world. Effects come with the visual
// effects feature; until then it only initialises.
class VFXService final : public AbstractService {
 public:
  VFXService() = default;

  void OnInit() override;
  void OnDestroy() override;
};
