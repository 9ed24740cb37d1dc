#pragma once

#include "ecs/Feature.h"

class Contexts;

// Every task system, in order: sets unlock, expire and refresh, chests and
// tasks are claimed, then the trackers count the frame's events.
class TaskSystems final : public Feature {
 public:
  explicit TaskSystems(Contexts& contexts);
};
