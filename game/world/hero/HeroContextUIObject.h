#pragma once

#include "core/world_ui/ContextUIObject.h"

// A world-anchored widget of the hero; it has no behaviour of its own.
class HeroContextUIObject final : public ContextUIObject {
  ENGINE_REFLECT(HeroContextUIObject)
};
