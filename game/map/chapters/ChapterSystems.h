#pragma once

#include "ecs/Feature.h"
#include "game/map/chapters/ChapterExtensions.h"

class Contexts;

// The story chapters: loading and moving on, the chapter state, scenes and
// their elements, the review, the tasks and their widgets, in that order.
// Requests made by the last systems are carried out at the next frame's start.
class ChapterSystems final : public Feature {
 public:
  explicit ChapterSystems(Contexts& contexts);
  ChapterSystems(Contexts& contexts, ChapterServices services);
};
