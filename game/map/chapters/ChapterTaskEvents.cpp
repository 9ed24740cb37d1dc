/*
 * Holds the single definition of the event the header declares extern.
 */
#include "game/map/chapters/ChapterTaskEvents.h"

namespace ChapterTaskEvents {

engine::Event<> TasksPopupAnimationCompleted;

}  // namespace ChapterTaskEvents
