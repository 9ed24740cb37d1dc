#pragma once

#include "framework/services/AbstractService.h"
#include "game/core/views/IViewService.h"

// Entity views taken from the object pool. Views come with the entity views
// feature; until then it only initialises.
class ViewServiceWithPool final : public AbstractService, public IViewService {
 public:
  ViewServiceWithPool() = default;

  void OnInit() override;
  void OnDestroy() override;
};
