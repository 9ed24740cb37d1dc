#pragma once

#include "framework/services/IService.h"

// Creates and recycles the views of game entities.
class IViewService : public virtual IService {};
