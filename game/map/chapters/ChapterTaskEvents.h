#pragma once

#include "platform/engine/Event.h"

namespace ChapterTaskEvents {

// The chapter tasks popup's rows have finished animating. Kept here, below
// the screens, so features (the tutorial's steps) can wait for it.
extern engine::Event<> TasksPopupAnimationCompleted;

}  // namespace ChapterTaskEvents
