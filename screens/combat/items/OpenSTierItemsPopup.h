#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

// A button that shows the item popup over every item of a tag, as tabs.
class OpenSTierItemsPopup final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(OpenSTierItemsPopup)
  std::string tag = "s_tier_item";

  // Opens nothing, with a warning, when no configuration carries the tag.
  void Click();
};
