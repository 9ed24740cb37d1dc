#pragma once

#include "platform/entities/GroupEvent.h"
#include "platform/entities/Matcher.h"

namespace entities {

// One source of a collector: the group of `matcher` and the changes to gather.
struct Trigger {
  Matcher matcher;
  GroupEvent event = GroupEvent::Added;
};

}  // namespace entities
